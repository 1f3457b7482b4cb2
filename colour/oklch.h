#pragma once

#include <QColor>

// A colour in OKLCH, the polar form of OKLab: lightness L (0 black ... 1 white), chroma C (0 for a
// grey, about 0.37 for the most vivid colours of sRGB) and hue h in degrees. Equal steps of L look
// equally far apart, and a hue keeps its lightness while its chroma changes.
class OkLch
{
public:
    double lightness = 0.0;
    double chroma = 0.0;
    double hue = 0.0;

    // The coordinates of a colour's 8-bit RGB channels; a grey (chroma below 1e-5, which is
    // rounding only) gets the hue 0.
    static OkLch fromColour(const QColor &colour);

    // The colour in sRGB, brought into the gamut as CSS Color 4 does ("CSS gamut map": binary
    // search on the OKLCH chroma until the clipped colour lies within ΔE_OK 0.02 of the reduced
    // one), rounded to 8 bits. inGamut tells whether the colour lies inside sRGB unchanged.
    struct Mapped
    {
        QColor colour;
        bool inGamut;
    };
    Mapped mapped() const;
    QColor toColour() const { return mapped().colour; }
};
