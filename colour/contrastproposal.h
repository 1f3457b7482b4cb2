#pragma once

#include "colour/colourvalue.h"

#include <QtGlobal>

#include <optional>

// The colour a part of the page could take so that its text and background reach a contrast
// level: the nearest colour to the part's current one, in OKLab, that reaches it.
class ContrastProposal
{
public:
    // Among all colours #RRGGBB whose contrast ratio against `other` (Contrast::ratio, exact,
    // never rounded) is at least `target`, the one nearest to `current` in OKLab (Euclidean, by
    // OkLab::distanceSquared); when `current` is a grey (red = green = blue), the nearest such
    // grey. Of equally near colours the one with the lower code (codeNumber()). `current` itself
    // when it reaches the target already; no value when no colour does. Both colours explicit.
    static std::optional<ColourValue> nearest(ColourValue current, ColourValue other,
                                              double target);

    // The order of codes: #RRGGBB read as one hexadecimal number.
    static quint32 codeNumber(ColourValue colour)
    {
        return quint32(redOf(colour)) << 16 | quint32(greenOf(colour)) << 8
            | quint32(blueOf(colour));
    }
};
