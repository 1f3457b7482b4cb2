#include "colour/oklchstripmapper.h"

#include "colour/linearsrgb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using Vector = LinearSrgb::Vector;

constexpr double justNoticeable = 0.02;
constexpr double epsilon = 0.0001;
} // namespace

struct OkLchStripMapper::Hue
{
    Hue(double lightness, double hue)
        : lightness(lightness)
        , direction(hue)
    {
    }

    Vector linearAt(double chroma) const { return direction.linearAt(lightness, chroma); }

    double lightness;
    LinearSrgb::Direction direction;
};

namespace {
constexpr double windowLow = (justNoticeable - epsilon) * (justNoticeable - epsilon);
constexpr double windowHigh = justNoticeable * justNoticeable;

// A step from one lightness and hue to the next, the hue the short way round.
struct Step
{
    double lightness;
    double hue;
};

Step stepBetween(double lightness, double hue, double fromLightness, double fromHue)
{
    double hueStep = hue - fromHue;
    if (hueStep > 180.0)
        hueStep -= 360.0;
    else if (hueStep < -180.0)
        hueStep += 360.0;
    return { lightness - fromLightness, hueStep };
}

constexpr int lightnessSteps = 100;
constexpr int hueSteps = 360;
} // namespace

OkLchStripMapper::OkLchStripMapper() = default;
OkLchStripMapper::~OkLchStripMapper() = default;

OkLchStripMapper::Row OkLchStripMapper::map(const OkLch &coordinates)
{
    const double lightness = coordinates.lightness;
    const double chroma = coordinates.chroma;
    // The first steps of OkLch::mapped(), computed the same way.
    if (lightness >= 1.0)
        return { qRgb(255, 255, 255), chroma <= 0.0 };
    if (lightness <= 0.0)
        return { qRgb(0, 0, 0), chroma <= 0.0 };
    const Hue hue(lightness, coordinates.hue);
    const Vector origin = hue.linearAt(chroma);
    if (LinearSrgb::isInGamut(origin))
        return { LinearSrgb::rgbOf(origin), true };

    if (lightness != m_lightness || coordinates.hue != m_hue)
        startSearching(coordinates);
    // Clipped within the difference, the colour is the clipped one.
    Side side = knownSide(chroma);
    if (side == Side::Unknown || (side == Side::Beyond && !m_expected)) {
        const double distance = LinearSrgb::distanceSquared(LinearSrgb::clipped(origin), lightness,
                                                            chroma, hue.direction);
        side = sideOfDistance(chroma, distance);
        // Without a range to expect, it is expected where the distance would reach the
        // difference if it fell from here as fast as it grew at the last distances taken.
        if (side == Side::Beyond && !m_expected)
            learnDistance(chroma, std::sqrt(distance));
    }
    QRgb colour;
    if (side != Side::Beyond)
        colour = LinearSrgb::rgbOf(LinearSrgb::clipped(origin));
    else
        colour = search(hue, chroma);
    keepKnown();
    return { colour, false };
}

// The table's entry of a lightness and hue on the sliders' steps (whole per cent, whole degrees),
// or none.
OkLchStripMapper::Known *OkLchStripMapper::knownFor(double lightness, double hue)
{
    const int lightnessStep = int(std::lround(lightness * lightnessSteps));
    const int hueStep = int(hue);
    if (lightnessStep <= 0 || lightnessStep >= lightnessSteps
        || lightness != lightnessStep * (1.0 / lightnessSteps) || hueStep < 0 || hueStep >= hueSteps
        || hue != hueStep)
        return nullptr;
    std::unique_ptr<Known[]> &block = m_table[size_t(lightnessStep)];
    if (!block)
        block = std::make_unique<Known[]>(hueSteps);
    return &block[size_t(hueStep)];
}

// What is known of a new lightness and hue: what its entry in the table holds, or else nothing
// but that a grey lies inside sRGB. The range is expected between what is known inside and
// what is not; without that, where the last two searches' ranges lead when this colour continues
// their run by the same step, or at the last one's when it lies next to it.
void OkLchStripMapper::startSearching(const OkLch &coordinates)
{
    m_lightness = coordinates.lightness;
    m_hue = coordinates.hue;
    m_entry = knownFor(m_lightness, m_hue);
    const Known known = m_entry ? *m_entry : Known {};
    m_below = known.below;
    m_beyond = known.beyond;
    m_insideLow = known.insideLow;
    m_insideHigh = known.insideHigh;
    m_probed = -1.0;
    m_expected = false;
    if (m_insideLow <= m_insideHigh) {
        m_lowEdge = (m_below + m_insideLow) / 2.0;
        m_highEdge = std::isinf(m_beyond) ? m_insideHigh : (m_insideHigh + m_beyond) / 2.0;
        m_expected = true;
        return;
    }

    const Range &last = m_ranges[0];
    const Range &before = m_ranges[1];
    if (last.centre < 0.0)
        return;
    const Step step = stepBetween(m_lightness, m_hue, last.lightness, last.hue);
    double centre = -1.0;
    if (before.centre >= 0.0) {
        const Step previous = stepBetween(last.lightness, last.hue, before.lightness, before.hue);
        if (std::abs(step.lightness - previous.lightness) < 1e-9
            && std::abs(step.hue - previous.hue) < 1e-9)
            centre = 2.0 * last.centre - before.centre;
    }
    if (centre < 0.0 && std::abs(step.lightness) <= 0.02 && std::abs(step.hue) <= 3.0)
        centre = last.centre;
    if (centre < 0.0)
        return;
    m_lowEdge = centre - m_width / 2.0;
    m_highEdge = centre + m_width / 2.0;
    m_expected = true;
}

void OkLchStripMapper::keepKnown()
{
    if (m_entry)
        *m_entry = { m_below, m_insideLow, m_insideHigh, m_beyond };
}

// A distance (not squared: it grows about linearly with the chroma beyond the edge of sRGB) taken
// outside sRGB: with the one before at this lightness and hue it tells how fast the distance
// grows, and from there where the range begins and ends.
void OkLchStripMapper::learnDistance(double chroma, double distance)
{
    if (m_probed >= 0.0 && chroma != m_probed) {
        const double slope = (distance - m_probedDistance) / (chroma - m_probed);
        if (slope > 0.0)
            m_slope = slope;
    }
    m_probed = chroma;
    m_probedDistance = distance;
    if (m_slope <= 0.0)
        m_slope = distance / chroma;
    m_lowEdge = chroma + (justNoticeable - epsilon - distance) / m_slope;
    m_highEdge = chroma + (justNoticeable - distance) / m_slope;
    m_expected = true;
}

// The side of a chroma, from its distance as OkLch::mapped() computes it.
OkLchStripMapper::Side OkLchStripMapper::probe(const Hue &hue, double chroma)
{
    const Vector linear = hue.linearAt(chroma);
    double distance = 0.0;
    if (!LinearSrgb::isInGamut(linear)) {
        distance = LinearSrgb::distanceSquared(LinearSrgb::clipped(linear), hue.lightness, chroma,
                                               hue.direction);
        learnDistance(chroma, std::sqrt(distance));
    }
    return sideOfDistance(chroma, distance);
}

// The side of a chroma whose clipped colour lies at this squared distance, which also tells the
// side of the chromas beyond or below it.
OkLchStripMapper::Side OkLchStripMapper::sideOfDistance(double chroma, double distance)
{
    if (distance <= windowLow) {
        m_below = std::max(m_below, chroma);
        return Side::Below;
    }
    if (distance < windowHigh) {
        m_insideLow = std::min(m_insideLow, chroma);
        m_insideHigh = std::max(m_insideHigh, chroma);
        return Side::Inside;
    }
    m_beyond = std::min(m_beyond, chroma);
    return Side::Beyond;
}

// The side of a chroma as far as the distances taken tell it, as the distance grows with the
// chroma.
OkLchStripMapper::Side OkLchStripMapper::knownSide(double chroma) const
{
    if (chroma <= m_below)
        return Side::Below;
    if (chroma >= m_beyond)
        return Side::Beyond;
    if (chroma >= m_insideLow && chroma <= m_insideHigh)
        return Side::Inside;
    return Side::Unknown;
}

// CSS Color 4's binary search, followed down with the sides not known yet guessed from the
// expected range. Of the guesses, those that matter are then checked: the halving it ended at must
// lie inside the range and the two ends of the interval it halved outside (below and beyond); the
// halvings further out follow from those. When a check fails, the distances it took have moved
// the expected range, and the search is followed down again.
QRgb OkLchStripMapper::search(const Hue &hue, double chroma)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The expected range within what is known, so that a guess never goes against it.
        const double lowEdge = std::clamp(m_lowEdge, m_below, std::min(m_insideLow, m_beyond));
        const double highEdge = std::clamp(m_highEdge, std::max(m_insideHigh, lowEdge), m_beyond);
        double least = 0.0;
        double most = chroma;
        double end = -1.0;
        while (most - least > epsilon) {
            const double c = (least + most) / 2.0;
            if (c <= lowEdge) {
                least = c;
            } else if (c >= highEdge) {
                most = c;
            } else {
                end = c;
                break;
            }
        }
        // The search would end when its interval gets too short: rare, and left to the search
        // itself.
        if (end < 0.0)
            break;
        const bool endKnown = end >= m_insideLow && end <= m_insideHigh;
        if ((endKnown || probe(hue, end) == Side::Inside)
            && (least <= m_below || probe(hue, least) == Side::Below)
            && (most >= m_beyond || probe(hue, most) == Side::Beyond)) {
            rememberRange();
            return LinearSrgb::rgbOf(LinearSrgb::clipped(hue.linearAt(end)));
        }
    }
    const QRgb colour = bisect(hue, chroma);
    rememberRange();
    return colour;
}

// CSS Color 4's binary search as OkLch::mapped() runs it, each step decided from what is known
// where it can be.
QRgb OkLchStripMapper::bisect(const Hue &hue, double chroma)
{
    double least = 0.0;
    double most = chroma;
    bool leastInGamut = true;
    double clippedAt = chroma;
    while (most - least > epsilon) {
        const double c = (least + most) / 2.0;
        if (leastInGamut && LinearSrgb::isInGamut(hue.linearAt(c))) {
            least = c;
            continue;
        }
        clippedAt = c;
        Side side = knownSide(c);
        if (side == Side::Unknown)
            side = probe(hue, c);
        if (side == Side::Inside)
            break;
        if (side == Side::Below) {
            leastInGamut = false;
            least = c;
        } else {
            most = c;
        }
    }
    return LinearSrgb::rgbOf(LinearSrgb::clipped(hue.linearAt(clippedAt)));
}

void OkLchStripMapper::rememberRange()
{
    m_ranges[1] = m_ranges[0];
    m_ranges[0] = { (m_lowEdge + m_highEdge) / 2.0, m_lightness, m_hue };
    m_width = m_highEdge - m_lowEdge;
}
