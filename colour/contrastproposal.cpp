#include "colour/contrastproposal.h"

#include "colour/contrast.h"
#include "colour/oklab.h"

#include <algorithm>
#include <array>
#include <limits>
#include <queue>
#include <vector>

// The search is exact. The colours that reach the target are those whose luminance is far enough
// above the other colour's ("lighter") or far enough below it ("darker"); luminance grows with
// each channel, so if a colour is lighter enough, so is every colour with no channel lower, and
// if it is darker enough, so is every colour with no channel higher. The search keeps boxes of the
// RGB cube, each for one side, shrunk to the smallest box that still holds every colour of that
// side in it, and takes them nearest first by a lower bound of their OKLab distance
// (OkLab::estimateBox). A box is split in two along the channel that spreads its colours
// furthest in OKLab until it is small enough to look at each colour; the search ends when the
// nearest remaining box cannot hold a colour nearer than the best found. Which colours reach the
// target is decided by Contrast::ratio itself, colour by colour, never by an inverse of its
// formula.

namespace {
using Channels = std::array<int, 3>; // red, green, blue

QColor colourOf(const Channels &channels)
{
    return QColor::fromRgb(channels[0], channels[1], channels[2]);
}

// Contrast::relativeLuminance() of the colour of these channels, the same sum of the same terms,
// without making the colour: the search asks it for many colours that it then drops.
double luminanceOf(const Channels &channels)
{
    return Contrast::redWeight * Contrast::linearChannel(channels[0])
        + Contrast::greenWeight * Contrast::linearChannel(channels[1])
        + Contrast::blueWeight * Contrast::linearChannel(channels[2]);
}

// ContrastProposal::codeNumber() of the colour of these channels.
quint32 codeOf(const Channels &channels)
{
    return quint32(channels[0]) << 16 | quint32(channels[1]) << 8 | quint32(channels[2]);
}

struct Box
{
    double bound;
    Channels low;
    Channels high;
    bool lighter;
    int widestChannel;
};

struct FartherFirst
{
    bool operator()(const Box &first, const Box &second) const
    {
        return first.bound > second.bound;
    }
};

// A box small enough to look at each of its colours: cheaper than bounding its halves.
constexpr int leafColours = 8;

class Search
{
public:
    Search(const QColor &current, const QColor &other, double target)
        : m_target(target)
        , m_otherLuminance(Contrast::relativeLuminance(other))
        , m_from(OkLab::fromColour(current))
    {
        // The luminances of the colours that reach the target, for the bounds only and so
        // widened by far more than the rounding of the ratio's formula: which colours reach it
        // is decided by the ratio itself.
        const double margin = 1e-9;
        m_lighterLuminance
            = { std::max(m_otherLuminance, target * (m_otherLuminance + 0.05) - 0.05) - margin,
                1.0 + margin };
        m_darkerLuminance = { -margin, (m_otherLuminance + 0.05) / target - 0.05 + margin };
    }

    // Contrast::ratio(colour, other) from the other colour's luminance, worked out once.
    void consider(const Channels &channels)
    {
        if (Contrast::ratioOfLuminances(luminanceOf(channels), m_otherLuminance) < m_target)
            return;
        const double distance
            = OkLab::distanceSquared(m_from, OkLab::fromColour(colourOf(channels)));
        const quint32 code = codeOf(channels);
        if (distance < m_bestDistance || (distance == m_bestDistance && code < m_bestCode)) {
            m_bestDistance = distance;
            m_bestCode = code;
            m_best = channels;
        }
    }

    void searchGreys()
    {
        for (int v = 0; v < 256; ++v)
            consider({ v, v, v });
    }

    void searchAll()
    {
        for (const bool lighter : { true, false }) {
            Box whole { 0.0, { 0, 0, 0 }, { 255, 255, 255 }, lighter, 0 };
            if (shrink(whole, noAxis))
                offer(whole);
        }
        while (!m_boxes.empty() && m_boxes.top().bound <= m_bestDistance) {
            const Box box = m_boxes.top();
            m_boxes.pop();
            int colours = 1;
            for (int i = 0; i < 3; ++i)
                colours *= box.high[size_t(i)] - box.low[size_t(i)] + 1;
            if (colours <= leafColours) {
                lookAtEach(box);
                continue;
            }
            const size_t axis = size_t(box.widestChannel);
            const int middle = (box.low[axis] + box.high[axis]) / 2;
            Box lowerHalf = box;
            lowerHalf.high[axis] = middle;
            Box upperHalf = box;
            upperHalf.low[axis] = middle + 1;
            // A lighter box is shrunk from its highest corner, so the half that keeps that corner
            // is shrunk already; the other half may shrink along the other two channels. The
            // same for a darker box and its lowest corner.
            Box &kept = box.lighter ? upperHalf : lowerHalf;
            Box &cut = box.lighter ? lowerHalf : upperHalf;
            offer(kept);
            if (shrink(cut, axis))
                offer(cut);
        }
    }

    std::optional<QColor> best() const
    {
        if (m_bestCode == noCode)
            return std::nullopt;
        return colourOf(m_best);
    }

private:
    static constexpr quint32 noCode = std::numeric_limits<quint32>::max();

    // Contrast::ratio(colour, other) >= target, on one side of the other colour's luminance.
    bool isLighterEnough(const Channels &channels) const
    {
        const double luminance = luminanceOf(channels);
        return luminance >= m_otherLuminance
            && Contrast::ratioOfLuminances(luminance, m_otherLuminance) >= m_target;
    }
    bool isDarkerEnough(const Channels &channels) const
    {
        const double luminance = luminanceOf(channels);
        return luminance < m_otherLuminance
            && Contrast::ratioOfLuminances(luminance, m_otherLuminance) >= m_target;
    }

    static constexpr size_t noAxis = 3;

    // Shrinks the box to the colours of its side that it holds, along every channel but `kept`;
    // false when it holds none.
    bool shrink(Box &box, size_t kept) const
    {
        if (box.lighter) {
            // Every lighter-enough colour of the box has each channel at least the least value
            // that is lighter enough with the other two channels at the box's highest.
            if (!isLighterEnough(box.high))
                return false;
            for (size_t axis = 0; axis < 3; ++axis) {
                if (axis == kept)
                    continue;
                Channels probe = box.high;
                int low = box.low[axis];
                int high = box.high[axis];
                while (low < high) {
                    probe[axis] = (low + high) / 2;
                    if (isLighterEnough(probe))
                        high = probe[axis];
                    else
                        low = probe[axis] + 1;
                }
                box.low[axis] = low;
            }
        } else {
            if (!isDarkerEnough(box.low))
                return false;
            for (size_t axis = 0; axis < 3; ++axis) {
                if (axis == kept)
                    continue;
                Channels probe = box.low;
                int low = box.low[axis];
                int high = box.high[axis];
                while (low < high) {
                    probe[axis] = (low + high + 1) / 2;
                    if (isDarkerEnough(probe))
                        low = probe[axis];
                    else
                        high = probe[axis] - 1;
                }
                box.high[axis] = high;
            }
        }
        return true;
    }

    // Queues a shrunk box unless it cannot hold a colour nearer than the best found.
    void offer(Box box)
    {
        const OkLab::BoxEstimate estimate
            = OkLab::estimateBox(m_from, colourOf(box.low), colourOf(box.high),
                                 box.lighter ? m_lighterLuminance : m_darkerLuminance);
        box.bound = estimate.distanceSquaredBound;
        box.widestChannel = estimate.widestChannel;
        if (box.bound <= m_bestDistance)
            m_boxes.push(box);
    }

    void lookAtEach(const Box &box)
    {
        Channels channels {};
        for (channels[0] = box.low[0]; channels[0] <= box.high[0]; ++channels[0]) {
            for (channels[1] = box.low[1]; channels[1] <= box.high[1]; ++channels[1]) {
                for (channels[2] = box.low[2]; channels[2] <= box.high[2]; ++channels[2])
                    consider(channels);
            }
        }
    }

    double m_target;
    double m_otherLuminance;
    OkLab m_from;
    OkLab::LuminanceRange m_lighterLuminance {};
    OkLab::LuminanceRange m_darkerLuminance {};
    double m_bestDistance = std::numeric_limits<double>::infinity();
    quint32 m_bestCode = noCode;
    Channels m_best {};
    std::priority_queue<Box, std::vector<Box>, FartherFirst> m_boxes;
};
} // namespace

std::optional<QColor> ContrastProposal::nearest(const QColor &current, const QColor &other,
                                                double target)
{
    const QRgb rgb = current.rgb();
    if (Contrast::ratio(current, other) >= target)
        return QColor::fromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    Search search(current, other, target);
    if (qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb))
        search.searchGreys();
    else
        search.searchAll();
    return search.best();
}
