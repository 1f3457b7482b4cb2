/*
 * Converts 8-bit colours to OKLCH, and OKLCH coordinates back to an sRGB colour. The way back
 * tries the cheap answers first (white or black, the colour itself, its clipped form) and only
 * then searches for a lower chroma at the same lightness and hue. OkLchStripMapper follows the
 * same steps with its own copy of the limits, so a change here has to be made there too.
 */
#include "colour/oklch.h"

#include "colour/linearsrgb.h"
#include "colour/oklab.h"

#include <cmath>

namespace {
constexpr double degreesPerRadian = 57.295779513082320876798;
} // namespace

OkLch OkLch::fromColour(const QColor &colour)
{
    const OkLab lab = OkLab::fromColour(colour);
    OkLch result;
    result.lightness = lab.lightness;
    result.chroma = std::hypot(lab.a, lab.b);
    const double hue = std::atan2(lab.b, lab.a) * degreesPerRadian;
    // atan2 gives -180 to 180 degrees; a negative angle moves up one turn, so -90 becomes 270.
    result.hue = hue < 0.0 ? hue + 360.0 : hue;
    if (result.chroma < 1e-5)
        result.hue = 0.0;
    return result;
}

// The steps of CSS Color 4's "CSS gamut map" with sRGB as the destination.
OkLch::Mapped OkLch::mapped() const
{
    constexpr double justNoticeable = 0.02;
    constexpr double epsilon = 0.0001;
    // Black and white are the colours themselves only without chroma.
    if (lightness >= 1.0)
        return { QColor(Qt::white), chroma <= 0.0 };
    if (lightness <= 0.0)
        return { QColor(Qt::black), chroma <= 0.0 };

    using Vector = LinearSrgb::Vector;
    const auto colourOf = [](const Vector &linear) {
        return QColor::fromRgb(LinearSrgb::rgbOf(linear));
    };
    const LinearSrgb::Direction direction(hue);
    const Vector origin = direction.linearAt(lightness, chroma);
    if (LinearSrgb::isInGamut(origin))
        return { colourOf(origin), true };

    Vector clip = LinearSrgb::clipped(origin);
    if (LinearSrgb::distanceSquared(clip, lightness, chroma, direction)
        < justNoticeable * justNoticeable)
        return { colourOf(clip), false };

    // A chroma at least lies inside sRGB or clips to within the limit, one at most clips too far
    // away. From a chroma of 0.32, 12 halvings shrink the interval to about 0.00008 and end the
    // loop.
    double least = 0.0;
    double most = chroma;
    bool leastInGamut = true;
    while (most - least > epsilon) {
        const double c = (least + most) / 2.0;
        const Vector linear = direction.linearAt(lightness, c);
        if (leastInGamut && LinearSrgb::isInGamut(linear)) {
            least = c;
            continue;
        }
        // Compared as squares, without a root: E < JND, and JND - E < epsilon as E > JND -
        // epsilon.
        clip = LinearSrgb::clipped(linear);
        const double difference = LinearSrgb::distanceSquared(clip, lightness, c, direction);
        if (difference < justNoticeable * justNoticeable) {
            if (difference > (justNoticeable - epsilon) * (justNoticeable - epsilon))
                return { colourOf(clip), false };
            // Larger chromas are now taken to lie outside sRGB as well, so the gamut test is
            // skipped from here on.
            leastInGamut = false;
            least = c;
        } else {
            most = c;
        }
    }
    // The interval closed without a hit: clip belongs to the last chroma tried outside sRGB, which
    // may be most rather than least.
    return { colourOf(clip), false };
}
