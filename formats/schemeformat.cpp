#include "formats/schemeformat.h"

#include "colour/htmlcolour.h"
#include "colour/oklch.h"
#include "formats/csscolour.h"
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
// The groups and tokens of the design tokens, in part order: the area, then the role.
const char *const areaNames[3] = { "oben", "mitte", "unten" };
const char *const roleNames[2] = { "hintergrund", "schrift" };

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

QString tokenPath(int part)
{
    return QLatin1String(areaNames[part / 2]) + u'.' + QLatin1String(roleNames[part % 2]);
}

QString quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

QString noColoursMessage()
{
    return QStringLiteral("Der Text enthält keine Farben des Schemas.");
}

QString transparentMessage()
{
    return QStringLiteral("Durchsichtige Farben kann eine Seite hier nicht zeigen.");
}

// A channel of 0-255 as a component of 0-1: at most four decimals, without trailing zeros, so
// that it reads back to the same channel and the same channel always gives the same text.
QString componentText(int channel)
{
    QString text = QString::number(channel / 255.0, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString designTokens(const ColourScheme::Colours &colours)
{
    QString text = QStringLiteral("{\n");
    for (int area = 0; area < 3; ++area) {
        text += QStringLiteral("  \"%1\": {\n").arg(QLatin1String(areaNames[area]));
        for (int role = 0; role < 2; ++role) {
            const QColor &colour = colours[size_t(2 * area + role)];
            text += QStringLiteral("    \"%1\": {\n").arg(QLatin1String(roleNames[role]));
            text += QStringLiteral("      \"$type\": \"color\",\n");
            text += QStringLiteral("      \"$value\": {\n");
            text += QStringLiteral("        \"colorSpace\": \"srgb\",\n");
            text += QStringLiteral("        \"components\": [%1, %2, %3],\n")
                        .arg(componentText(colour.red()), componentText(colour.green()),
                             componentText(colour.blue()));
            text += QStringLiteral("        \"hex\": \"%1\"\n")
                        .arg(HtmlColour::fromColour(colour).toLower());
            text += QStringLiteral("      }\n");
            text += role == 0 ? QStringLiteral("    },\n") : QStringLiteral("    }\n");
        }
        text += area < 2 ? QStringLiteral("  },\n") : QStringLiteral("  }\n");
    }
    return text + QStringLiteral("}\n");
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
        result.error = noColoursMessage();
    return result;
}

const DeclarationFormat scssFormat { SchemeFormat::Format::Scss, true, false, &scssName,
                                     "Die Variable" };
const DeclarationFormat tailwindFormat { SchemeFormat::Format::Tailwind, false, true, &tailwindName,
                                         "Die Eigenschaft" };

// ---------------------------------------------------------------------------------------------
// Design tokens.

// A colour read from a token, or why there is none.
struct TokenColour
{
    std::optional<QColor> colour;
    bool mapped = false;
    QString error;
};

TokenColour failed(const QString &error)
{
    TokenColour result;
    result.error = error;
    return result;
}

int channelOf(double value)
{
    return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

double fromLinear(double value)
{
    return value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
}

// A component as CSS writes a number: plain decimals, no exponent.
QString cssNumber(double value)
{
    return QString::number(value, 'f', 12);
}

QString componentRangeMessage(const QString &space, const QString &ranges)
{
    return QStringLiteral("Die Komponenten im Farbraum %1 liegen außerhalb ihres Bereichs (%2).")
        .arg(quoted(space), ranges);
}

TokenColour cssColour(const QString &text)
{
    const CssColour::Result colour = CssColour::parse(text);
    TokenColour result;
    result.colour = colour.colour;
    result.mapped = colour.mapped;
    result.error = colour.error;
    return result;
}

// The object form: {"colorSpace": ..., "components": [...], "alpha": ..., "hex": ...}.
TokenColour objectColour(const QJsonObject &value)
{
    const QJsonValue alpha = value.value(QLatin1String("alpha"));
    if (!alpha.isUndefined()) {
        if (alpha.isString() && alpha.toString() == QLatin1String("none"))
            return failed(transparentMessage());
        if (!alpha.isDouble() || alpha.toDouble() > 1.0 || alpha.toDouble() < 0.0)
            return failed(QStringLiteral("\u201Ealpha\u201C ist keine Zahl von 0 bis 1."));
        if (alpha.toDouble() < 1.0)
            return failed(transparentMessage());
    }
    const QJsonValue componentsValue = value.value(QLatin1String("components"));
    // "hex" is a fallback for tools without colour spaces; the components are the colour.
    const QJsonValue hex = value.value(QLatin1String("hex"));
    if (componentsValue.isUndefined() && hex.isString())
        return cssColour(hex.toString());
    const QJsonValue spaceValue = value.value(QLatin1String("colorSpace"));
    if (!spaceValue.isString())
        return failed(QStringLiteral("\u201EcolorSpace\u201C fehlt oder ist kein Text."));
    const QString space = spaceValue.toString();
    const QJsonArray components = componentsValue.toArray();
    double c[3];
    bool valid = componentsValue.isArray() && components.size() == 3;
    for (qsizetype i = 0; valid && i < 3; ++i) {
        const QJsonValue component = components.at(i);
        if (component.isDouble())
            c[i] = component.toDouble();
        else if (component.isString() && component.toString() == QLatin1String("none"))
            c[i] = 0.0;
        else
            valid = false;
    }
    if (!valid)
        return failed(QStringLiteral("\u201Ecomponents\u201C ist keine Liste von drei Zahlen."));

    TokenColour result;
    if (space == QLatin1String("srgb") || space == QLatin1String("srgb-linear")) {
        for (double component : c) {
            if (component < 0.0 || component > 1.0)
                return failed(componentRangeMessage(space, QStringLiteral("0 bis 1")));
        }
        if (space == QLatin1String("srgb-linear")) {
            for (double &component : c)
                component = fromLinear(component);
        }
        result.colour = QColor::fromRgb(channelOf(c[0]), channelOf(c[1]), channelOf(c[2]));
    } else if (space == QLatin1String("hsl") || space == QLatin1String("hwb")) {
        if (c[1] < 0.0 || c[1] > 100.0 || c[2] < 0.0 || c[2] > 100.0)
            return failed(componentRangeMessage(
                space, QStringLiteral("Farbton in Grad, die anderen beiden 0 bis 100")));
        // The same colour as CSS writes it: the one reader of colours converts it.
        return cssColour(QStringLiteral("%1(%2 %3% %4%)")
                             .arg(space, cssNumber(c[0]), cssNumber(c[1]), cssNumber(c[2])));
    } else if (space == QLatin1String("lab") || space == QLatin1String("lch")
               || space == QLatin1String("oklab") || space == QLatin1String("oklch")) {
        return cssColour(QStringLiteral("%1(%2 %3 %4)")
                             .arg(space, cssNumber(c[0]), cssNumber(c[1]), cssNumber(c[2])));
    } else {
        return failed(QStringLiteral("Den Farbraum %1 liest das Programm nicht; es liest srgb, "
                                     "srgb-linear, hsl, hwb, lab, lch, oklab und oklch.")
                          .arg(quoted(space)));
    }
    return result;
}

// Design tokens refer to another token by "{group.token}"; such a chain is followed this far.
constexpr int maximumReferences = 32;

struct TokenLookup
{
    QJsonValue value;
    QString type; // the token's own $type, or the nearest group's
    bool found = false;
};

// The token at a dotted path, with the $type it gets from itself or its groups.
TokenLookup lookUp(const QJsonObject &root, const QStringList &path)
{
    TokenLookup lookup;
    QJsonObject object = root;
    QString type = root.value(QLatin1String("$type")).toString();
    for (const QString &name : path) {
        const QJsonValue child = object.value(name);
        if (!child.isObject())
            return lookup;
        object = child.toObject();
        if (object.value(QLatin1String("$type")).isString())
            type = object.value(QLatin1String("$type")).toString();
    }
    if (!object.contains(QLatin1String("$value")))
        return lookup;
    lookup.value = object.value(QLatin1String("$value"));
    lookup.type = type;
    lookup.found = true;
    return lookup;
}

TokenColour tokenColour(const QJsonObject &root, TokenLookup token)
{
    for (int hop = 0;; ++hop) {
        if (!token.type.isEmpty() && token.type != QLatin1String("color"))
            return failed(QStringLiteral("Sein Typ ist %1, nicht \u201Ecolor\u201C.")
                              .arg(quoted(CssColour::shownText(token.type))));
        if (token.value.isObject())
            return objectColour(token.value.toObject());
        if (!token.value.isString())
            return failed(QStringLiteral("Sein Wert ist weder eine Farbe noch ein Text."));
        const QString text = token.value.toString();
        const QStringView trimmed = QStringView(text).trimmed();
        if (!(trimmed.startsWith(u'{') && trimmed.endsWith(u'}')))
            return cssColour(text);
        if (hop == maximumReferences)
            return failed(QStringLiteral("Er verweist über mehr als %1 Tokens weiter.")
                              .arg(maximumReferences));
        const QString path = trimmed.sliced(1, trimmed.size() - 2).toString();
        const TokenLookup target = lookUp(root, path.split(u'.'));
        if (!target.found)
            return failed(QStringLiteral("Er verweist auf %1, das es nicht gibt.")
                              .arg(quoted(CssColour::shownText(path))));
        token = target;
    }
}

QString jsonErrorText(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("ein Objekt ist nicht abgeschlossen");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("nach einem Namen fehlt der Doppelpunkt");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("eine Liste ist nicht abgeschlossen");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("zwischen zwei Werten fehlt das Komma");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("ein Wert ist ungültig");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("der Text endet mitten in einer Zahl");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("eine Zahl ist ungültig");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("ein Text enthält eine ungültige Escape-Sequenz");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("ein Text enthält ungültiges UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("ein Text ist nicht abgeschlossen");
    case QJsonParseError::MissingObject:
        return QStringLiteral("es fehlt ein Objekt");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("er ist zu tief verschachtelt");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("er ist zu groß");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("nach dem Ende folgt weiterer Text");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("er ist ungültig");
}

SchemeFormat::Result readDesignTokens(QStringView text)
{
    SchemeFormat::Result result;
    result.format = SchemeFormat::Format::DesignTokens;
    QJsonParseError parseError;
    // Qt's reader refuses nesting deeper than a fixed limit, so no text can exhaust the stack.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = QStringLiteral("Der Text ist kein gültiges JSON: %1 (bei Zeichen %2).")
                           .arg(jsonErrorText(parseError.error))
                           .arg(parseError.offset + 1);
        return result;
    }
    if (!document.isObject()) {
        result.error = QStringLiteral("Der Text ist JSON, aber keine Design-Tokens: sie stehen in "
                                      "einem Objekt.");
        return result;
    }
    const QJsonObject root = document.object();
    bool any = false;
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        const QJsonValue group = root.value(QLatin1String(areaNames[part / 2]));
        if (!group.isObject() || !group.toObject().contains(QLatin1String(roleNames[part % 2])))
            continue;
        any = true;
        const TokenLookup token = lookUp(
            root, { QLatin1String(areaNames[part / 2]), QLatin1String(roleNames[part % 2]) });
        const TokenColour colour = token.found
            ? tokenColour(root, token)
            : failed(QStringLiteral("Es ist kein Token, ihm fehlt \u201E$value\u201C."));
        if (!colour.colour) {
            result.colours = {};
            result.mapped = false;
            result.error = QStringLiteral("Das Token %1 hat keinen gültigen Farbwert: %2")
                               .arg(quoted(tokenPath(part)), colour.error);
            return result;
        }
        result.colours[size_t(part)] = colour.colour;
        result.mapped = result.mapped || colour.mapped;
    }
    if (!any)
        result.error = noColoursMessage();
    return result;
}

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
    Q_UNUSED(dark);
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
        return designTokens(colours);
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
        return readDesignTokens(text);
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
    result.error = css.error == SchemeCssReader::noSchemeMessage() ? noColoursMessage() : css.error;
    return result;
}
