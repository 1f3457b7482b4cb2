#include "formats/colourassignment.h"

#include <QSet>

namespace {
enum class Role { None, Background, Text };
enum Area { NoArea = -1, Top = 0, Middle = 1, Bottom = 2 };

bool isSeparator(QChar c)
{
    return c == u'-' || c == u'_' || c == u'.' || c == u'$' || c == u'@' || c == u'/'
        || c.isSpace();
}

Role roleOf(const QString &word)
{
    static const QSet<QString> backgrounds
        = { QStringLiteral("bg"), QStringLiteral("background"), QStringLiteral("surface"),
            QStringLiteral("hintergrund") };
    static const QSet<QString> texts = { QStringLiteral("fg"), QStringLiteral("text"),
                                         QStringLiteral("foreground"), QStringLiteral("schrift") };
    if (backgrounds.contains(word))
        return Role::Background;
    if (texts.contains(word))
        return Role::Text;
    return Role::None;
}

Area areaOf(const QString &word)
{
    static const std::array<QSet<QString>, 3> areas = {
        QSet<QString> { QStringLiteral("header"), QStringLiteral("top"), QStringLiteral("oben") },
        QSet<QString> { QStringLiteral("main"), QStringLiteral("content"),
                        QStringLiteral("mitte") },
        QSet<QString> { QStringLiteral("footer"), QStringLiteral("bottom"),
                        QStringLiteral("unten") },
    };
    for (size_t area = 0; area < areas.size(); ++area) {
        if (areas[area].contains(word))
            return Area(area);
    }
    return NoArea;
}

struct Meaning
{
    Role role = Role::None;
    Area area = NoArea;
};

// The role and the area a name speaks of. "on" before another word makes the colour one that
// is read on something ("on-surface"), so text; otherwise the last word of a role or of an area
// decides ("header-text" and "text-header" alike).
Meaning meaningOf(const QString &name)
{
    const QStringList words = ColourAssignment::wordsOf(name);
    Meaning meaning;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (const Role role = roleOf(words[i]); role != Role::None)
            meaning.role = role;
        if (const Area area = areaOf(words[i]); area != NoArea)
            meaning.area = area;
    }
    if (words.size() > 1 && words.mid(0, words.size() - 1).contains(QStringLiteral("on")))
        meaning.role = Role::Text;
    return meaning;
}

// How well a name fits a part: 3 for its role and area, 2 for its role alone, 1 for its area
// alone when the part is the area's background, 0 for no fit.
int fit(const Meaning &meaning, ColourScheme::Part part)
{
    const Role role = ColourScheme::isText(part) ? Role::Text : Role::Background;
    const Area area = Area(ColourScheme::areaOf(part));
    if (meaning.area != NoArea && meaning.area != area)
        return 0;
    if (meaning.role == role)
        return meaning.area == area ? 3 : 2;
    if (meaning.role == Role::None && meaning.area == area && role == Role::Background)
        return 1;
    return 0;
}
} // namespace

QStringList ColourAssignment::wordsOf(QStringView name)
{
    QStringList words;
    QString word;
    const auto endWord = [&] {
        if (!word.isEmpty())
            words.append(word.toLower());
        word.clear();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (isSeparator(c)) {
            endWord();
            continue;
        }
        // A capital starts a word after a small letter or a digit ("headerBg"), and the last
        // capital of a run does before a small letter ("HTMLText" → "html", "text").
        if (c.isUpper() && !word.isEmpty()) {
            const QChar before = name[i - 1];
            const bool nextIsLower = i + 1 < name.size() && name[i + 1].isLower();
            if (before.isLower() || before.isDigit() || (before.isUpper() && nextIsLower))
                endWord();
        }
        word.append(c);
    }
    endWord();
    return words;
}

ColourAssignment::Choice
ColourAssignment::guess(const std::vector<SchemeFormat::FileColour> &colours)
{
    std::vector<Meaning> meanings;
    meanings.reserve(colours.size());
    for (const SchemeFormat::FileColour &colour : colours)
        meanings.push_back(meaningOf(colour.name));
    Choice choice;
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        int best = 0;
        for (size_t j = 0; j < meanings.size(); ++j) {
            const int score = fit(meanings[j], ColourScheme::Part(i));
            if (score > best) {
                best = score;
                choice[size_t(i)] = j;
            }
        }
    }
    return choice;
}

SchemeFormat::Result ColourAssignment::assigned(const SchemeFormat::Result &file,
                                                const Choice &light, const Choice &dark)
{
    SchemeFormat::Result result;
    result.format = file.format;
    result.mapped = file.mapped;
    const std::vector<SchemeFormat::FileColour> &colours = file.fileColours;
    for (size_t i = 0; i < size_t(ColourScheme::partCount); ++i) {
        if (light[i] && *light[i] < colours.size())
            result.colours[i] = colours[*light[i]].light;
        if (dark[i] && *dark[i] < colours.size())
            result.darkColours[i] = colours[*dark[i]].dark;
    }
    return result;
}
