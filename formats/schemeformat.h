#pragma once

#include "model/colourscheme.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The scheme as a web designer's file: CSS custom properties, SCSS variables, a Tailwind v4
// theme or design tokens in the Design Tokens Community Group format. Writing gives the same
// bytes for the same colours; reading recognises the format by the text itself.
class SchemeFormat
{
public:
    enum class Format { Css, Scss, Tailwind, DesignTokens };
    static constexpr std::array<Format, 4> formats
        = { Format::Css, Format::Scss, Format::Tailwind, Format::DesignTokens };

    // The name the command line takes: "css", "scss", "tailwind", "dtcg".
    static QString name(Format format);
    static std::optional<Format> fromName(QStringView name);
    // A file dialog's filter, e.g. "CSS-Variablen (*.css)", and the suffix a file gets without
    // one, e.g. "css" or "tokens.json".
    static QString fileFilter(Format format);
    static QString suffix(Format format);

    // The six colours as a file of that format, every line ending in "\n".
    static QString write(Format format, const ColourScheme::Colours &colours);

    struct Result
    {
        // The colour the text sets for each part, in part order; empty for a part it leaves out.
        std::array<std::optional<QColor>, ColourScheme::partCount> colours;
        // The format the text was recognised as (meaningful when valid).
        Format format = Format::Css;
        // A colour of the text lay outside sRGB and was mapped into it.
        bool mapped = false;
        // Empty when the text sets at least one part; otherwise why not, as a German sentence
        // (which does not name the file). A result with an error sets no colour.
        QString error;

        bool isValid() const { return error.isEmpty(); }
        // colours with the parts that the text sets replaced by the text's colours.
        ColourScheme::Colours appliedTo(const ColourScheme::Colours &colours) const;
    };
    static Result read(QStringView text);
};
