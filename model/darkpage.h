#pragma once

#include "colour/colourvision.h"
#include "model/colourscheme.h"

#include <QColor>

// The dark page of a scheme, derived from its light page: every colour mirrored in lightness,
// then every area that misses the contrast target given the proposal the contrast window would
// give it.
class DarkPage
{
public:
    // The share of the light colour's lightness taken off full lightness: white becomes a dark
    // grey of lightness 0.15, black becomes white.
    static constexpr double lightnessScale = 0.85;

    // The colour mirrored in OKLCH: (L, C, h) becomes (1 - lightnessScale * L, C, h), brought into
    // sRGB by CSS Color 4's gamut mapping and rounded to 8 bits (OkLch::mapped()). A grey
    // (red = green = blue) keeps chroma 0 and so stays a grey.
    static QColor mirrored(const QColor &colour);

    // The six colours of the light page, each mirrored.
    static ColourScheme::Colours mirrored(const ColourScheme::Colours &light);

    // The dark page of `light`: its mirror, then for each area whose text and background miss
    // `target` (a contrast ratio, Contrast::threshold() of NormalAA or NormalAAA), the text's
    // proposal against the background (ContrastProposal::nearest); when no text colour reaches the
    // target, the background's proposal against the text; when neither exists the area stays as
    // mirrored. With `alsoAsSeen` not normal vision, an area misses the target also when its
    // colours as that vision shows them miss it, and the proposals reach it as seen too, as the
    // contrast window's "Auch unter Simulation erreichen" asks; normal vision checks only the
    // colours themselves. The same page as mirroring and then pressing "Schrift anpassen", or
    // where that is disabled "Hintergrund anpassen", for every area below the target.
    static ColourScheme::Colours derive(const ColourScheme::Colours &light, double target,
                                        const ColourVision &alsoAsSeen = ColourVision());
};
