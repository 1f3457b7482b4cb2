#pragma once

#include "colour/contrast.h"

#include <map>
#include <utility>
#include <vector>

// Remembers which contrast levels each area last met and tells which of them a new ratio flips.
// The contrast window announces a flip once, when it happens, and stays quiet while a verdict
// stays as it was, however often the ratio changes. Areas are numbered by the caller.
class VerdictMemory
{
public:
    struct Flip
    {
        Contrast::Level level;
        bool met; // the verdict now: met, or no longer met
    };

    // Records the verdicts of area's new ratio and returns those that differ from the last record,
    // in the order of Contrast::Level. The first record of an area flips nothing: it is what the
    // window shows from the start.
    std::vector<Flip> record(int area, double ratio);

    // Forgets every area, so the next records flip nothing (for changes that are not the user's
    // mixing, such as a whole scheme loaded at once).
    void forget() { m_met.clear(); }

private:
    std::map<std::pair<int, Contrast::Level>, bool> m_met;
};
