#include "colour/contrastproposal.h"

#include "colour/contrast.h"
#include "colour/oklab.h"

#include <algorithm>
#include <array>
#include <limits>
#include <queue>
#include <vector>

// The search is exact. The colours that reach the target against one other colour are those
// whose luminance is far enough above the other colour's ("lighter") or far enough below it
// ("darker"); luminance grows with each channel, so if a colour is lighter enough, so is every
// colour with no channel lower, and if it is darker enough, so is every colour with no channel
// higher. Against several others, a colour that reaches the target is lighter enough than the
// darkest few of them and darker enough than the rest. The search keeps boxes of the RGB cube,
// each for one such split, shrunk to the smallest box that still holds every colour of that split
// in it, and takes them nearest first by a lower bound of their OKLab distance
// (OkLab::estimateBox; for several colours to be near, the bound at their centre). A box is
// split in two along the channel that spreads its colours furthest in OKLab until it is small
// enough to look at each colour; the search ends when the nearest remaining box cannot hold a
// colour nearer than the best found. Under a simulation a box is dropped when the luminances its
// colours can have as seen all miss the target. Which colours reach the target is decided by
// Contrast::ratio itself, colour by colour, never by an inverse of its formula.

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
    // The colours of the box that count: lighter enough than the `lighterThan` darkest others
    // and darker enough than the rest.
    int lighterThan;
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

// The luminances far enough from `other` for `target`, for the bounds only and so widened by far
// more than the rounding of the ratio's formula: which colours reach it is decided by the ratio
// itself.
constexpr double luminanceMargin = 1e-9;
double leastLighter(double other, double target)
{
    return std::max(other, target * (other + 0.05) - 0.05) - luminanceMargin;
}
double mostDarker(double other, double target)
{
    return (other + 0.05) / target - 0.05 + luminanceMargin;
}

class Search
{
public:
    Search(const std::vector<QColor> &froms, const std::vector<QColor> &others, double target,
           const ColourVision &vision)
        : m_target(target)
        , m_vision(vision)
        , m_simulated(!vision.isNormal())
    {
        for (const QColor &other : others) {
            m_others.push_back(Contrast::relativeLuminance(other));
            if (m_simulated)
                m_seenOthers.push_back(Contrast::relativeLuminance(vision.simulate(other)));
        }
        // The search splits the colours by the others they are lighter than, the darkest first.
        std::sort(m_others.begin(), m_others.end());
        for (const QColor &from : froms)
            m_froms.push_back(OkLab::fromColour(from));
        // The sum of squared distances to the froms is their count times the squared distance
        // to their centre, plus their own spread around it.
        for (const OkLab &from : m_froms) {
            m_centre.lightness += from.lightness / double(m_froms.size());
            m_centre.a += from.a / double(m_froms.size());
            m_centre.b += from.b / double(m_froms.size());
        }
        for (const OkLab &from : m_froms)
            m_spread += OkLab::distanceSquared(from, m_centre);
    }

    void searchGreys()
    {
        for (int v = 0; v < 256; ++v)
            consider({ v, v, v });
    }

    void searchAll()
    {
        const int count = int(m_others.size());
        for (int lighterThan = 0; lighterThan <= count; ++lighterThan) {
            Box whole { 0.0, { 0, 0, 0 }, { 255, 255, 255 }, lighterThan, 0 };
            if (shrinkLows(whole, noAxis) && shrinkHighs(whole, noAxis))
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
            // The lowest channels follow from the highest corner, the highest channels from the
            // lowest corner: each half needs shrinking only from the corner it moved.
            if (shrinkLows(lowerHalf, axis))
                offer(lowerHalf);
            if (shrinkHighs(upperHalf, axis))
                offer(upperHalf);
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
    static constexpr size_t noAxis = 3;

    // Contrast::ratio(colour, other) >= target and colour lighter than other, for the
    // `lighterThan` darkest others: true for every colour with no channel lower, too.
    bool isLighterEnough(const Channels &channels, int lighterThan) const
    {
        const double luminance = luminanceOf(channels);
        for (size_t i = 0; i < size_t(lighterThan); ++i) {
            if (luminance < m_others[i]
                || Contrast::ratioOfLuminances(luminance, m_others[i]) < m_target)
                return false;
        }
        return true;
    }
    // The same, darker than the others from `lighterThan` on: true for every colour with no
    // channel higher, too.
    bool isDarkerEnough(const Channels &channels, int lighterThan) const
    {
        const double luminance = luminanceOf(channels);
        for (size_t i = size_t(lighterThan); i < m_others.size(); ++i) {
            if (luminance >= m_others[i]
                || Contrast::ratioOfLuminances(luminance, m_others[i]) < m_target)
                return false;
        }
        return true;
    }

    // Raises the box's lowest channels, but along `kept`, to the least values that its colours
    // that count can have: each has each channel at least the least value that is lighter enough
    // with the other two channels at the box's highest. False when it holds none of them.
    bool shrinkLows(Box &box, size_t kept) const
    {
        if (box.lighterThan == 0)
            return true;
        if (!isLighterEnough(box.high, box.lighterThan))
            return false;
        for (size_t axis = 0; axis < 3; ++axis) {
            if (axis == kept)
                continue;
            Channels probe = box.high;
            int low = box.low[axis];
            int high = box.high[axis];
            while (low < high) {
                probe[axis] = (low + high) / 2;
                if (isLighterEnough(probe, box.lighterThan))
                    high = probe[axis];
                else
                    low = probe[axis] + 1;
            }
            box.low[axis] = low;
        }
        return box.lighterThan == int(m_others.size()) || isDarkerEnough(box.low, box.lighterThan);
    }
    // The same for the highest channels, from the box's lowest corner.
    bool shrinkHighs(Box &box, size_t kept) const
    {
        if (box.lighterThan == int(m_others.size()))
            return true;
        if (!isDarkerEnough(box.low, box.lighterThan))
            return false;
        for (size_t axis = 0; axis < 3; ++axis) {
            if (axis == kept)
                continue;
            Channels probe = box.low;
            int low = box.low[axis];
            int high = box.high[axis];
            while (low < high) {
                probe[axis] = (low + high + 1) / 2;
                if (isDarkerEnough(probe, box.lighterThan))
                    low = probe[axis];
                else
                    high = probe[axis] - 1;
            }
            box.high[axis] = high;
        }
        return box.lighterThan == 0 || isLighterEnough(box.high, box.lighterThan);
    }

    // False when no colour of the box can reach the target as the simulation shows it. Each
    // channel as seen is the encoded and rounded sum of the matrix row times the linear
    // channels, which rises with that sum; over the box the sum is least and greatest at
    // corners chosen by the signs of the row's weights.
    bool mayReachAsSeen(const Box &box) const
    {
        const ColourVision::Matrix &matrix = m_vision.matrix();
        const double weights[3]
            = { Contrast::redWeight, Contrast::greenWeight, Contrast::blueWeight };
        double least = 0.0;
        double most = 0.0;
        for (size_t row = 0; row < 3; ++row) {
            double low = 0.0;
            double high = 0.0;
            for (size_t j = 0; j < 3; ++j) {
                const double weight = matrix[row][j];
                const double lowLinear = Contrast::linearChannel(box.low[j]);
                const double highLinear = Contrast::linearChannel(box.high[j]);
                low += weight * (weight >= 0.0 ? lowLinear : highLinear);
                high += weight * (weight >= 0.0 ? highLinear : lowLinear);
            }
            least += weights[row]
                * Contrast::linearChannel(ColourVision::encodedChannel(low - luminanceMargin));
            most += weights[row]
                * Contrast::linearChannel(ColourVision::encodedChannel(high + luminanceMargin));
        }
        for (const double other : m_seenOthers) {
            if (least > mostDarker(other, m_target) && most < leastLighter(other, m_target))
                return false;
        }
        return true;
    }

    bool reachesAsSeen(const Channels &channels) const
    {
        const double luminance = Contrast::relativeLuminance(m_vision.simulate(colourOf(channels)));
        for (const double other : m_seenOthers) {
            if (Contrast::ratioOfLuminances(luminance, other) < m_target)
                return false;
        }
        return true;
    }

    void consider(const Channels &channels)
    {
        const double luminance = luminanceOf(channels);
        for (const double other : m_others) {
            if (Contrast::ratioOfLuminances(luminance, other) < m_target)
                return;
        }
        const OkLab lab = OkLab::fromColour(colourOf(channels));
        double distance = 0.0;
        for (const OkLab &from : m_froms)
            distance += OkLab::distanceSquared(from, lab);
        const quint32 code = codeOf(channels);
        if (distance < m_bestDistance || (distance == m_bestDistance && code < m_bestCode)) {
            // The simulation last: it costs most, and most colours are left out before it.
            if (m_simulated && !reachesAsSeen(channels))
                return;
            m_bestDistance = distance;
            m_bestCode = code;
            m_best = channels;
        }
    }

    // Queues a shrunk box unless it cannot hold a colour nearer than the best found.
    void offer(Box box)
    {
        if (m_simulated && !mayReachAsSeen(box))
            return;
        const int count = int(m_others.size());
        const OkLab::LuminanceRange luminance {
            box.lighterThan > 0 ? leastLighter(m_others[size_t(box.lighterThan - 1)], m_target)
                                : -luminanceMargin,
            box.lighterThan < count ? mostDarker(m_others[size_t(box.lighterThan)], m_target)
                                    : 1.0 + luminanceMargin
        };
        if (luminance.least > luminance.most)
            return;
        const OkLab::BoxEstimate estimate
            = OkLab::estimateBox(m_centre, colourOf(box.low), colourOf(box.high), luminance);
        // Lowered by far more than the rounding of the sum, so that of two equally near colours
        // the lower code is never left out.
        box.bound = double(m_froms.size()) * estimate.distanceSquaredBound + m_spread - 1e-12;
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
    ColourVision m_vision;
    bool m_simulated;
    // The others' luminances, darkest first, and as the simulation shows them (any order).
    std::vector<double> m_others;
    std::vector<double> m_seenOthers;
    std::vector<OkLab> m_froms;
    OkLab m_centre;
    double m_spread = 0.0;
    double m_bestDistance = std::numeric_limits<double>::infinity();
    quint32 m_bestCode = noCode;
    Channels m_best {};
    std::priority_queue<Box, std::vector<Box>, FartherFirst> m_boxes;
};
} // namespace

bool ContrastProposal::reaches(const QColor &first, const QColor &second, double target,
                               const ColourVision &vision)
{
    if (Contrast::ratio(first, second) < target)
        return false;
    return vision.isNormal()
        || Contrast::ratio(vision.simulate(first), vision.simulate(second)) >= target;
}

std::optional<QColor> ContrastProposal::nearest(const QColor &current, const QColor &other,
                                                double target, const ColourVision &vision)
{
    const QRgb rgb = current.rgb();
    if (reaches(current, other, target, vision))
        return QColor::fromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    Search search({ current }, { other }, target, vision);
    if (qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb))
        search.searchGreys();
    else
        search.searchAll();
    return search.best();
}

std::optional<QColor> ContrastProposal::nearestForAll(const std::vector<QColor> &currents,
                                                      const std::vector<QColor> &others,
                                                      double target, const ColourVision &vision)
{
    Search search(currents, others, target, vision);
    search.searchAll();
    return search.best();
}
