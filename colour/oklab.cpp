#include "colour/oklab.h"

#include "colour/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
using Vector = std::array<double, 3>;

constexpr const auto &m1 = OkLab::linearToCones;
constexpr const auto &m2 = OkLab::rootsToLab;

// Each channel's share of the three cone responses, per 8-bit value. A response is the sum of
// the three shares of its colour; every share grows with its channel value, so over a box of
// colours a response is least at the box's lowest corner and greatest at its highest. Plain
// arrays: an exhaustive search calls coneResponses() for every colour, in debug builds too.
struct ConeShares
{
    double red[256][3];
    double green[256][3];
    double blue[256][3];
};

const ConeShares &coneShares()
{
    static const ConeShares shares = [] {
        ConeShares result {};
        for (int v = 0; v < 256; ++v) {
            const double linear = Contrast::linearChannel(v);
            for (int row = 0; row < 3; ++row) {
                result.red[v][row] = m1[row][0] * linear;
                result.green[v][row] = m1[row][1] * linear;
                result.blue[v][row] = m1[row][2] * linear;
            }
        }
        return result;
    }();
    return shares;
}

Vector coneResponses(const ConeShares &shares, QRgb colour)
{
    const double *r = shares.red[qRed(colour)];
    const double *g = shares.green[qGreen(colour)];
    const double *b = shares.blue[qBlue(colour)];
    return { r[0] + g[0] + b[0], r[1] + g[1] + b[1], r[2] + g[2] + b[2] };
}

Vector labOfRoots(double l, double m, double s)
{
    return { m2[0][0] * l + m2[0][1] * m + m2[0][2] * s, m2[1][0] * l + m2[1][1] * m + m2[1][2] * s,
             m2[2][0] * l + m2[2][1] * m + m2[2][2] * s };
}

// How far a coordinate range computed for a box may miss the box's colours through rounding and
// OkLab::cubeRoot(): far more than those errors (about 1e-13 here), far less than the distance
// between any two colours (above 1e-4).
constexpr double slack = 1e-9;

// A range [low, high] of one coordinate.
struct Range
{
    double low;
    double high;
};

double squaredGap(double value, const Range &range)
{
    const double gap = value < range.low ? range.low - value
        : value > range.high             ? value - range.high
                                         : 0.0;
    return gap * gap;
}

// Each coordinate's range over the box of cube roots between the box's corners: a positive weight
// takes its least value at the least root, a negative one at the greatest. Loose where the
// weights have mixed signs (a, b), since the roots of a box's colours rise together.
std::array<Range, 3> rangesOverRootBox(const Vector &rootLeast, const Vector &rootGreatest)
{
    std::array<Range, 3> ranges {};
    for (size_t row = 0; row < 3; ++row) {
        Range &range = ranges[row];
        range = { 0.0, 0.0 };
        for (size_t i = 0; i < 3; ++i) {
            const double weight = m2[row][i];
            range.low += weight * (weight >= 0.0 ? rootLeast[i] : rootGreatest[i]);
            range.high += weight * (weight >= 0.0 ? rootGreatest[i] : rootLeast[i]);
        }
    }
    return ranges;
}

// A fractional knapsack over the three channels: the greatest sum of c_j u_j over u_j in
// [0, extent_j] with the sum of y_j u_j (each y_j positive) between `least` and `most`; minus
// infinity when no u reaches `least`. As a function of the sum s of y_j u_j, the greatest value
// is concave, made by filling the channels in falling order of c_j / y_j; it rises while c_j is
// positive, so the best s is where those are full, moved into [least, most].
double greatestSum(const double c[3], const double y[3], const double extent[3], double least,
                   double most)
{
    size_t order[3] = { 0, 1, 2 };
    std::sort(order, order + 3, [&](size_t i, size_t j) { return c[i] * y[j] > c[j] * y[i]; });
    double peak = 0.0;
    double whole = 0.0;
    for (size_t j = 0; j < 3; ++j) {
        whole += y[j] * extent[j];
        if (c[j] > 0.0)
            peak += y[j] * extent[j];
    }
    if (least > whole)
        return -std::numeric_limits<double>::infinity();
    double amount = std::min(std::max(peak, least), most);
    double total = 0.0;
    for (const size_t j : order) {
        if (amount <= 0.0)
            break;
        const double u = std::min(extent[j], amount / y[j]);
        total += c[j] * u;
        amount -= y[j] * u;
    }
    return total;
}

// Each coordinate's range by the mean value theorem from the box's highest corner. For a colour
// x of the box and a response t_i(x) between the corners' t_i(low) and t_i(high),
//     cbrt(t_i(x)) - cbrt(t_i(high)) = q_i (t_i(x) - t_i(high))
// with the secant slope q_i between the slope at high and the slope of the chord from low to
// high (the cube root is concave), and t(x) - t(high) = M1 (v(x) - v(high)) for the linear
// channel values v, each v_j(x) - v_j(high) between -w_j (w_j the box's linear extent) and 0. So
//     lab(x) - lab(high) = sum over j of C_j (v_j(x) - v_j(high)),
//     C_j = M2 diag(q) M1 column j,
// which keeps the cancellation between the rising roots that rangesOverRootBox() loses; tight
// for small boxes, where the slopes q_i hardly vary. Luminance is linear in v, so the least and
// the greatest coordinate of the colours within a luminance range are fractional knapsacks over
// the three channels.
//
// The channel whose change moves the box's colours furthest is `widestChannel`, by the length
// of w_j C_j (at the steepest slopes).
struct CornerRanges
{
    std::array<Range, 3> ranges;
    int widestChannel;
};

CornerRanges rangesFromHighestCorner(const Vector &least, const Vector &greatest,
                                     const Vector &rootLeast, const Vector &rootGreatest,
                                     const Vector &linearExtent, double highestLuminance,
                                     const OkLab::LuminanceRange &luminance)
{
    Range slope[3];
    for (size_t i = 0; i < 3; ++i) {
        const double atHigh = 1.0 / (3.0 * rootGreatest[i] * rootGreatest[i]);
        const double span = greatest[i] - least[i];
        const double chord = span > 0.0 ? (rootGreatest[i] - rootLeast[i]) / span : atHigh;
        slope[i] = { std::min(atHigh, chord), std::max(atHigh, chord) };
    }
    const Vector labHigh = labOfRoots(rootGreatest[0], rootGreatest[1], rootGreatest[2]);
    CornerRanges result {};
    double spread[3] = { 0.0, 0.0, 0.0 };
    // u_j = v_j(high) - v_j(x) in [0, w_j]; the luminance of x is the highest corner's less the
    // sum of y_j u_j.
    const double y[3] = { Contrast::redWeight, Contrast::greenWeight, Contrast::blueWeight };
    const double *extent = linearExtent.data();
    const double leastDrop = highestLuminance - luminance.most;
    const double mostDrop = highestLuminance - luminance.least;
    for (size_t row = 0; row < 3; ++row) {
        // coordinate = labHigh - sum of C_j u_j, each C_j within [gentlest_j, steepest_j].
        double steepest[3];
        double negatedGentlest[3];
        for (size_t j = 0; j < 3; ++j) {
            Range weight { 0.0, 0.0 };
            for (size_t i = 0; i < 3; ++i) {
                const double product = m2[row][i] * m1[i][j];
                weight.low += product * (product >= 0.0 ? slope[i].low : slope[i].high);
                weight.high += product * (product >= 0.0 ? slope[i].high : slope[i].low);
            }
            steepest[j] = weight.high;
            negatedGentlest[j] = -weight.low;
            const double move = extent[j] * std::max(std::fabs(weight.low), std::fabs(weight.high));
            spread[j] += move * move;
        }
        if (row == 0) {
            // The luminance limit matters for lightness, which rises with every channel as
            // luminance does; a and b hardly gain from it.
            result.ranges[row]
                = { labHigh[row] - greatestSum(steepest, y, extent, leastDrop, mostDrop),
                    labHigh[row] + greatestSum(negatedGentlest, y, extent, leastDrop, mostDrop) };
        } else {
            Range &range = result.ranges[row];
            range = { labHigh[row], labHigh[row] };
            for (size_t j = 0; j < 3; ++j) {
                range.low -= extent[j] * std::max(steepest[j], 0.0);
                range.high += extent[j] * std::max(negatedGentlest[j], 0.0);
            }
        }
    }
    result.widestChannel = 0;
    for (int j = 1; j < 3; ++j) {
        if (spread[j] > spread[result.widestChannel])
            result.widestChannel = j;
    }
    return result;
}
} // namespace

OkLab OkLab::fromColour(const QColor &colour)
{
    const Vector response = coneResponses(coneShares(), colour.rgb());
    const double *t = response.data();
    const Vector lab = labOfRoots(std::cbrt(t[0]), std::cbrt(t[1]), std::cbrt(t[2]));
    const double *coordinates = lab.data();
    OkLab result;
    result.lightness = coordinates[0];
    result.a = coordinates[1];
    result.b = coordinates[2];
    return result;
}

double OkLab::distanceSquared(const OkLab &first, const OkLab &second)
{
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return dl * dl + da * da + db * db;
}

OkLab::BoxEstimate OkLab::estimateBox(const OkLab &from, const QColor &lowColour,
                                      const QColor &highColour, LuminanceRange luminance)
{
    const QRgb low = lowColour.rgb();
    const QRgb high = highColour.rgb();
    const ConeShares &shares = coneShares();
    const Vector least = coneResponses(shares, low);
    const Vector greatest = coneResponses(shares, high);
    const Vector rootLeast = { cubeRoot(least[0]), cubeRoot(least[1]), cubeRoot(least[2]) };
    const Vector rootGreatest
        = { cubeRoot(greatest[0]), cubeRoot(greatest[1]), cubeRoot(greatest[2]) };

    BoxEstimate estimate {};
    std::array<Range, 3> ranges = rangesOverRootBox(rootLeast, rootGreatest);
    const int extents[3]
        = { qRed(high) - qRed(low), qGreen(high) - qGreen(low), qBlue(high) - qBlue(low) };
    if (greatest[0] > 0.0 && greatest[1] > 0.0 && greatest[2] > 0.0) {
        const Vector linearExtent = {
            Contrast::linearChannel(qRed(high)) - Contrast::linearChannel(qRed(low)),
            Contrast::linearChannel(qGreen(high)) - Contrast::linearChannel(qGreen(low)),
            Contrast::linearChannel(qBlue(high)) - Contrast::linearChannel(qBlue(low)),
        };
        const CornerRanges fromCorner
            = rangesFromHighestCorner(least, greatest, rootLeast, rootGreatest, linearExtent,
                                      Contrast::relativeLuminance(highColour), luminance);
        // Both hold every colour of the box, so their intersection does too.
        for (size_t row = 0; row < 3; ++row) {
            ranges[row].low = std::max(ranges[row].low, fromCorner.ranges[row].low);
            ranges[row].high = std::min(ranges[row].high, fromCorner.ranges[row].high);
        }
        estimate.widestChannel = fromCorner.widestChannel;
    } else {
        // Only black: nothing to split.
        estimate.widestChannel = 0;
    }
    if (extents[estimate.widestChannel] == 0) {
        // Rounding may rate a channel without extent (a spread of 0) over one with a tiny one.
        for (int j = 0; j < 3; ++j) {
            if (extents[j] > extents[estimate.widestChannel])
                estimate.widestChannel = j;
        }
    }
    const double target[3] = { from.lightness, from.a, from.b };
    estimate.distanceSquaredBound = 0.0;
    if (ranges[0].low > ranges[0].high + slack) {
        // No colour of the box has its luminance within the limits.
        estimate.distanceSquaredBound = std::numeric_limits<double>::infinity();
        return estimate;
    }
    for (size_t row = 0; row < 3; ++row) {
        estimate.distanceSquaredBound
            += squaredGap(target[row], { ranges[row].low - slack, ranges[row].high + slack });
    }
    return estimate;
}
