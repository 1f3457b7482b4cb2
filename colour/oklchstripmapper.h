#pragma once

#include "colour/oklch.h"

#include <QColor>

#include <limits>
#include <memory>

// Maps the colours of a run of OKLCH coordinates into sRGB for a picture of the run (a slider's
// gradient strip) as OkLch::mapped() does, at a fraction of its cost: whether a colour lies inside
// sRGB comes out the same, and so does the colour outside sRGB as long as the distance of the
// clipped colour grows with the chroma (on every slider step it does; where it would not, the
// colour still lies within the just noticeable difference).
//
// CSS Color 4's binary search on the chroma ends at the first of its halvings that lies in the
// short range of chromas whose clipped colour is just within ΔE_OK 0.02, so the halvings that
// decide it are those next to that range. The mapper expects the range where the last colours'
// ranges lead (neighbouring colours of a run have neighbouring ranges), follows the search down
// on that expectation and then computes the distances only of the halving it ends at and of the
// two around it; the others follow from those. What the distances tell of a lightness and hue
// on the sliders' steps is kept in a table, so that a colour of a lightness and hue seen before
// (a run of chromas, a strip painted again after another slider moved) mostly needs no distance
// at all. The table holds 32 bytes for each lightness and hue, in blocks of 360 hues made when a
// lightness is first mapped: at most 1.1 MB.
class OkLchStripMapper
{
public:
    struct Row
    {
        QRgb colour; // opaque
        bool inGamut;
    };
    OkLchStripMapper();
    ~OkLchStripMapper();
    OkLchStripMapper(const OkLchStripMapper &) = delete;
    OkLchStripMapper &operator=(const OkLchStripMapper &) = delete;

    Row map(const OkLch &coordinates);

private:
    // Where the distance of a chroma's clipped colour lies against the just noticeable
    // difference: below (the search goes up), inside the range where the search ends, beyond (it
    // goes down), or not known.
    enum class Side { Below, Inside, Beyond, Unknown };
    struct Hue;

    // What the distances taken tell of one lightness and hue, as the members below, kept in a
    // table over the sliders' steps: a block of hues for each lightness, made when first needed.
    struct Known
    {
        double below = 0.0;
        double insideLow = std::numeric_limits<double>::infinity();
        double insideHigh = -std::numeric_limits<double>::infinity();
        double beyond = std::numeric_limits<double>::infinity();
    };
    Known *knownFor(double lightness, double hue);
    void keepKnown();
    Side sideOfDistance(double chroma, double distance);

    void startSearching(const OkLch &coordinates);
    void learnDistance(double chroma, double distance);
    Side probe(const Hue &hue, double chroma);
    Side knownSide(double chroma) const;
    QRgb search(const Hue &hue, double chroma);
    QRgb bisect(const Hue &hue, double chroma);
    void rememberRange();

    // What is known of the lightness and hue searched last: every chroma up to `below` lies
    // below, every one from `beyond` on beyond, and those from `insideLow` to `insideHigh` inside.
    Known *m_entry = nullptr;
    std::unique_ptr<Known[]> m_table[100];
    double m_lightness = -1.0;
    double m_hue = 0.0;
    double m_below = 0.0;
    double m_beyond = std::numeric_limits<double>::infinity();
    double m_insideLow = std::numeric_limits<double>::infinity();
    double m_insideHigh = -std::numeric_limits<double>::infinity();
    // Where the range is expected (from the last searches' ranges, or the last distance taken at
    // this lightness and hue and how fast the distance grows with the chroma there).
    bool m_expected = false;
    double m_lowEdge = 0.0;
    double m_highEdge = 0.0;
    double m_probed = -1.0;
    double m_probedDistance = 0.0;
    double m_slope = 0.0;
    // The middles of the last two searches' ranges (negative when there is none), the lightness
    // and hue of each, and the width of the last range.
    struct Range
    {
        double centre = -1.0;
        double lightness = 0.0;
        double hue = 0.0;
    };
    Range m_ranges[2];
    double m_width = 0.0;
};
