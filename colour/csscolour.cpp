/*
 * Reads a #RRGGBB code into a result that carries either the colour or a German error message,
 * which quotes the input as shortened by shownText().
 */
#include "colour/csscolour.h"

#include "colour/htmlcolour.h"

#include <algorithm>

// Placeholder reader: #RRGGBB only, until the full CSS colour reader lands.
CssColour::Result CssColour::parse(QStringView text)
{
    Result result;
    const QStringView trimmed = text.trimmed();
    if (trimmed.size() == 7 && trimmed[0] == u'#') {
        bool valid = true;
        // One character that is no hex digit gives -1 and spoils the whole code.
        for (qsizetype i = 1; i < 7; ++i)
            valid = valid && HtmlColour::hexDigitValue(trimmed[i]) >= 0;
        if (valid) {
            result.colour = HtmlColour::toColour(trimmed.toString()).colour;
            return result;
        }
    }
    result.error = QStringLiteral("\u201E%1\u201C ist keine CSS-Farbe.").arg(shownText(text));
    return result;
}

QString CssColour::shownText(QStringView text)
{
    constexpr qsizetype limit = 40;
    const QStringView trimmed = text.trimmed();
    qsizetype length = std::min(trimmed.size(), limit);
    // The cut may fall inside a surrogate pair; half a character must not be shown.
    if (length < trimmed.size() && length > 0 && trimmed[length - 1].isHighSurrogate())
        --length;
    QString shown = trimmed.left(length).toString().simplified();
    // simplified() has already turned tabs and line breaks into spaces; this replaces the control
    // characters left.
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    if (length < trimmed.size())
        shown += QChar(0x2026);
    return shown;
}
