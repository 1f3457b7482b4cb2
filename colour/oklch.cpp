#include "colour/oklch.h"

#include "colour/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using Vector = std::array<double, 3>;

constexpr double degreesPerRadian = 57.295779513082320876798;

// OKLab to the cube roots of the cone responses and the cone responses to linear sRGB: the
// inverses of the matrices that OkLab::fromColour uses, as Björn Ottosson publishes them.
constexpr double labToRoots[3][3] = {
    { 1.0, 0.3963377774, 0.2158037573 },
    { 1.0, -0.1055613458, -0.0638541728 },
    { 1.0, -0.0894841775, -1.2914855480 },
};
constexpr double conesToLinear[3][3] = {
    { 4.0767416621, -3.3077115913, 0.2309699292 },
    { -1.2684380046, 2.6097574011, -0.3413193965 },
    { -0.0041960863, -0.7034186147, 1.7076147010 },
};
// Linear sRGB to the cone responses and their cube roots to OKLab (OkLab::fromColour's).
constexpr double linearToCones[3][3] = {
    { 0.4122214708, 0.5363325363, 0.0514459929 },
    { 0.2119034982, 0.6806995451, 0.1073969566 },
    { 0.0883024619, 0.2817188376, 0.6299787005 },
};
constexpr double rootsToLab[3][3] = {
    { 0.2104542553, 0.7936177850, -0.0040720468 },
    { 1.9779984951, -2.4285922050, 0.4505937099 },
    { 0.0259040371, 0.7827717662, -0.8086757660 },
};

Vector multiply(const double (&m)[3][3], const Vector &v)
{
    return { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
             m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
             m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
}

Vector linearOfLab(const Vector &lab)
{
    Vector roots = multiply(labToRoots, lab);
    for (double &root : roots)
        root = root * root * root;
    return multiply(conesToLinear, roots);
}

Vector labOfLinear(const Vector &linear)
{
    Vector cones = multiply(linearToCones, linear);
    for (double &cone : cones)
        cone = std::cbrt(cone);
    return multiply(rootsToLab, cones);
}

bool isInGamut(const Vector &linear)
{
    return std::all_of(linear.begin(), linear.end(), [](double c) { return c >= 0.0 && c <= 1.0; });
}

// Clipping the sRGB channels to 0 ... 1 clips linear light to the same range, as the transfer
// curve keeps 0 and 1.
Vector clipped(const Vector &linear)
{
    return { std::clamp(linear[0], 0.0, 1.0), std::clamp(linear[1], 0.0, 1.0),
             std::clamp(linear[2], 0.0, 1.0) };
}

double distance(const Vector &first, const Vector &second)
{
    return std::sqrt((first[0] - second[0]) * (first[0] - second[0])
                     + (first[1] - second[1]) * (first[1] - second[1])
                     + (first[2] - second[2]) * (first[2] - second[2]));
}

// The 8-bit code of a linear channel (0 ... 1): the sRGB value times 255, rounded. Read from the
// linear light at which each code ends, found by a binary search instead of a power.
struct CodeEdges
{
    // edges[k]: the linear light of the sRGB value (k + 0.5) / 255, where code k + 1 begins.
    double edges[255];
};

const CodeEdges &codeEdges()
{
    static const CodeEdges table = [] {
        CodeEdges result {};
        for (int k = 0; k < 255; ++k) {
            const double value = (k + 0.5) / 255.0;
            result.edges[k]
                = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        }
        return result;
    }();
    return table;
}

int codeOf(const CodeEdges &table, double linear)
{
    return int(std::upper_bound(std::begin(table.edges), std::end(table.edges), linear)
               - std::begin(table.edges));
}

QColor colourOfLinear(const Vector &linear)
{
    const CodeEdges &table = codeEdges();
    return QColor::fromRgb(codeOf(table, linear[0]), codeOf(table, linear[1]),
                           codeOf(table, linear[2]));
}
} // namespace

OkLch OkLch::fromColour(const QColor &colour)
{
    const OkLab lab = OkLab::fromColour(colour);
    OkLch result;
    result.lightness = lab.lightness;
    result.chroma = std::hypot(lab.a, lab.b);
    const double hue = std::atan2(lab.b, lab.a) * degreesPerRadian;
    result.hue = hue < 0.0 ? hue + 360.0 : hue;
    if (result.chroma < 1e-5)
        result.hue = 0.0;
    return result;
}

// The steps of CSS Color 4's "CSS gamut map" with sRGB as the destination.
OkLch::Mapped OkLch::mapped() const
{
    constexpr double justNoticeable = 0.02;
    constexpr double epsilon = 0.0001;
    // Black and white are the colours themselves only without chroma.
    if (lightness >= 1.0)
        return { QColor(Qt::white), chroma <= 0.0 };
    if (lightness <= 0.0)
        return { QColor(Qt::black), chroma <= 0.0 };

    const double hueRadians = hue / degreesPerRadian;
    const double cosine = std::cos(hueRadians);
    const double sine = std::sin(hueRadians);
    const auto labAt = [this, cosine, sine](double c) -> Vector {
        return { lightness, c * cosine, c * sine };
    };

    Vector current = labAt(chroma);
    const Vector origin = linearOfLab(current);
    if (isInGamut(origin))
        return { colourOfLinear(origin), true };

    Vector clip = clipped(origin);
    if (distance(labOfLinear(clip), current) < justNoticeable)
        return { colourOfLinear(clip), false };

    double least = 0.0;
    double most = chroma;
    bool leastInGamut = true;
    while (most - least > epsilon) {
        const double c = (least + most) / 2.0;
        current = labAt(c);
        const Vector linear = linearOfLab(current);
        if (leastInGamut && isInGamut(linear)) {
            least = c;
            continue;
        }
        clip = clipped(linear);
        const double difference = distance(labOfLinear(clip), current);
        if (difference < justNoticeable) {
            if (justNoticeable - difference < epsilon)
                return { colourOfLinear(clip), false };
            leastInGamut = false;
            least = c;
        } else {
            most = c;
        }
    }
    return { colourOfLinear(clip), false };
}
