#include "formats/designtokens.h"

#include "colour/htmlcolour.h"
#include "formats/csscolour.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {

// The groups and tokens of the design tokens, in part order: the area, then the role.
const char *const areaNames[3] = { "oben", "mitte", "unten" };
const char *const roleNames[2] = { "hintergrund", "schrift" };

QString tokenPath(int part)
{
    return QLatin1String(areaNames[part / 2]) + u'.' + QLatin1String(roleNames[part % 2]);
}

QString quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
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

SchemeFormat::Result readTokens(QStringView text)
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
        result.error = SchemeFormat::noColoursMessage();
    return result;
}

} // namespace

QString DesignTokens::write(const ColourScheme::Colours &colours,
                            const std::optional<ColourScheme::Colours> &dark)
{
    Q_UNUSED(dark);
    return designTokens(colours);
}

SchemeFormat::Result DesignTokens::read(QStringView text)
{
    return readTokens(text);
}
