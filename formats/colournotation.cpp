#include "formats/colournotation.h"

#include "colour/htmlcolour.h"
#include "colour/linearsrgb.h"
#include "colour/oklab.h"
#include "colour/oklch.h"
#include "formats/csscolour.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Vector = std::array<double, 3>;

// More than any colour needs: at six decimals every coordinate lies far within a thousandth of
// an 8-bit step of its exact value.
constexpr int maximumDecimals = 8;

// A function notation's three numbers before they are written.
struct Coordinates
{
    const char *function;
    Vector values;
    std::array<const char *, 3> units;
    // The index of the hue among the values, -1 without one.
    int hueIndex;
    // The sRGB channels (0 ... 255, unrounded, outside that range for a colour outside sRGB) of
    // the numbers as written.
    Vector (*srgbOf)(const Vector &written);
};

// The value rounded to the decimals, without trailing zeros after the full stop and without the
// sign of a negative zero; a hue that rounds to 360 becomes 0, the same angle.
QString number(double value, int decimals, bool isHue)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    const double rounded = text.toDouble();
    if (rounded == 0.0 || (isHue && rounded >= 360.0))
        return QStringLiteral("0");
    return text;
}

// The text with the fewest decimals in all that CssColour reads as the colour, of equally many
// the one nearest to it (see the header). A text that it reads only by mapping a colour outside
// sRGB into it counts only when that colour lies within half a step of every channel, as close
// as the colour's own rounding: a vivid red written oklch(63% 0.3 29) comes back as #FF0000 by
// the mapping, but a browser on a wide-gamut screen shows a redder red.
QString shortestText(const Coordinates &coordinates, const QColor &colour)
{
    // written[i][d]: the i-th number with d decimals, and its value as written. A count of
    // decimals that writes the same text as one fewer (the value ends in zeros there) is never
    // tried, so every text tried is new and its count of decimals is the count it shows.
    struct Written
    {
        QString text;
        double value;
    };
    std::array<std::array<Written, maximumDecimals + 1>, 3> written;
    for (size_t i = 0; i < 3; ++i) {
        for (int d = 0; d <= maximumDecimals; ++d) {
            const QString text = number(coordinates.values[i], d, int(i) == coordinates.hueIndex);
            written[i][size_t(d)] = { text + QLatin1String(coordinates.units[i]), text.toDouble() };
        }
    }
    const auto isNew = [&](size_t i, int d) {
        return d == 0 || written[i][size_t(d)].text != written[i][size_t(d - 1)].text;
    };
    const auto textOf = [&](int d0, int d1, int d2) {
        return QLatin1String(coordinates.function) + u'(' + written[0][size_t(d0)].text + u' '
            + written[1][size_t(d1)].text + u' ' + written[2][size_t(d2)].text + u')';
    };
    const QRgb wanted = colour.rgb() | 0xFF000000u;
    const Vector channels = { double(colour.red()), double(colour.green()), double(colour.blue()) };

    struct Candidate
    {
        QString text;
        double distanceSquared;
    };
    for (int total = 0; total <= 3 * maximumDecimals; ++total) {
        std::optional<Candidate> nearest;
        for (int d0 = 0; d0 <= std::min(total, maximumDecimals); ++d0) {
            if (!isNew(0, d0))
                continue;
            for (int d1 = 0; d1 <= std::min(total - d0, maximumDecimals); ++d1) {
                const int d2 = total - d0 - d1;
                if (d2 > maximumDecimals || !isNew(1, d1) || !isNew(2, d2))
                    continue;
                const QString text = textOf(d0, d1, d2);
                const CssColour::Result read = CssColour::parse(text);
                if (!read.colour || read.colour->rgb() != wanted)
                    continue;
                const Vector srgb = coordinates.srgbOf({ written[0][size_t(d0)].value,
                                                         written[1][size_t(d1)].value,
                                                         written[2][size_t(d2)].value });
                double distanceSquared = 0.0;
                double farthest = 0.0;
                for (size_t i = 0; i < 3; ++i) {
                    const double offset = std::abs(srgb[i] - channels[i]);
                    distanceSquared += offset * offset;
                    farthest = std::max(farthest, offset);
                }
                if (read.mapped && farthest > 0.5)
                    continue;
                if (!nearest || distanceSquared < nearest->distanceSquared)
                    nearest = Candidate { text, distanceSquared };
            }
        }
        if (nearest)
            return nearest->text;
    }
    // Not reached for any colour of 8 bits; the most exact text is the best there is.
    return textOf(maximumDecimals, maximumDecimals, maximumDecimals);
}

// ---- HSL ----------------------------------------------------------------------------------

// Hue (degrees), saturation and lightness (percent) of the 8-bit channels, as CSS Color 4
// defines HSL, computed from the integers so that e.g. #3366CC is exactly hsl(220 60% 50%).
Vector hslOf(int red, int green, int blue)
{
    const int most = std::max({ red, green, blue });
    const int least = std::min({ red, green, blue });
    const int range = most - least;
    const int sum = most + least;
    double hue = 0.0;
    double saturation = 0.0;
    if (range > 0) {
        if (most == red)
            hue = 60.0 * (green - blue) / range + (green < blue ? 360.0 : 0.0);
        else if (most == green)
            hue = 60.0 * (blue - red) / range + 120.0;
        else
            hue = 60.0 * (red - green) / range + 240.0;
        saturation = 100.0 * range / std::min(sum, 510 - sum);
    }
    return { hue, saturation, 100.0 * sum / 510.0 };
}

// CSS Color 4's hslToRgb.
Vector srgbOfHsl(const Vector &hsl)
{
    const double saturation = hsl[1] / 100.0;
    const double lightness = hsl[2] / 100.0;
    const double amount = saturation * std::min(lightness, 1.0 - lightness);
    const auto channel = [&](double n) {
        const double k = std::fmod(n + hsl[0] / 30.0, 12.0);
        return 255.0 * (lightness - amount * std::max(-1.0, std::min({ k - 3.0, 9.0 - k, 1.0 })));
    };
    return { channel(0.0), channel(8.0), channel(4.0) };
}

// ---- OKLCH --------------------------------------------------------------------------------

// CSS Color 4's sRGB transfer function, mirrored below 0 as CSS extends it.
double encoded(double linear)
{
    const double magnitude = std::abs(linear);
    const double value = magnitude <= 0.0031308 ? 12.92 * magnitude
                                                : 1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055;
    return linear < 0.0 ? -value : value;
}

// oklch(L% C H) in sRGB, not brought into it: OKLab back to linear light as the OKLCH reader
// takes it.
Vector srgbOfOkLch(const Vector &lch)
{
    Vector srgb = LinearSrgb::Direction(lch[2]).linearAt(lch[0] / 100.0, lch[1]);
    for (double &channel : srgb)
        channel = 255.0 * encoded(channel);
    return srgb;
}

Vector okLchOf(const QColor &colour)
{
    const OkLch lch = OkLch::fromColour(colour);
    // A grey's chroma is rounding only.
    if (colour.red() == colour.green() && colour.green() == colour.blue())
        return { 100.0 * lch.lightness, 0.0, 0.0 };
    return { 100.0 * lch.lightness, lch.chroma, lch.hue };
}

} // namespace

QString ColourNotation::label(Notation notation)
{
    switch (notation) {
    case Notation::Hex:
        return QStringLiteral("#RRGGBB");
    case Notation::Rgb:
        return QStringLiteral("rgb()");
    case Notation::Hsl:
        return QStringLiteral("hsl()");
    case Notation::OkLch:
        return QStringLiteral("oklch()");
    }
    return {};
}

QString ColourNotation::text(Notation notation, const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    switch (notation) {
    case Notation::Hex:
        return HtmlColour::fromColour(rgb);
    case Notation::Rgb:
        // Whole channels, which read back as they are.
        return QStringLiteral("rgb(%1 %2 %3)").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue());
    case Notation::Hsl:
        return shortestText(
            { "hsl", hslOf(rgb.red(), rgb.green(), rgb.blue()), { "", "%", "%" }, 0, srgbOfHsl },
            rgb);
    case Notation::OkLch:
        return shortestText({ "oklch", okLchOf(rgb), { "%", "", "" }, 2, srgbOfOkLch }, rgb);
    }
    return {};
}
