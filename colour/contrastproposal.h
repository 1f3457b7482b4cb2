#pragma once

#include <QColor>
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
    // (its 8-bit RGB channels, opaque) when it reaches the target already; no value when no
    // colour does.
    static std::optional<QColor> nearest(const QColor &current, const QColor &other, double target);

    // The order of codes: #RRGGBB read as one hexadecimal number.
    static quint32 codeNumber(const QColor &colour) { return colour.rgb() & 0xFFFFFFu; }
};
