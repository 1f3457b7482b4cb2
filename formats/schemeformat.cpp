#include "formats/schemeformat.h"

#include "colour/htmlcolour.h"
#include "formats/csscolour.h"
#include "formats/designtokens.h"
#include "formats/schemecss.h"
#include "formats/schemecssreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {

const char *const names[4] = { "css", "scss", "tailwind", "dtcg" };

// The name of a part without the custom property's "--": "oben-hintergrund".
QString baseName(int part)
{
    return SchemeCss::propertyName(part).mid(2);
}

QString scssName(int part)
{
    return u'$' + baseName(part);
}

QString tailwindName(int part)
{
    return QStringLiteral("--color-") + baseName(part);
}

// ---------------------------------------------------------------------------------------------
// SCSS and Tailwind: declarations "name: value" in a style sheet.

struct Declaration
{
    QStringView name;
    QStringView value;
    // The declaration stands directly inside an @theme block.
    bool inTheme = false;
};

// Splits a style sheet into declarations, front to back, in one pass and with constant memory.
// Comments (with lineComments also "//" to the end of the line, outside parentheses) and
// strings are skipped; a statement ends at ";", "{" or "}" outside of parentheses and brackets.
// Blocks are followed only far enough to know whether a declaration stands in @theme { ... }.
class DeclarationScanner
{
public:
    DeclarationScanner(QStringView text, bool lineComments)
        : m_text(text)
        , m_lineComments(lineComments)
    {
    }

    // Calls found(const Declaration &) for every declaration, and returns whether the text
    // opens an @theme block.
    template<typename Found> bool scan(Found found)
    {
        bool anyTheme = false;
        qsizetype statementBegin = 0;
        int depth = 0; // parentheses, brackets and SCSS interpolations #{ ... }
        int blockDepth = 0;
        int themeDepth = -1; // the block depth outside the open @theme block
        qsizetype pos = 0;
        const qsizetype size = m_text.size();
        while (pos < size) {
            const char16_t c = m_text[pos].unicode();
            if (c == u'/' && pos + 1 < size && m_text[pos + 1] == u'*') {
                const qsizetype close = m_text.indexOf(u"*/", pos + 2);
                m_commentSpans = true;
                pos = close < 0 ? size : close + 2;
                continue;
            }
            if (m_lineComments && depth == 0 && c == u'/' && pos + 1 < size
                && m_text[pos + 1] == u'/') {
                while (pos < size && m_text[pos] != u'\n')
                    ++pos;
                m_commentSpans = true;
                continue;
            }
            if (c == u'"' || c == u'\'') {
                pos = skipString(m_text, pos, c);
                continue;
            }
            if (c == u'\\') {
                pos += 2;
                continue;
            }
            if (c == u'(' || c == u'[') {
                ++depth;
            } else if (c == u'#' && pos + 1 < size && m_text[pos + 1] == u'{') {
                ++depth;
                ++pos;
            } else if ((c == u')' || c == u']') && depth > 0) {
                --depth;
            } else if (c == u'}' && depth > 0) {
                --depth;
            } else if (depth == 0 && (c == u';' || c == u'{' || c == u'}')) {
                const QStringView statement = cleaned(statementBegin, pos);
                if (c == u'{') {
                    if (isThemePrelude(statement)) {
                        anyTheme = true;
                        if (themeDepth < 0)
                            themeDepth = blockDepth;
                    }
                    ++blockDepth;
                } else {
                    report(statement, themeDepth >= 0 && blockDepth == themeDepth + 1, found);
                    if (c == u'}' && blockDepth > 0) {
                        --blockDepth;
                        if (blockDepth == themeDepth)
                            themeDepth = -1;
                    }
                }
                statementBegin = pos + 1;
            }
            ++pos;
        }
        report(cleaned(statementBegin, size), themeDepth >= 0 && blockDepth == themeDepth + 1,
               found);
        return anyTheme;
    }

private:
    // Where a string that starts at pos ends: after its closing quote, before an unescaped
    // line break, or at the end of the text.
    static qsizetype skipString(QStringView text, qsizetype pos, char16_t quote)
    {
        ++pos;
        while (pos < text.size()) {
            const char16_t c = text[pos].unicode();
            if (c == quote)
                return pos + 1;
            if (c == u'\n')
                return pos;
            pos += c == u'\\' ? 2 : 1;
        }
        return std::min(pos, text.size());
    }

    // A statement's text with its comments left out. Comments stand mostly before a
    // declaration or after its value; only a statement with one is copied.
    QStringView cleaned(qsizetype begin, qsizetype end)
    {
        const QStringView statement = m_text.sliced(begin, std::min(end, m_text.size()) - begin);
        if (!m_commentSpans)
            return statement.trimmed();
        m_commentSpans = false;
        m_cleaned.clear();
        qsizetype pos = 0;
        int depth = 0;
        while (pos < statement.size()) {
            const char16_t c = statement[pos].unicode();
            if (c == u'/' && pos + 1 < statement.size() && statement[pos + 1] == u'*') {
                const qsizetype close = statement.indexOf(u"*/", pos + 2);
                pos = close < 0 ? statement.size() : close + 2;
                m_cleaned += u' ';
                continue;
            }
            if (m_lineComments && depth == 0 && c == u'/' && pos + 1 < statement.size()
                && statement[pos + 1] == u'/') {
                while (pos < statement.size() && statement[pos] != u'\n')
                    ++pos;
                m_cleaned += u' ';
                continue;
            }
            if (c == u'"' || c == u'\'') {
                const qsizetype stringEnd = skipString(statement, pos, c);
                m_cleaned += statement.sliced(pos, stringEnd - pos);
                pos = stringEnd;
                continue;
            }
            if (c == u'(')
                ++depth;
            else if (c == u')' && depth > 0)
                --depth;
            m_cleaned += statement[pos];
            ++pos;
        }
        return QStringView(m_cleaned).trimmed();
    }

    static bool isThemePrelude(QStringView prelude)
    {
        if (!prelude.startsWith(u"@theme"))
            return false;
        return prelude.size() == 6 || prelude[6].isSpace();
    }

    template<typename Found> static void report(QStringView statement, bool inTheme, Found &found)
    {
        const qsizetype colon = statement.indexOf(u':');
        if (colon <= 0)
            return;
        const QStringView name = statement.first(colon).trimmed();
        if (name.isEmpty() || name.contains(u' ') || name.contains(u'\n') || name.contains(u'\t'))
            return;
        found(Declaration { name, statement.sliced(colon + 1).trimmed(), inTheme });
    }

    QStringView m_text;
    bool m_lineComments;
    // A comment lies in the statement being read, which then needs cleaning.
    bool m_commentSpans = false;
    QString m_cleaned;
};

// The flags that may follow an SCSS variable's value.
QStringView withoutScssFlags(QStringView value)
{
    for (;;) {
        const qsizetype bang = value.lastIndexOf(u'!');
        if (bang < 0)
            return value;
        const QStringView flag = value.sliced(bang + 1).trimmed();
        if (flag.compare(u"default", Qt::CaseInsensitive) != 0
            && flag.compare(u"global", Qt::CaseInsensitive) != 0)
            return value;
        value = value.first(bang).trimmed();
    }
}

// How SCSS and Tailwind name the parts and which of their declarations count.
struct DeclarationFormat
{
    SchemeFormat::Format format;
    // "//" comments are comments; only declarations directly inside @theme count.
    bool lineComments;
    bool themeOnly;
    QString (*nameOf)(int part);
    // What a declaration is called in a message: "Die Variable", "Die Eigenschaft".
    const char *kind;
};

// The colour of every part that the text's declarations set; the last declaration of a part
// counts, as in a style sheet.
SchemeFormat::Result readDeclarations(QStringView text, const DeclarationFormat &format)
{
    std::array<QString, ColourScheme::partCount> names;
    for (int part = 0; part < ColourScheme::partCount; ++part)
        names[size_t(part)] = format.nameOf(part);
    // Copied: a declaration's text may lie in the scanner's buffer, which the next one reuses.
    std::array<std::optional<QString>, ColourScheme::partCount> values;
    DeclarationScanner(text, format.lineComments).scan([&](const Declaration &declaration) {
        if (format.themeOnly && !declaration.inTheme)
            return;
        for (int part = 0; part < ColourScheme::partCount; ++part) {
            if (declaration.name == names[size_t(part)])
                values[size_t(part)] = (format.format == SchemeFormat::Format::Scss
                                            ? withoutScssFlags(declaration.value)
                                            : declaration.value)
                                           .toString();
        }
    });

    SchemeFormat::Result result;
    result.format = format.format;
    bool any = false;
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        if (!values[size_t(part)])
            continue;
        any = true;
        const CssColour::Result colour = CssColour::parse(*values[size_t(part)]);
        if (!colour.isValid()) {
            result.colours = {};
            result.mapped = false;
            result.error = QStringLiteral("%1 %2 hat keinen gültigen Farbwert: %3")
                               .arg(QLatin1String(format.kind), names[size_t(part)], colour.error);
            return result;
        }
        result.colours[size_t(part)] = colour.colour;
        result.mapped = result.mapped || colour.mapped;
    }
    if (!any)
        result.error = SchemeFormat::noColoursMessage();
    return result;
}

const DeclarationFormat scssFormat { SchemeFormat::Format::Scss, true, false, &scssName,
                                     "Die Variable" };
const DeclarationFormat tailwindFormat { SchemeFormat::Format::Tailwind, false, true, &tailwindName,
                                         "Die Eigenschaft" };

// ---------------------------------------------------------------------------------------------
// Recognising the format.

// The first character that is neither whitespace nor in a /* */ comment, or 0.
char16_t firstSignificant(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (text[pos].isSpace() || text[pos] == QChar(0xFEFF)) {
            ++pos;
        } else if (text.sliced(pos).startsWith(u"/*")) {
            const qsizetype close = text.indexOf(u"*/", pos + 2);
            if (close < 0)
                return 0;
            pos = close + 2;
        } else {
            return text[pos].unicode();
        }
    }
    return 0;
}

bool holdsScssVariables(QStringView text)
{
    bool any = false;
    DeclarationScanner(text, true).scan([&any](const Declaration &declaration) {
        if (declaration.name.size() > 1 && declaration.name.startsWith(u'$'))
            any = true;
    });
    return any;
}

} // namespace

QString SchemeFormat::name(Format format)
{
    return QLatin1String(names[int(format)]);
}

std::optional<SchemeFormat::Format> SchemeFormat::fromName(QStringView name)
{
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
    default:
        return QStringLiteral("css");
    }
}

QString SchemeFormat::write(Format format, const ColourScheme::Colours &colours,
                            const std::optional<ColourScheme::Colours> &dark)
{
    std::array<QString, ColourScheme::partCount> codes;
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = HtmlColour::fromColour(colours[i]);
    QString text;
    switch (format) {
    case Format::Css:
        return SchemeCss::fromCodes(codes);
    case Format::Scss:
        text = QStringLiteral("// Farbschema\n");
        for (int i = 0; i < ColourScheme::partCount; ++i)
            text += QStringLiteral("%1: %2;\n").arg(scssName(i), codes[size_t(i)]);
        return text;
    case Format::Tailwind:
        text = QStringLiteral("/* Farbschema */\n@theme {\n");
        for (int i = 0; i < ColourScheme::partCount; ++i)
            text += QStringLiteral("  %1: %2;\n").arg(tailwindName(i), codes[size_t(i)]);
        return text + QStringLiteral("}\n");
    case Format::DesignTokens:
        return DesignTokens::write(colours, dark);
    }
    return text;
}

QString SchemeFormat::noColoursMessage()
{
    return QStringLiteral("Der Text enthält keine Farben des Schemas.");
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
    return std::any_of(darkColours.begin(), darkColours.end(),
                       [](const std::optional<QColor> &colour) { return colour.has_value(); });
}

std::optional<ColourScheme::Colours>
SchemeFormat::Result::darkAppliedTo(const ColourScheme::Colours &importedLight,
                                    const std::optional<ColourScheme::Colours> &dark) const
{
    if (!hasDarkPage())
        return std::nullopt;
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
    if (first == u'{' || first == u'[')
        return DesignTokens::read(text);
    bool theme = DeclarationScanner(text, false).scan([](const Declaration &) {});
    if (theme)
        return readDeclarations(text, tailwindFormat);
    if (holdsScssVariables(text))
        return readDeclarations(text, scssFormat);

    const SchemeCssReader::Result css = SchemeCssReader::parse(text);
    Result result;
    result.format = Format::Css;
    result.colours = css.colours;
    result.mapped = css.mapped;
    result.error = css.error == SchemeCssReader::noSchemeMessage()
        ? SchemeFormat::noColoursMessage()
        : css.error;
    return result;
}
