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
constexpr const auto &linearToCones = OkLab::linearToCones;
constexpr const auto &rootsToLab = OkLab::rootsToLab;

// The point (a, b) at the angle hue (degrees) on the unit circle. The sliders' hues are whole
// degrees, whose cosines and sines come from a table computed the same way.
void unitVector(double hue, double *a, double *b)
{
    struct Table
    {
        double cosine[360];
        double sine[360];
    };
    static const Table table = [] {
        Table result {};
        for (int degree = 0; degree < 360; ++degree) {
            result.cosine[degree] = std::cos(degree / degreesPerRadian);
            result.sine[degree] = std::sin(degree / degreesPerRadian);
        }
        return result;
    }();
    const int degree = int(hue);
    if (degree >= 0 && degree < 360 && double(degree) == hue) {
        *a = table.cosine[degree];
        *b = table.sine[degree];
        return;
    }
    *a = std::cos(hue / degreesPerRadian);
    *b = std::sin(hue / degreesPerRadian);
}

// The linear light of the OKLab colour (lightness, chroma * direction): the cube roots of its cone
// responses are lightness plus chroma times a direction of the hue, so the chroma search only
// scales that direction.
struct HueDirection
{
    explicit HueDirection(double hue)
    {
        double a = 0.0;
        double b = 0.0;
        unitVector(hue, &a, &b);
        for (int row = 0; row < 3; ++row)
            roots[row] = labToRoots[row][1] * a + labToRoots[row][2] * b;
        lab[0] = a;
        lab[1] = b;
    }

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

// The squared distance in OKLab between linear light within 0 ... 1 and the colour
// (lightness, chroma, hue); the cone responses of such light are never negative.
double distanceSquaredTo(const Vector &linear, double lightness, double chroma,
                         const HueDirection &hue)
{
    double roots[3];
    for (int row = 0; row < 3; ++row) {
        roots[row]
            = OkLab::cubeRoot(linearToCones[row][0] * linear[0] + linearToCones[row][1] * linear[1]
                              + linearToCones[row][2] * linear[2]);
    }
    double sum = 0.0;
    const double target[3] = { lightness, chroma * hue.lab[0], chroma * hue.lab[1] };
    for (int row = 0; row < 3; ++row) {
        const double d = rootsToLab[row][0] * roots[0] + rootsToLab[row][1] * roots[1]
            + rootsToLab[row][2] * roots[2] - target[row];
        sum += d * d;
    }
    return sum;
}

bool isInGamut(const Vector &linear)
{
    return linear[0] >= 0.0 && linear[0] <= 1.0 && linear[1] >= 0.0 && linear[1] <= 1.0
        && linear[2] >= 0.0 && linear[2] <= 1.0;
}

// Clipping the sRGB channels to 0 ... 1 clips linear light to the same range, as the transfer
// curve keeps 0 and 1.
Vector clipped(const Vector &linear)
{
    return { std::clamp(linear[0], 0.0, 1.0), std::clamp(linear[1], 0.0, 1.0),
             std::clamp(linear[2], 0.0, 1.0) };
}

// The 8-bit code of a linear channel (0 ... 1): the sRGB value times 255, rounded. Read from the
// linear light at which each code ends instead of a power: a bucket of the linear range gives
// the first code it can hold, and the edges after it tell the rest.
struct CodeEdges
{
    static constexpr int bucketCount = 4096;
    // edges[k]: the linear light of the sRGB value (k + 0.5) / 255, where code k + 1 begins.
    double edges[255];
    // firstCode[i]: the code of the linear light i / bucketCount.
    quint8 firstCode[bucketCount + 1];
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
        int code = 0;
        for (int i = 0; i <= CodeEdges::bucketCount; ++i) {
            const double linear = double(i) / CodeEdges::bucketCount;
            while (code < 255 && result.edges[code] <= linear)
                ++code;
            result.firstCode[i] = quint8(code);
        }
        return result;
    }();
    return table;
}

int codeOf(const CodeEdges &table, double linear)
{
    int code = table.firstCode[int(linear * CodeEdges::bucketCount)];
    while (code < 255 && table.edges[code] <= linear)
        ++code;
    return code;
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

    const HueDirection direction(hue);
    const Vector origin = direction.linearAt(lightness, chroma);
    if (isInGamut(origin))
        return { colourOfLinear(origin), true };

    Vector clip = clipped(origin);
    if (distanceSquaredTo(clip, lightness, chroma, direction) < justNoticeable * justNoticeable)
        return { colourOfLinear(clip), false };

    double least = 0.0;
    double most = chroma;
    bool leastInGamut = true;
    while (most - least > epsilon) {
        const double c = (least + most) / 2.0;
        const Vector linear = direction.linearAt(lightness, c);
        if (leastInGamut && isInGamut(linear)) {
            least = c;
            continue;
        }
        // Compared as squares, without a root: E < JND, and JND - E < epsilon as E > JND -
        // epsilon.
        clip = clipped(linear);
        const double difference = distanceSquaredTo(clip, lightness, c, direction);
        if (difference < justNoticeable * justNoticeable) {
            if (difference > (justNoticeable - epsilon) * (justNoticeable - epsilon))
                return { colourOfLinear(clip), false };
            leastInGamut = false;
            least = c;
        } else {
            most = c;
        }
    }
    return { colourOfLinear(clip), false };
}
