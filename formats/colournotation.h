#pragma once

#include <QColor>
#include <QString>

#include <array>

// A colour as a designer copies it into a style sheet, in one of the notations of CSS Color 4
// (the space-separated syntax): "#3366CC", "rgb(51 102 204)", "hsl(220 60% 50%)" or
// "oklch(53.2% 0.168 262.3)". Each number is the colour's exact coordinate rounded to a count of
// decimals of its own; of all texts that CssColour reads back as the same 8-bit colour, the one
// with the fewest decimals in all, of equally many the one whose numbers lie nearest the colour
// (the least sum of squares of the sRGB channels' offsets). The text names a colour inside sRGB
// or within half a step of it, never one that only the gamut mapping brings back. A full stop
// separates the decimals; no number ends in a zero after it or is "-0", and a hue lies in
// 0 ... 360 (360 itself is written 0).
class ColourNotation
{
public:
    enum class Notation { Hex, Rgb, Hsl, OkLch };
    // In the order of the menu "Farbwert kopieren als".
    static constexpr std::array<Notation, 4> notations
        = { Notation::Hex, Notation::Rgb, Notation::Hsl, Notation::OkLch };

    // The text of the notation's menu item: "#RRGGBB", "rgb()", "hsl()", "oklch()".
    static QString label(Notation notation);

    // The colour's 8-bit red, green and blue channels (the alpha is ignored) in the notation.
    static QString text(Notation notation, const QColor &colour);
};
