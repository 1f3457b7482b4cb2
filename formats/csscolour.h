#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// Reads one CSS colour as a designer writes it in a style sheet or a design tool: hex codes,
// rgb()/rgba(), hsl()/hsla(), hwb(), lab(), lch(), oklab(), oklch() and the named colours of
// CSS Color 4, in any case and with any whitespace, optionally followed by "!important". The
// result is an opaque colour of 8-bit sRGB channels; a colour outside sRGB is brought into it by
// CSS Color 4's gamut mapping first.
class CssColour
{
public:
    struct Result
    {
        // Empty when the text names no colour the page can show.
        std::optional<QColor> colour;
        // The colour lay outside sRGB and was mapped into it.
        bool mapped = false;
        // Why there is no colour, as a German sentence that names the text (shownText());
        // empty when there is a colour.
        QString error;

        bool isValid() const { return colour.has_value(); }
    };

    static Result parse(QStringView text);

    // Text as a message quotes it: trimmed, on one line, control characters replaced, cut to 40
    // characters (then ending in "…").
    static QString shownText(QStringView text);
};
