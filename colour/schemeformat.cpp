/*
 * Turns a scheme into text of a chosen format and reads CSS text back into colours. Writing first
 * makes an HTML code of each colour, then pairs the codes with the property names in part order;
 * reading is left to SchemeCssReader, whose findings are passed on.
 */
#include "colour/schemeformat.h"

#include "colour/htmlcolour.h"
#include "colour/schemecss.h"
#include "colour/schemecssreader.h"

// Placeholder: CSS, SCSS and Tailwind written, CSS read, until the full formats land.
namespace {
// Indexed by int(format), so the order must follow the values of Format.
const char *const names[4] = { "css", "scss", "tailwind", "dtcg" };

QString baseName(int part)
{
    // Cuts off the first two characters, so that each format can put its own prefix, "$" or
    // "--color-", before the rest.
    return SchemeCss::propertyName(part).mid(2);
}
} // namespace

QString SchemeFormat::name(Format format)
{
    return QLatin1String(names[int(format)]);
}

// The inverse of name(): the match is exact, case included, and an unknown name gives nullopt.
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
    // Css and Tailwind share this suffix, so a file's suffix alone does not tell the two apart.
    default:
        return QStringLiteral("css");
    }
}

QString SchemeFormat::write(Format format, const ColourScheme::Colours &colours)
{
    std::array<QString, ColourScheme::partCount> codes;
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = HtmlColour::fromColour(colours[i]);
    QString text;
    switch (format) {
    case Format::Css:
        return SchemeCss::fromCodes(codes);
    case Format::Scss:
        for (int i = 0; i < ColourScheme::partCount; ++i)
            text += QStringLiteral("$%1: %2;\n").arg(baseName(i), codes[size_t(i)]);
        return text;
    case Format::Tailwind:
        text = QStringLiteral("@theme {\n");
        for (int i = 0; i < ColourScheme::partCount; ++i)
            text += QStringLiteral("  --color-%1: %2;\n").arg(baseName(i), codes[size_t(i)]);
        return text + QStringLiteral("}\n");
    case Format::DesignTokens:
        break;
    }
    return text;
}

// Parts without a colour in the result keep the one passed in.
ColourScheme::Colours SchemeFormat::Result::appliedTo(const ColourScheme::Colours &colours) const
{
    ColourScheme::Colours result = colours;
    for (size_t i = 0; i < result.size(); ++i) {
        if (this->colours[i])
            result[i] = *this->colours[i];
    }
    return result;
}

// When the error is set, the colours are all empty, because parse() clears them.
SchemeFormat::Result SchemeFormat::read(QStringView text)
{
    const SchemeCssReader::Result css = SchemeCssReader::parse(text);
    Result result;
    result.colours = css.colours;
    result.error = css.error;
    return result;
}
