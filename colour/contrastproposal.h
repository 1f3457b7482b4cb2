#pragma once

#include "colour/colourvision.h"

#include <QColor>
#include <QtGlobal>

#include <optional>
#include <vector>

// The colour a part of the page could take so that its text and background reach a contrast
// level: the nearest colour to the part's current one, in OKLab, that reaches it.
class ContrastProposal
{
public:
    // Among all colours #RRGGBB whose contrast ratio against `other` (Contrast::ratio, exact,
    // never rounded) is at least `target`, the one nearest to `current` in OKLab (Euclidean, by
    // OkLab::distanceSquared); when `current` is a grey (red = green = blue), the nearest such
    // grey. Of equally near colours the one with the lower code (codeNumber()). `current` itself
    // (its 8-bit RGB channels, opaque) when it reaches the target already; no value when no
    // colour does.
    //
    // Under a simulation (`vision` not normal) a colour reaches the target only when the ratio of
    // the two colours as `vision` shows them (ColourVision::simulate) reaches it too.
    static std::optional<QColor> nearest(const QColor &current, const QColor &other, double target,
                                         const ColourVision &vision = ColourVision());

    // The one colour that reaches the target against every one of `others` (as nearest() decides
    // it, with the same `vision`) and is nearest to all of `currents` together: the least sum of
    // its squared OKLab distances to them (each OkLab::distanceSquared, added in their order); of
    // equally near colours the one with the lower code. Any colour #RRGGBB, greys or not; no value
    // when none reaches the target against all.
    static std::optional<QColor> nearestForAll(const std::vector<QColor> &currents,
                                               const std::vector<QColor> &others, double target,
                                               const ColourVision &vision = ColourVision());

    // True when the pair reaches the target, and under a simulation also as `vision` shows it.
    static bool reaches(const QColor &first, const QColor &second, double target,
                        const ColourVision &vision = ColourVision());

    // The order of codes: #RRGGBB read as one hexadecimal number.
    static quint32 codeNumber(const QColor &colour) { return colour.rgb() & 0xFFFFFFu; }
};
