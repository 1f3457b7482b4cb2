#pragma once

#include "colour/oklab.h"

#include <QRgb>

#include <algorithm>
#include <array>

// The steps between an OKLCH colour and linear sRGB light that CSS Color 4's gamut mapping takes
// again and again, kept inline: the exact mapping (OkLch::mapped()) and the strips' faster one
// (OkLchStripMapper) both go through these, so whether a colour lies inside sRGB, and the code a
// clipped colour gets, come out the same to the last bit.
class LinearSrgb
{
public:
    using Vector = std::array<double, 3>;

    // OKLab to the cube roots of the cone responses and the cone responses to linear sRGB: the
    // inverses of the matrices that OkLab::fromColour uses, as Björn Ottosson publishes them.
    static constexpr double labToRoots[3][3] = {
        { 1.0, 0.3963377774, 0.2158037573 },
        { 1.0, -0.1055613458, -0.0638541728 },
        { 1.0, -0.0894841775, -1.2914855480 },
    };
    static constexpr double conesToLinear[3][3] = {
        { 4.0767416621, -3.3077115913, 0.2309699292 },
        { -1.2684380046, 2.6097574011, -0.3413193965 },
        { -0.0041960863, -0.7034186147, 1.7076147010 },
    };

    // A hue's direction: the cube roots of an OKLab colour's cone responses are its lightness
    // plus its chroma times this direction, so a search along the chroma only scales it.
    struct Direction
    {
        explicit Direction(double hue);

        // The linear light of (lightness, chroma, the direction's hue).
        Vector linearAt(double lightness, double chroma) const
        {
            Vector cones;
            for (int row = 0; row < 3; ++row) {
                const double root = lightness + chroma * roots[row];
                cones[row] = root * root * root;
            }
            Vector linear;
            for (int row = 0; row < 3; ++row) {
                linear[row] = conesToLinear[row][0] * cones[0] + conesToLinear[row][1] * cones[1]
                    + conesToLinear[row][2] * cones[2];
            }
            return linear;
        }

        // The direction's share of each cube root, and the direction in OKLab's a and b.
        double roots[3];
        double lab[2];
    };

    static bool isInGamut(const Vector &linear)
    {
        return linear[0] >= 0.0 && linear[0] <= 1.0 && linear[1] >= 0.0 && linear[1] <= 1.0
            && linear[2] >= 0.0 && linear[2] <= 1.0;
    }

    // Clipping the sRGB channels to 0 ... 1 clips linear light to the same range, as the transfer
    // curve keeps 0 and 1.
    static Vector clipped(const Vector &linear)
    {
        return { std::clamp(linear[0], 0.0, 1.0), std::clamp(linear[1], 0.0, 1.0),
                 std::clamp(linear[2], 0.0, 1.0) };
    }

    // The squared distance in OKLab between linear light within 0 ... 1 and the colour
    // (lightness, chroma, hue of the direction); the cone responses of such light are never
    // negative.
    static double distanceSquared(const Vector &linear, double lightness, double chroma,
                                  const Direction &direction)
    {
        const auto &toCones = OkLab::linearToCones;
        const auto &toLab = OkLab::rootsToLab;
        double roots[3];
        for (int row = 0; row < 3; ++row) {
            roots[row] = OkLab::cubeRoot(toCones[row][0] * linear[0] + toCones[row][1] * linear[1]
                                         + toCones[row][2] * linear[2]);
        }
        double sum = 0.0;
        const double target[3]
            = { lightness, chroma * direction.lab[0], chroma * direction.lab[1] };
        for (int row = 0; row < 3; ++row) {
            const double d = toLab[row][0] * roots[0] + toLab[row][1] * roots[1]
                + toLab[row][2] * roots[2] - target[row];
            sum += d * d;
        }
        return sum;
    }

    // The 8-bit sRGB colour of linear light within 0 ... 1, each channel rounded.
    static QRgb rgbOf(const Vector &linear);
};
