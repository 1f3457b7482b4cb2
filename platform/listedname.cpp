#include "platform/listedname.h"

#include <QTextBoundaryFinder>

namespace {

// The code point that starts at i, a lone surrogate as itself; i moves to its last code unit.
char32_t codePointAt(const QString &text, qsizetype &i)
{
    const QChar first = text.at(i);
    if (first.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(++i));
    return first.unicode();
}

// A character that draws nothing: a blank, a format control, a combining mark (alone it has
// nothing to sit on) or one of the fillers that draw as blank.
bool drawsNothing(char32_t c)
{
    switch (c) {
    case 0x115F: // Hangul fillers
    case 0x1160:
    case 0x3164:
    case 0xFFA0:
    case 0x2800: // braille pattern blank
        return true;
    default:
        break;
    }
    return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format || QChar::isMark(c);
}

// The code points of name as "⟨U+200B⟩", a lone surrogate included, as many as fit into
// maximumLength, then "…" when some are left out.
QString codePoints(const QString &name)
{
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char32_t c = codePointAt(name, i);
        const QString point = QStringLiteral("\u27E8U+%1\u27E9")
                                  .arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'));
        if (shown.size() + point.size() > ListedName::maximumLength)
            return shown + u'\u2026';
        shown += point;
    }
    return shown;
}

} // namespace

bool ListedName::showsSomething(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char32_t c = codePointAt(name, i);
        if (!drawsNothing(c))
            return true;
    }
    return false;
}

QString ListedName::of(const QString &name)
{
    if (!showsSomething(name))
        return codePoints(name);
    if (name.size() <= maximumLength)
        return name;
    // The last end of a character (a letter with its marks) within the length; only the few
    // characters around the cut are looked at, however long the name is.
    const QString around = name.left(maximumLength + 32);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, around);
    characters.setPosition(maximumLength);
    qsizetype cut = characters.isAtBoundary() ? maximumLength : characters.toPreviousBoundary();
    // A letter under more marks than fit is cut between two of them.
    if (cut <= 0) {
        cut = maximumLength;
        if (name.at(cut - 1).isHighSurrogate())
            --cut;
    }
    return name.left(cut) + u'\u2026';
}
