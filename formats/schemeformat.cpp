/*
 * Writes a scheme in one of four text formats and reads one back without being told the format.
 * write() leaves design tokens to DesignTokens and plain CSS without a dark page to SchemeCss; the
 * other texts are put together here, with names from StyleSheetReader::partName. read() picks a
 * reader by the first significant character. The Result holds a colour only for parts that the
 * text sets, so appliedTo() and darkAppliedTo() fill the gaps from schemes the caller passes.
 */
#include "formats/schemeformat.h"

#include "colour/htmlcolour.h"
#include "formats/csscolour.h"
#include "formats/designtokens.h"
#include "formats/schemecss.h"
#include "formats/stylesheetreader.h"

#include <algorithm>

namespace {

// Indexed by int(format), so the order must follow the values of Format.
const char *const names[4] = { "css", "scss", "tailwind", "dtcg" };

// The first character that is neither whitespace nor in a /* */ comment, or 0.
char16_t firstSignificant(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A byte order mark (U+FEFF) is no whitespace to isSpace(), so it is tested for
        // separately.
        if (text[pos].isSpace() || text[pos] == QChar(0xFEFF)) {
            ++pos;
        } else if (text.sliced(pos).startsWith(u"/*")) {
            const qsizetype close = text.indexOf(u"*/", pos + 2);
            // An unclosed comment takes up the rest of the text, so nothing significant follows.
            if (close < 0)
                return 0;
            pos = close + 2;
        } else {
            return text[pos].unicode();
        }
    }
    return 0;
}

QString lightDark(const QString &light, const QString &dark)
{
    return QStringLiteral("light-dark(%1, %2)").arg(light, dark);
}

} // namespace

QString SchemeFormat::name(Format format)
{
    return QLatin1String(names[int(format)]);
}

std::optional<SchemeFormat::Format> SchemeFormat::fromName(QStringView name)
{
    // The comparison is exact: "CSS" matches no format and gives nullopt.
    for (Format format : formats) {
        if (name == QLatin1String(names[int(format)]))
            return format;
    }
    return std::nullopt;
}

QString SchemeFormat::fileFilter(Format format)
{
    switch (format) {
    case Format::Css:
        return QStringLiteral("CSS-Variablen (*.css)");
    case Format::Scss:
        return QStringLiteral("SCSS-Variablen (*.scss)");
    case Format::Tailwind:
        return QStringLiteral("Tailwind-v4-Theme (*.css)");
    case Format::DesignTokens:
        return QStringLiteral("Design-Tokens (*.tokens.json)");
    }
    return QString();
}

QString SchemeFormat::suffix(Format format)
{
    switch (format) {
    case Format::Scss:
        return QStringLiteral("scss");
    case Format::DesignTokens:
        return QStringLiteral("tokens.json");
    // Covers Css and Tailwind, which are both saved as .css files.
    default:
        return QStringLiteral("css");
    }
}

QString SchemeFormat::write(Format format, const ColourScheme::Colours &colours,
                            const std::optional<ColourScheme::Colours> &dark)
{
    // Design tokens are written from the colours themselves, so this comes before they are turned
    // into HTML codes. The case in the switch below is therefore not reached.
    if (format == Format::DesignTokens)
        return DesignTokens::write(colours, dark);
    std::array<QString, ColourScheme::partCount> codes;
    // Stays empty without a dark page; the code below reads it only where dark is set.
    std::array<QString, ColourScheme::partCount> darkCodes;
    for (size_t i = 0; i < codes.size(); ++i) {
        codes[i] = HtmlColour::fromColour(colours[i]);
        if (dark)
            darkCodes[i] = HtmlColour::fromColour((*dark)[i]);
    }
    QString text;
    switch (format) {
    case Format::Css:
        if (!dark)
            return SchemeCss::fromCodes(codes);
        // Both pages in one rule: light-dark() follows the colour scheme the page uses.
        text = QStringLiteral("/* Farbschema */\n:root {\n  color-scheme: light dark;\n");
        for (int i = 0; i < ColourScheme::partCount; ++i)
            text += QStringLiteral("  %1: %2;\n")
                        .arg(StyleSheetReader::partName(format, i),
                             lightDark(codes[size_t(i)], darkCodes[size_t(i)]));
        return text + QStringLiteral("}\n");
    case Format::Scss:
        // !default, so that "@use ... with (...)" can set a colour of its own.
        text = QStringLiteral("// Farbschema\n");
        for (int i = 0; i < ColourScheme::partCount; ++i)
            text += QStringLiteral("%1: %2 !default;\n")
                        .arg(StyleSheetReader::partName(format, i), codes[size_t(i)]);
        // The dark colours become variables of their own, under the names that partName() gives
        // when its last argument is true, rather than light-dark() pairs as in the other two
        // formats.
        if (dark) {
            text += QStringLiteral("\n// Dunkle Seite\n");
            for (int i = 0; i < ColourScheme::partCount; ++i)
                text += QStringLiteral("%1: %2 !default;\n")
                            .arg(StyleSheetReader::partName(format, i, true), darkCodes[size_t(i)]);
        }
        return text;
    case Format::Tailwind:
        text = QStringLiteral("/* Farbschema */\n@theme {\n");
        for (int i = 0; i < ColourScheme::partCount; ++i)
            text += QStringLiteral("  %1: %2;\n")
                        .arg(StyleSheetReader::partName(format, i),
                             dark ? lightDark(codes[size_t(i)], darkCodes[size_t(i)])
                                  : codes[size_t(i)]);
        text += QStringLiteral("}\n");
        // light-dark() picks by the colour scheme of the element, which the root passes on.
        if (dark)
            text += QStringLiteral("\n:root {\n  color-scheme: light dark;\n}\n");
        return text;
    case Format::DesignTokens:
        break;
    }
    return text;
}

ColourScheme::Colours SchemeFormat::Result::appliedTo(const ColourScheme::Colours &colours) const
{
    ColourScheme::Colours result = colours;
    for (size_t i = 0; i < result.size(); ++i) {
        if (this->colours[i])
            result[i] = *this->colours[i];
    }
    return result;
}

bool SchemeFormat::Result::hasDarkPage() const
{
    // One dark colour is enough to count as a dark page.
    return std::any_of(darkColours.begin(), darkColours.end(),
                       [](const std::optional<QColor> &colour) { return colour.has_value(); });
}

std::optional<ColourScheme::Colours>
SchemeFormat::Result::darkAppliedTo(const ColourScheme::Colours &importedLight,
                                    const std::optional<ColourScheme::Colours> &dark) const
{
    if (!hasDarkPage())
        return std::nullopt;
    // Parts without a dark colour in the text keep the present dark page, or take the light colour
    // if there is none. If the text sets only part 0 and dark is empty, parts 1 to 5 come from
    // importedLight, which should thus already hold the imported light colours.
    ColourScheme::Colours result = dark.value_or(importedLight);
    for (size_t i = 0; i < result.size(); ++i) {
        if (darkColours[i])
            result[i] = *darkColours[i];
    }
    return result;
}

SchemeFormat::Result SchemeFormat::read(QStringView text)
{
    const char16_t first = firstSignificant(text);
    // Anything else goes to the style sheet reader, including a text with nothing significant, for
    // which first is 0. SCSS from write() starts with "//", which firstSignificant() does not
    // skip, so first is '/' and the text goes there as well.
    if (first == u'{' || first == u'[')
        return DesignTokens::read(text);
    return StyleSheetReader::read(text);
}
