/*
 * Judges a ratio against four levels and updates the stored verdicts, returning those that
 * changed.
 */
#include "model/verdictmemory.h"

#include <array>

std::vector<VerdictMemory::Flip> VerdictMemory::record(int area, double ratio)
{
    static constexpr std::array levels { Contrast::Level::NormalAA, Contrast::Level::NormalAAA,
                                         Contrast::Level::LargeAA, Contrast::Level::LargeAAA };
    std::vector<Flip> flips;
    for (const Contrast::Level level : levels) {
        const bool met = Contrast::passes(ratio, level);
        // Stores the verdict only if this area has none for the level; otherwise entry points to
        // the old one.
        const auto [entry, first] = m_met.try_emplace({ area, level }, met);
        if (!first && entry->second != met) {
            entry->second = met;
            flips.push_back({ level, met });
        }
    }
    return flips;
}
