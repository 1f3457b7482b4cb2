#pragma once

#include <QColor>

#include <cstring>

// A colour in Björn Ottosson's OKLab space: lightness (0 black ... 1 white) and the two opponent
// axes a (green - red) and b (blue - yellow). Euclidean distances in it follow perceived
// differences much better than distances in sRGB.
class OkLab
{
public:
    double lightness = 0.0;
    double a = 0.0;
    double b = 0.0;

    // Ottosson's two matrices, row by row: linear sRGB to the cone responses l, m, s (every
    // weight positive), and the cube roots of the cone responses to lightness, a and b.
    static constexpr double linearToCones[3][3] = {
        { 0.4122214708, 0.5363325363, 0.0514459929 },
        { 0.2119034982, 0.6806995451, 0.1073969566 },
        { 0.0883024619, 0.2817188376, 0.6299787005 },
    };
    static constexpr double rootsToLab[3][3] = {
        { 0.2104542553, 0.7936177850, -0.0040720468 },
        { 1.9779984951, -2.4285922050, 0.4505937099 },
        { 0.0259040371, 0.7827717662, -0.8086757660 },
    };

    // The OKLab coordinates of a colour's 8-bit RGB channels, from the same linear light as the
    // contrast ratio (WCAG's sRGB curve of each 8-bit channel value).
    static OkLab fromColour(const QColor &colour);

    // The cube root of x (0 ... 1) to about 1e-14 relative, a few times faster than std::cbrt,
    // 0 for x <= 0: a first guess from the exponent bits (within 4 %), then two steps of
    // Halley's iteration, each cubing the relative error. Inline, as the searches call it in
    // their innermost loops.
    static double cubeRoot(double x)
    {
        if (x <= 0.0)
            return 0.0;
        quint64 bits;
        std::memcpy(&bits, &x, sizeof bits);
        bits = bits / 3 + 0x2A9F7893782DA1CEull;
        double y;
        std::memcpy(&y, &bits, sizeof y);
        for (int step = 0; step < 2; ++step) {
            const double cube = y * y * y;
            y *= (cube + 2.0 * x) / (2.0 * cube + x);
        }
        return y;
    }

    // Squared Euclidean distance (ΔE_OK squared): cheaper than the distance and ordered the same.
    static double distanceSquared(const OkLab &first, const OkLab &second);

    // What a search over boxes of the RGB cube needs to know of a box: the colours whose red,
    // green and blue each lie between those of `low` and `high`.
    struct BoxEstimate
    {
        // At most distanceSquared(from, fromColour(c)) for every colour c of the box within the
        // luminance range given; it grows towards the least such distance as the box shrinks.
        // Infinity where it finds that no colour of the box lies within the range.
        double distanceSquaredBound;
        // The channel (0 red, 1 green, 2 blue) along which the box's colours spread furthest in
        // OKLab; one with an extent, unless the box is a single colour.
        int widestChannel;
    };
    // Only the box's colours whose relative luminance (Contrast::relativeLuminance) lies within
    // `luminance` count; the range may be wider than wanted, never narrower.
    struct LuminanceRange
    {
        double least;
        double most;
    };
    static BoxEstimate estimateBox(const OkLab &from, const QColor &low, const QColor &high,
                                   LuminanceRange luminance);
};
