/*
 * Derives the dark page in two passes: the six colours are mirrored one by one, then text and
 * background of each area are judged as a pair and at most one of the two is replaced.
 */
#include "model/darkpage.h"

#include "colour/contrastproposal.h"
#include "colour/oklch.h"

#include <optional>

QColor DarkPage::mirrored(const QColor &light)
{
    const QColor colour = ColourScheme::normalised(light);
    OkLch lch = OkLch::fromColour(colour);
    // Lightness 0.5 becomes 1.0 - 0.85 * 0.5 = 0.575; a lighter colour always gets a darker
    // mirror, and none goes below 0.15 before the gamut mapping.
    lch.lightness = 1.0 - lightnessScale * lch.lightness;
    // A grey's chroma from OKLab is rounding only, and at the hue 0 that fromColour() gives it
    // could tint the mirror.
    if (colour.red() == colour.green() && colour.green() == colour.blue())
        lch.chroma = 0.0;
    return lch.mapped().colour;
}

ColourScheme::Colours DarkPage::mirrored(const ColourScheme::Colours &light)
{
    ColourScheme::Colours dark;
    for (size_t i = 0; i < dark.size(); ++i)
        dark[i] = mirrored(light[i]);
    return dark;
}

ColourScheme::Colours DarkPage::derive(const ColourScheme::Colours &light, double target,
                                       const ColourVision &alsoAsSeen)
{
    ColourScheme::Colours dark = mirrored(light);
    for (int area = 0; area < ColourScheme::partCount / 2; ++area) {
        // References into dark, so the assignments below change the page that is returned.
        QColor &text = dark[size_t(ColourScheme::textOf(area))];
        QColor &background = dark[size_t(ColourScheme::backgroundOf(area))];
        if (ContrastProposal::reaches(text, background, target, alsoAsSeen))
            continue;
        // The text is tried first, so the background keeps its mirrored colour whenever a text
        // colour can reach the target.
        if (const std::optional<QColor> proposal
            = ContrastProposal::nearest(text, background, target, alsoAsSeen)) {
            text = *proposal;
        } else if (const std::optional<QColor> proposal
                   = ContrastProposal::nearest(background, text, target, alsoAsSeen)) {
            background = *proposal;
        }
    }
    return dark;
}
