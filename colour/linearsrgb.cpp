#include "colour/linearsrgb.h"

#include <cmath>

namespace {
constexpr double degreesPerRadian = 57.295779513082320876798;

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
} // namespace

LinearSrgb::Direction::Direction(double hue)
{
    double a = 0.0;
    double b = 0.0;
    unitVector(hue, &a, &b);
    for (int row = 0; row < 3; ++row)
        roots[row] = labToRoots[row][1] * a + labToRoots[row][2] * b;
    lab[0] = a;
    lab[1] = b;
}

QRgb LinearSrgb::rgbOf(const Vector &linear)
{
    const CodeEdges &table = codeEdges();
    return qRgb(codeOf(table, linear[0]), codeOf(table, linear[1]), codeOf(table, linear[2]));
}
