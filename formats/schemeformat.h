#pragma once

#include "model/colourscheme.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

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

    // The six colours as a file of that format, every line ending in "\n"; with a dark page,
    // both pages in the form the format's tools use for a dark preference.
    static QString write(Format format, const ColourScheme::Colours &colours,
                         const std::optional<ColourScheme::Colours> &dark = std::nullopt);

    // A colour the file names in its own words ("--brand-bg", "$primary", "color.header.bg"),
    // on the light page and, where the file gives one, on the dark page.
    struct FileColour
    {
        QString name;
        std::optional<QColor> light;
        std::optional<QColor> dark;
    };

    struct Result
    {
        // The colour the text sets for each part, in part order; empty for a part it leaves out.
        std::array<std::optional<QColor>, ColourScheme::partCount> colours;
        // The same for the dark page; all empty when the text has no dark page.
        std::array<std::optional<QColor>, ColourScheme::partCount> darkColours;
        // When the text holds colours but none under the six names of a part: its colours in
        // the order of the text, for the user to assign; then no part's colour is set.
        std::vector<FileColour> fileColours;
        // The format the text was recognised as (meaningful when valid).
        Format format = Format::Css;
        // A colour of the text lay outside sRGB and was mapped into it.
        bool mapped = false;
        // Empty when the text sets at least one part; otherwise why not, as a German sentence
        // (which does not name the file). A result with an error sets no colour.
        QString error;

        bool isValid() const { return error.isEmpty(); }
        bool needsAssignment() const { return isValid() && !fileColours.empty(); }
        bool hasDarkPage() const;
        // colours with the parts that the text sets replaced by the text's colours.
        ColourScheme::Colours appliedTo(const ColourScheme::Colours &colours) const;
        // The dark page after the import: none when the text has none; otherwise dark (or, for
        // a scheme without a dark page, the imported light page) with the text's dark colours.
        std::optional<ColourScheme::Colours>
        darkAppliedTo(const ColourScheme::Colours &importedLight,
                      const std::optional<ColourScheme::Colours> &dark) const;
    };
    static Result read(QStringView text);
};
