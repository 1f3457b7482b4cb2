/*
 * Turns one CSS colour written by a user into an opaque 8-bit QColor, or into a German sentence
 * saying why it cannot. Data runs one way: tokens become components, the components are checked
 * against their notation, then converted through linear light or OKLCH where needed. A single
 * CssTokenizer is handed on by reference, so each step must consume exactly its own tokens: the
 * colour is read first, and what follows it is judged afterwards. The helpers report failure as an
 * empty optional or an outcome, and only the public entry point words the error. A colour outside
 * sRGB is not refused but brought inside, and a flag carries that fact to the result.
 */
#include "formats/csscolour.h"

#include "colour/htmlcolour.h"
#include "colour/oklab.h"
#include "colour/oklch.h"
#include "formats/csstokenizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using Vector = std::array<double, 3>;

// 180 / π: atan2 results are multiplied by it, and a hue is divided by it before cos and sin.
constexpr double degreesPerRadian = 57.295779513082320876798;

// A colour of the Lab spaces still counts as inside sRGB when its linear channels miss 0 ... 1
// by no more than this: the rounding of the conversion, not a colour the screen lacks.
constexpr double gamutTolerance = 1e-6;

using Token = CssTokenizer::Token;
using TokenType = CssTokenizer::Type;

// Leaves everything but A to Z alone, so the Kelvin sign U+212A, which Unicode lower-casing turns
// into "k", never matches a "k" here.
char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// CSS compares keywords, function names and units in ASCII case only.
bool equalsKeyword(QStringView text, const char *keyword)
{
    // The keyword has to be plain ASCII in lower case: its bytes are counted as characters, and
    // only the text is lower-cased before the comparison.
    const qsizetype length = qsizetype(std::strlen(keyword));
    if (text.size() != length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (asciiLower(text[i].unicode()) != char16_t(keyword[i]))
            return false;
    }
    return true;
}

// ---- Named colours -------------------------------------------------------------------------

struct NamedColour
{
    // Lower-case letters a to z only, because the lookup refuses a name with any other character
    // before it searches.
    const char *name;
    // 0xRRGGBB with the alpha bits left at 0; QColor::fromRgb ignores them and makes an opaque
    // colour.
    QRgb rgb;
};

// The named colours of CSS Color 4, sorted by name.
constexpr NamedColour namedColours[] = {
    { "aliceblue", 0xF0F8FF },
    { "antiquewhite", 0xFAEBD7 },
    { "aqua", 0x00FFFF },
    { "aquamarine", 0x7FFFD4 },
    { "azure", 0xF0FFFF },
    { "beige", 0xF5F5DC },
    { "bisque", 0xFFE4C4 },
    { "black", 0x000000 },
    { "blanchedalmond", 0xFFEBCD },
    { "blue", 0x0000FF },
    { "blueviolet", 0x8A2BE2 },
    { "brown", 0xA52A2A },
    { "burlywood", 0xDEB887 },
    { "cadetblue", 0x5F9EA0 },
    { "chartreuse", 0x7FFF00 },
    { "chocolate", 0xD2691E },
    { "coral", 0xFF7F50 },
    { "cornflowerblue", 0x6495ED },
    { "cornsilk", 0xFFF8DC },
    { "crimson", 0xDC143C },
    { "cyan", 0x00FFFF },
    { "darkblue", 0x00008B },
    { "darkcyan", 0x008B8B },
    { "darkgoldenrod", 0xB8860B },
    { "darkgray", 0xA9A9A9 },
    { "darkgreen", 0x006400 },
    { "darkgrey", 0xA9A9A9 },
    { "darkkhaki", 0xBDB76B },
    { "darkmagenta", 0x8B008B },
    { "darkolivegreen", 0x556B2F },
    { "darkorange", 0xFF8C00 },
    { "darkorchid", 0x9932CC },
    { "darkred", 0x8B0000 },
    { "darksalmon", 0xE9967A },
    { "darkseagreen", 0x8FBC8F },
    { "darkslateblue", 0x483D8B },
    { "darkslategray", 0x2F4F4F },
    { "darkslategrey", 0x2F4F4F },
    { "darkturquoise", 0x00CED1 },
    { "darkviolet", 0x9400D3 },
    { "deeppink", 0xFF1493 },
    { "deepskyblue", 0x00BFFF },
    { "dimgray", 0x696969 },
    { "dimgrey", 0x696969 },
    { "dodgerblue", 0x1E90FF },
    { "firebrick", 0xB22222 },
    { "floralwhite", 0xFFFAF0 },
    { "forestgreen", 0x228B22 },
    { "fuchsia", 0xFF00FF },
    { "gainsboro", 0xDCDCDC },
    { "ghostwhite", 0xF8F8FF },
    { "gold", 0xFFD700 },
    { "goldenrod", 0xDAA520 },
    { "gray", 0x808080 },
    { "green", 0x008000 },
    { "greenyellow", 0xADFF2F },
    { "grey", 0x808080 },
    { "honeydew", 0xF0FFF0 },
    { "hotpink", 0xFF69B4 },
    { "indianred", 0xCD5C5C },
    { "indigo", 0x4B0082 },
    { "ivory", 0xFFFFF0 },
    { "khaki", 0xF0E68C },
    { "lavender", 0xE6E6FA },
    { "lavenderblush", 0xFFF0F5 },
    { "lawngreen", 0x7CFC00 },
    { "lemonchiffon", 0xFFFACD },
    { "lightblue", 0xADD8E6 },
    { "lightcoral", 0xF08080 },
    { "lightcyan", 0xE0FFFF },
    { "lightgoldenrodyellow", 0xFAFAD2 },
    { "lightgray", 0xD3D3D3 },
    { "lightgreen", 0x90EE90 },
    { "lightgrey", 0xD3D3D3 },
    { "lightpink", 0xFFB6C1 },
    { "lightsalmon", 0xFFA07A },
    { "lightseagreen", 0x20B2AA },
    { "lightskyblue", 0x87CEFA },
    { "lightslategray", 0x778899 },
    { "lightslategrey", 0x778899 },
    { "lightsteelblue", 0xB0C4DE },
    { "lightyellow", 0xFFFFE0 },
    { "lime", 0x00FF00 },
    { "limegreen", 0x32CD32 },
    { "linen", 0xFAF0E6 },
    { "magenta", 0xFF00FF },
    { "maroon", 0x800000 },
    { "mediumaquamarine", 0x66CDAA },
    { "mediumblue", 0x0000CD },
    { "mediumorchid", 0xBA55D3 },
    { "mediumpurple", 0x9370DB },
    { "mediumseagreen", 0x3CB371 },
    { "mediumslateblue", 0x7B68EE },
    { "mediumspringgreen", 0x00FA9A },
    { "mediumturquoise", 0x48D1CC },
    { "mediumvioletred", 0xC71585 },
    { "midnightblue", 0x191970 },
    { "mintcream", 0xF5FFFA },
    { "mistyrose", 0xFFE4E1 },
    { "moccasin", 0xFFE4B5 },
    { "navajowhite", 0xFFDEAD },
    { "navy", 0x000080 },
    { "oldlace", 0xFDF5E6 },
    { "olive", 0x808000 },
    { "olivedrab", 0x6B8E23 },
    { "orange", 0xFFA500 },
    { "orangered", 0xFF4500 },
    { "orchid", 0xDA70D6 },
    { "palegoldenrod", 0xEEE8AA },
    { "palegreen", 0x98FB98 },
    { "paleturquoise", 0xAFEEEE },
    { "palevioletred", 0xDB7093 },
    { "papayawhip", 0xFFEFD5 },
    { "peachpuff", 0xFFDAB9 },
    { "peru", 0xCD853F },
    { "pink", 0xFFC0CB },
    { "plum", 0xDDA0DD },
    { "powderblue", 0xB0E0E6 },
    { "purple", 0x800080 },
    { "rebeccapurple", 0x663399 },
    { "red", 0xFF0000 },
    { "rosybrown", 0xBC8F8F },
    { "royalblue", 0x4169E1 },
    { "saddlebrown", 0x8B4513 },
    { "salmon", 0xFA8072 },
    { "sandybrown", 0xF4A460 },
    { "seagreen", 0x2E8B57 },
    { "seashell", 0xFFF5EE },
    { "sienna", 0xA0522D },
    { "silver", 0xC0C0C0 },
    { "skyblue", 0x87CEEB },
    { "slateblue", 0x6A5ACD },
    { "slategray", 0x708090 },
    { "slategrey", 0x708090 },
    { "snow", 0xFFFAFA },
    { "springgreen", 0x00FF7F },
    { "steelblue", 0x4682B4 },
    { "tan", 0xD2B48C },
    { "teal", 0x008080 },
    { "thistle", 0xD8BFD8 },
    { "tomato", 0xFF6347 },
    { "turquoise", 0x40E0D0 },
    { "violet", 0xEE82EE },
    { "wheat", 0xF5DEB3 },
    { "white", 0xFFFFFF },
    { "whitesmoke", 0xF5F5F5 },
    { "yellow", 0xFFFF00 },
    { "yellowgreen", 0x9ACD32 },
};

// Sizes the lookup's buffer and bounds its input, so a longer name added to the table would not be
// found until this grows with it.
constexpr qsizetype longestName = 20; // "lightgoldenrodyellow"

// Binary search with a lower-cased copy of the name, which finds entries only while the table
// stays in strcmp order. An empty name matches nothing.
std::optional<QRgb> namedColour(QStringView name)
{
    // Must come before the copying: it keeps the writes below, with the closing 0, inside key.
    if (name.size() > longestName)
        return std::nullopt;
    char key[longestName + 1];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = asciiLower(name[i].unicode());
        // No colour name holds a digit, hyphen or non-ASCII letter; refusing them here also makes
        // the narrowing to char lossless.
        if (c < u'a' || c > u'z')
            return std::nullopt;
        key[i] = char(c);
    }
    key[name.size()] = 0;
    const auto *end = std::end(namedColours);
    // Gives the first entry not below the key, which need not be equal to it: "grean" lands on
    // "green", and a key past "yellowgreen" lands on the end. Hence both tests that follow.
    const auto *found = std::lower_bound(
        std::begin(namedColours), end, key,
        [](const NamedColour &entry, const char *k) { return std::strcmp(entry.name, k) < 0; });
    if (found == end || std::strcmp(found->name, key) != 0)
        return std::nullopt;
    return found->rgb;
}

// ---- Conversions ---------------------------------------------------------------------------

double normalisedHue(double degrees)
{
    // fmod keeps the sign of its first argument: 750 gives 30, but -30 stays -30 and needs the
    // full turn added to become 330.
    const double hue = std::fmod(degrees, 360.0);
    return hue < 0.0 ? hue + 360.0 : hue;
}

// HSL to sRGB (0 ... 1 where inside), as CSS Color 4's sample code computes it; saturation and
// lightness in percent.
Vector srgbOfHsl(double hue, double saturation, double lightness)
{
    saturation /= 100.0;
    lightness /= 100.0;
    // How far the channels swing to either side of the lightness. For hsl(220 60% 50%) it is 0.6 *
    // 0.5 = 0.3, so they lie between 0.2 and 0.8. Nothing is clamped: a saturation above 100 % or
    // a lightness beyond 0 ... 100 % gives channels outside 0 ... 1, which the caller deals with.
    const double amount = saturation * std::min(lightness, 1.0 - lightness);
    const auto channel = [&](double n) {
        // The channel's place on the colour circle in twelfths; the hue must not be negative, or
        // fmod would return a negative k. With hue 220, red has k = 7.33 and becomes 0.5 - 0.3 =
        // 0.2 (51), green has k = 3.33 and becomes 0.5 - 0.3 * 0.33 = 0.4 (102), blue has k =
        // 11.33 and becomes 0.5 + 0.3 = 0.8 (204).
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return lightness - amount * std::max(-1.0, std::min({ k - 3.0, 9.0 - k, 1.0 }));
    };
    return { channel(0.0), channel(8.0), channel(4.0) };
}

// HWB to sRGB: the pure hue, then whiteness and blackness mixed in; a grey when they add up to
// 100 % or more.
Vector srgbOfHwb(double hue, double whiteness, double blackness)
{
    whiteness /= 100.0;
    blackness /= 100.0;
    // Has to be settled before the mixing below, whose factor would be 0 or negative here. The two
    // are scaled to add up to 1: hwb(0 60% 60%) is the grey 0.6 / 1.2 = 0.5.
    if (whiteness + blackness >= 1.0) {
        const double grey = whiteness / (whiteness + blackness);
        return { grey, grey, grey };
    }
    // Full saturation at half lightness is the pure hue, with one channel at 1 and one at 0.
    // Mixing squeezes that range: for hwb(0 20% 30%) red becomes 1 * 0.5 + 0.2 = 0.7, and green
    // and blue become 0.2.
    Vector rgb = srgbOfHsl(hue, 100.0, 50.0);
    for (double &channel : rgb)
        channel = channel * (1.0 - whiteness - blackness) + whiteness;
    return rgb;
}

// Matrix times column vector: each row yields one component of the result. In nested calls the
// inner matrix is therefore applied first.
Vector multiplied(const double (&matrix)[3][3], const Vector &v)
{
    Vector result;
    for (size_t row = 0; row < 3; ++row)
        result[row] = matrix[row][0] * v[0] + matrix[row][1] * v[1] + matrix[row][2] * v[2];
    return result;
}

// CIE Lab (D50) to linear sRGB, by the steps and matrices of CSS Color 4's sample code: Lab to
// XYZ relative to D50, Bradford's adaptation to D65, then XYZ to linear sRGB.
Vector linearOfLab(double lightness, double a, double b)
{
    // Where Lab's cube curve and its straight piece near black meet: epsilon is the limit for the
    // cubes, and kappa * epsilon = 8 is the same limit as a lightness.
    constexpr double kappa = 24389.0 / 27.0;
    constexpr double epsilon = 216.0 / 24389.0;
    // X, Y and Z of the white from its chromaticity x = 0.3457, y = 0.3585, scaled to Y = 1: x /
    // y, 1 and (1 - x - y) / y.
    constexpr double whiteD50[3] = { 0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585 };
    constexpr double d50ToD65[3][3] = {
        { 0.955473421488075, -0.02309845494876471, 0.06325924320057072 },
        { -0.0283697093338637, 1.0099953980813041, 0.021041441191917323 },
        { 0.012314014864481998, -0.020507649298898964, 1.330365926242124 },
    };
    constexpr double xyzToLinear[3][3] = {
        { 12831.0 / 3959.0, -329.0 / 214.0, -1974.0 / 3959.0 },
        { -851781.0 / 878810.0, 1648619.0 / 878810.0, 36519.0 / 878810.0 },
        { 705.0 / 12673.0, -2585.0 / 12673.0, 705.0 / 667.0 },
    };
    // Undoes Lab's definition: lightness alone gives f1, a shifts f0 for X, and b shifts f2 for Z.
    // With lightness 100 and a = b = 0 all three are 1, so XYZ is the D50 white itself.
    const double f1 = (lightness + 16.0) / 116.0;
    const double f0 = a / 500.0 + f1;
    const double f2 = f1 - b / 200.0;
    // At or below the limit the straight piece takes over; it may go negative for a strong a or b,
    // which later shows as a colour outside sRGB.
    const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116.0 * f0 - 16.0) / kappa;
    const double y = lightness > kappa * epsilon ? f1 * f1 * f1 : lightness / kappa;
    const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116.0 * f2 - 16.0) / kappa;
    const Vector xyzD50 = { x * whiteD50[0], y * whiteD50[1], z * whiteD50[2] };
    return multiplied(xyzToLinear, multiplied(d50ToD65, xyzD50));
}

// Linear light to the sRGB value, CSS Color 4's transfer function.
double encoded(double linear)
{
    // The straight piece near black avoids the power curve's steep start. Linear 0.5 becomes about
    // 0.735, which is 188 of 255.
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

int eightBit(double channel)
{
    // Rounds halves up, so 0.5 (127.5) becomes 128. The clamp absorbs what the gamut tolerance let
    // through and keeps the result within 0 ... 255.
    return int(std::floor(std::clamp(channel, 0.0, 1.0) * 255.0 + 0.5));
}

// The OKLCH coordinates of linear light that may lie outside 0 ... 1.
OkLch okLchOfLinear(const Vector &linear)
{
    const Vector cones = multiplied(OkLab::linearToCones, linear);
    // cbrt and not pow: a colour outside sRGB can make a cone value negative, for which pow with a
    // fractional exponent gives NaN.
    const Vector roots = { std::cbrt(cones[0]), std::cbrt(cones[1]), std::cbrt(cones[2]) };
    const Vector lab = multiplied(OkLab::rootsToLab, roots);
    // Lab to polar form: the distance from the grey axis is the chroma. atan2 answers in -π ... π,
    // so the hue still has to be brought to 0 ... 360.
    return OkLch { lab[0], std::hypot(lab[1], lab[2]),
                   normalisedHue(std::atan2(lab[2], lab[1]) * degreesPerRadian) };
}

// A colour ready for the screen and whether it had to be altered to fit. The default, an invalid
// QColor, stands in readings that carry no colour.
struct Converted
{
    QColor colour;
    bool mapped = false;
};

Converted fromOkLch(const OkLch &colour)
{
    // OkLch does the gamut mapping; its flag says "was inside", the opposite of mapped.
    const OkLch::Mapped result = colour.mapped();
    return { result.colour, !result.inGamut };
}

Converted fromLinear(const Vector &linear)
{
    const bool inside = std::all_of(linear.begin(), linear.end(), [](double channel) {
        return channel >= -gamutTolerance && channel <= 1.0 + gamutTolerance;
    });
    // Clamping the channels one by one would shift the hue, so a colour outside takes the way
    // through OKLCH and its mapping.
    if (!inside)
        return fromOkLch(okLchOfLinear(linear));
    // A channel may still miss the range by up to the tolerance, such as -0.0000005. It is taken
    // as exactly 0 or 1, and the colour is not reported as mapped.
    return { QColor::fromRgb(eightBit(encoded(std::clamp(linear[0], 0.0, 1.0))),
                             eightBit(encoded(std::clamp(linear[1], 0.0, 1.0))),
                             eightBit(encoded(std::clamp(linear[2], 0.0, 1.0)))),
             false };
}

// The sRGB value to linear light, extended beyond 0 ... 1 by symmetry, as CSS Color 4 does.
double decoded(double channel)
{
    // The curve is applied to the magnitude and the sign put back, so 0.5 gives about 0.214 and
    // -0.5 gives -0.214.
    const double magnitude = std::abs(channel);
    const double linear
        = magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, channel);
}

// An HSL or HWB colour: CSS clamps none of its components beyond a negative saturation, so one
// beyond its range lies outside sRGB and is gamut-mapped like a colour of any other notation.
Converted fromSrgb(const Vector &srgb)
{
    const bool inside = std::all_of(srgb.begin(), srgb.end(), [](double channel) {
        return channel >= -gamutTolerance && channel <= 1.0 + gamutTolerance;
    });
    // hsl(0 150% 50%) comes here with red 1.25 and green and blue -0.25. The mapping works on
    // linear light, hence the decoding first; a colour inside is rounded directly below, without
    // the detour and its rounding errors.
    if (!inside)
        return fromLinear({ decoded(srgb[0]), decoded(srgb[1]), decoded(srgb[2]) });
    return { QColor::fromRgb(eightBit(srgb[0]), eightBit(srgb[1]), eightBit(srgb[2])), false };
}

// ---- Reading -------------------------------------------------------------------------------

struct Component
{
    // The kind is kept next to the value because the notations differ in what they accept, and
    // "none", though it counts as 0, is not allowed wherever a 0 is.
    enum class Kind { Number, Percentage, Angle, None };
    Kind kind = Kind::None;
    double value = 0.0; // an angle in degrees
};

// Nothing is returned for a token that can be no component, and the caller then gives up the whole
// colour. Every angle is converted to degrees here, so later steps know one unit.
std::optional<Component> componentOf(const Token &token)
{
    using Kind = Component::Kind;
    switch (token.type) {
    case TokenType::Number:
        return Component { Kind::Number, token.value };
    case TokenType::Percentage:
        return Component { Kind::Percentage, token.value };
    case TokenType::Dimension:
        if (equalsKeyword(token.text, "deg"))
            return Component { Kind::Angle, token.value };
        if (equalsKeyword(token.text, "rad"))
            return Component { Kind::Angle, token.value * degreesPerRadian };
        // 400 gradians make a full circle, so 100grad is 90 degrees.
        if (equalsKeyword(token.text, "grad"))
            return Component { Kind::Angle, token.value * 0.9 };
        if (equalsKeyword(token.text, "turn"))
            return Component { Kind::Angle, token.value * 360.0 };
        // A number with any other unit, such as 10px, is no part of a colour.
        return std::nullopt;
    case TokenType::Ident:
        if (equalsKeyword(token.text, "none"))
            return Component { Kind::None, 0.0 };
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

struct Arguments
{
    Component components[3];
    // Empty when no alpha was written, which means opaque. That differs from a written "none",
    // which counts as 0 and so as transparent.
    std::optional<Component> alpha;
    // Separated by commas (CSS Color 3's syntax) rather than by whitespace.
    bool legacy = false;
};

// What follows a colour function's "(" up to its ")": three components separated by commas,
// then optionally ", alpha", or separated by whitespace, then optionally "/ alpha".
std::optional<Arguments> readArguments(CssTokenizer &tokens)
{
    Arguments arguments;
    // The tokenizer must stand right behind the "(", whose Function token the caller has already
    // taken.
    Token token = tokens.nextSignificant();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            token = tokens.nextSignificant();
            // The token after the first component settles the syntax for the rest. If it is no
            // comma, it already is the second component and must not be skipped. Mixed separators
            // fail either way: "1, 2 3" lacks its second comma, and in "1 2, 3" the comma is taken
            // for a component.
            if (i == 1)
                arguments.legacy = token.type == TokenType::Comma;
            if (arguments.legacy) {
                if (token.type != TokenType::Comma)
                    return std::nullopt;
                token = tokens.nextSignificant();
            }
        }
        const std::optional<Component> component = componentOf(token);
        if (!component)
            return std::nullopt;
        arguments.components[i] = *component;
    }
    token = tokens.nextSignificant();
    // The alpha's separator has to suit the syntax; a "/" after commas, or a comma after spaces,
    // is left in token and fails the test for ")".
    if (arguments.legacy ? token.type == TokenType::Comma : token.isDelim(u'/')) {
        arguments.alpha = componentOf(tokens.nextSignificant());
        if (!arguments.alpha)
            return std::nullopt;
        token = tokens.nextSignificant();
    }
    if (token.type != TokenType::CloseParen)
        return std::nullopt;
    return arguments;
}

// A component's value with a percentage taken of reference; none counts as 0.
double valueOf(const Component &component, double reference)
{
    // With reference 255, 50 % gives 127.5, while a plain 50 stays 50: the reference touches
    // percentages only.
    switch (component.kind) {
    case Component::Kind::Percentage:
        return component.value * reference / 100.0;
    case Component::Kind::None:
        return 0.0;
    default:
        return component.value;
    }
}

// Transparent and ColorFunction are kept apart from Invalid because they are recognised CSS, and
// the user gets a message of their own for each.
enum class Outcome { Colour, Transparent, Invalid, ColorFunction };

struct Reading
{
    // A reading made with {} is thus a failure; converted has a meaning only with Outcome::Colour.
    Outcome outcome = Outcome::Invalid;
    Converted converted;
};

Reading opaque(const Converted &converted)
{
    return { Outcome::Colour, converted };
}

// Takes the digits without their "#": 3 or 6 for a colour, 4 or 8 with an alpha at the end.
Reading hexColour(QStringView digits)
{
    const qsizetype count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return {};
    // Large enough only because of the test of the count above.
    int values[8];
    for (qsizetype i = 0; i < count; ++i) {
        values[i] = HtmlColour::hexDigitValue(digits[i]);
        if (values[i] < 0)
            return {};
    }
    const bool shortForm = count <= 4;
    const auto channel = [&](int index) {
        // A short digit stands for itself doubled: 3 is 0x33, which is 3 * 17 = 51. In the long
        // form channel 1 uses digits 2 and 3.
        return shortForm ? values[index] * 17 : values[2 * index] * 16 + values[2 * index + 1];
    };
    // The count is tested first because channel(3) reads digits that shorter forms do not have.
    // #3366CCFF passes as opaque; #3366CCFE counts as transparent.
    if ((count == 4 || count == 8) && channel(3) != 255)
        return { Outcome::Transparent, {} };
    return opaque({ QColor::fromRgb(channel(0), channel(1), channel(2)), false });
}

enum class Notation { Rgb, Hsl, Hwb, Lab, Lch, OkLab, OkLch };

// rgba and hsla are mere aliases: either spelling may come with or without an alpha.
std::optional<Notation> notationOf(QStringView name)
{
    if (equalsKeyword(name, "rgb") || equalsKeyword(name, "rgba"))
        return Notation::Rgb;
    if (equalsKeyword(name, "hsl") || equalsKeyword(name, "hsla"))
        return Notation::Hsl;
    if (equalsKeyword(name, "hwb"))
        return Notation::Hwb;
    if (equalsKeyword(name, "lab"))
        return Notation::Lab;
    if (equalsKeyword(name, "lch"))
        return Notation::Lch;
    if (equalsKeyword(name, "oklab"))
        return Notation::OkLab;
    if (equalsKeyword(name, "oklch"))
        return Notation::OkLch;
    return std::nullopt;
}

// Whether the components fit the notation: a hue is a number or an angle, every other
// component a number or a percentage; none only in the space syntax; the comma syntax only for
// rgb() and hsl(), rgb() with numbers only or percentages only, hsl() with percentages.
bool fits(Notation notation, const Arguments &arguments)
{
    using Kind = Component::Kind;
    // Where the hue stands, -1 for a notation without one; then no index equals it and angles are
    // refused everywhere.
    const int hueIndex = notation == Notation::Hsl || notation == Notation::Hwb ? 0
        : notation == Notation::Lch || notation == Notation::OkLch              ? 2
                                                                                : -1;
    for (int i = 0; i < 3; ++i) {
        const Kind kind = arguments.components[i].kind;
        // Names the one kind forbidden at each place: a percentage for the hue, an angle for
        // anything else.
        if (kind == (i == hueIndex ? Kind::Percentage : Kind::Angle))
            return false;
    }
    if (arguments.alpha && arguments.alpha->kind == Kind::Angle)
        return false;
    // The space syntax has no further limits, so rgb(255 50% 0) and hsl(220 60 50) both fit; with
    // commas both are refused below.
    if (!arguments.legacy)
        return true;
    if (notation != Notation::Rgb && notation != Notation::Hsl)
        return false;
    if (arguments.alpha && arguments.alpha->kind == Kind::None)
        return false;
    for (const Component &component : arguments.components) {
        if (component.kind == Kind::None)
            return false;
    }
    const Component *c = arguments.components;
    if (notation == Notation::Rgb)
        return c[0].kind == c[1].kind && c[1].kind == c[2].kind;
    return c[1].kind == Kind::Percentage && c[2].kind == Kind::Percentage;
}

// Expects arguments that have passed fits, which is why no kind is checked again. The references
// given to valueOf are what 100 % means for that component.
Converted converted(Notation notation, const Arguments &arguments)
{
    const Component *c = arguments.components;
    switch (notation) {
    case Notation::Rgb: {
        // Channels of 0 ... 255, rounded there, so that 50 % is 127.5 and rounds up.
        int channels[3];
        // The clamp keeps every rgb() colour inside sRGB, so it is never mapped: rgb(300 0 0) is
        // simply 255, 0, 0.
        for (int i = 0; i < 3; ++i)
            channels[i] = int(std::floor(std::clamp(valueOf(c[i], 255.0), 0.0, 255.0) + 0.5));
        return { QColor::fromRgb(channels[0], channels[1], channels[2]), false };
    }
    case Notation::Hsl:
        // The hue's reference of 0.0 is never used, as fits lets no percentage through there. Only
        // a negative saturation is raised to 0; the lightness goes on as it is.
        return fromSrgb(srgbOfHsl(normalisedHue(valueOf(c[0], 0.0)),
                                  std::max(valueOf(c[1], 100.0), 0.0), valueOf(c[2], 100.0)));
    case Notation::Hwb:
        return fromSrgb(srgbOfHwb(normalisedHue(valueOf(c[0], 0.0)), valueOf(c[1], 100.0),
                                  valueOf(c[2], 100.0)));
    case Notation::Lab:
        // 100 % of a or b is 125, so lab(50% 40% 0) has a = 50.
        return fromLinear(linearOfLab(std::clamp(valueOf(c[0], 100.0), 0.0, 100.0),
                                      valueOf(c[1], 125.0), valueOf(c[2], 125.0)));
    case Notation::Lch: {
        // 100 % of chroma is 150. A negative chroma would point to the opposite hue, so it is
        // raised to 0 before the polar form becomes a and b.
        const double chroma = std::max(valueOf(c[1], 150.0), 0.0);
        const double hue = normalisedHue(valueOf(c[2], 0.0)) / degreesPerRadian;
        return fromLinear(linearOfLab(std::clamp(valueOf(c[0], 100.0), 0.0, 100.0),
                                      chroma * std::cos(hue), chroma * std::sin(hue)));
    }
    case Notation::OkLab: {
        // 100 % of either axis is 0.4. The pair is turned into chroma and hue because the gamut
        // mapping takes OKLCH.
        const double a = valueOf(c[1], 0.4);
        const double b = valueOf(c[2], 0.4);
        return fromOkLch(OkLch { std::clamp(valueOf(c[0], 1.0), 0.0, 1.0), std::hypot(a, b),
                                 normalisedHue(std::atan2(b, a) * degreesPerRadian) });
    }
    case Notation::OkLch:
        return fromOkLch(OkLch { std::clamp(valueOf(c[0], 1.0), 0.0, 1.0),
                                 std::max(valueOf(c[1], 0.4), 0.0),
                                 normalisedHue(valueOf(c[2], 0.0)) });
    }
    return {};
}

// One colour from its first token on; the tokenizer stands after it.
Reading readColour(const Token &first, CssTokenizer &tokens)
{
    switch (first.type) {
    case TokenType::Hash:
        return hexColour(first.text);
    case TokenType::Ident: {
        if (equalsKeyword(first.text, "transparent"))
            return { Outcome::Transparent, {} };
        const std::optional<QRgb> rgb = namedColour(first.text);
        if (!rgb)
            return {};
        return opaque({ QColor::fromRgb(*rgb), false });
    }
    case TokenType::Function: {
        // Tested before the arguments are read, since their form differs from that of the other
        // functions; parse stops at this outcome without looking at the rest.
        if (equalsKeyword(first.text, "color"))
            return { Outcome::ColorFunction, {} };
        const std::optional<Notation> notation = notationOf(first.text);
        if (!notation)
            return {};
        const std::optional<Arguments> arguments = readArguments(tokens);
        if (!arguments || !fits(*notation, *arguments))
            return {};
        // "none" gives 0, and values beyond the range are clamped, so an alpha of 1.5 or 150% is
        // opaque. Anything below 1 ends as transparent before a conversion is made.
        const double alpha
            = arguments->alpha ? std::clamp(valueOf(*arguments->alpha, 1.0), 0.0, 1.0) : 1.0;
        if (alpha < 1.0)
            return { Outcome::Transparent, {} };
        return opaque(converted(*notation, *arguments));
    }
    default:
        return {};
    }
}

// German quotation marks around the shortened text, so that a long paste does not swamp the
// message.
QString quoted(QStringView text)
{
    return QStringLiteral("\u201E%1\u201C").arg(CssColour::shownText(text));
}

// The sentence with the text, quoted, for its "%1".
QString failure(QStringView text, const QString &sentence)
{
    // The text is put into a fixed sentence in one pass, so a "%1" typed by the user appears as
    // typed.
    return sentence.arg(quoted(text));
}

} // namespace

CssColour::Result CssColour::parse(QStringView text)
{
    Result result;
    CssTokenizer tokens(text);
    const Token first = tokens.nextSignificant();
    // Blank text and text that shows something but holds no token get different messages, as
    // quoting a blank would show an empty pair of marks.
    if (first.type == TokenType::End) {
        result.error = shownText(text).isEmpty()
            ? QStringLiteral("Es ist keine Farbe angegeben.")
            : failure(text, QStringLiteral("%1 enth\u00E4lt keine Farbe."));
        return result;
    }
    const QString notAColour = QStringLiteral("%1 ist keine CSS-Farbe.");
    const Reading reading = readColour(first, tokens);
    if (reading.outcome == Outcome::ColorFunction) {
        result.error = failure(text,
                               QStringLiteral("%1: color() wird hier nicht gelesen; bitte als "
                                              "rgb(), lab() oder oklch() angeben."));
        return result;
    }
    if (reading.outcome == Outcome::Invalid) {
        result.error = failure(text, notAColour);
        return result;
    }
    // What follows the colour is checked before transparency is reported, so "transparent blue" is
    // told that it holds two colours.
    Token token = tokens.nextSignificant();
    // A declaration's "!important" may stay on a copied value, provided that nothing comes after
    // it.
    if (token.isDelim(u'!')) {
        token = tokens.nextSignificant();
        if (token.type != TokenType::Ident || !equalsKeyword(token.text, "important")
            || tokens.nextSignificant().type != TokenType::End) {
            result.error = failure(text, notAColour);
            return result;
        }
    } else if (token.type != TokenType::End) {
        // Steps over a comma so that "red, blue" is treated like "red blue". The second reading
        // serves only to choose the message; its colour is dropped.
        if (token.type == TokenType::Comma)
            token = tokens.nextSignificant();
        if (readColour(token, tokens).outcome != Outcome::Invalid) {
            result.error = failure(
                text,
                QStringLiteral("%1 enth\u00E4lt mehr als eine Farbe; bitte nur eine angeben."));
        } else {
            result.error = failure(text, notAColour);
        }
        return result;
    }
    if (reading.outcome == Outcome::Transparent) {
        result.error = failure(text,
                               QStringLiteral("%1 ist durchsichtig. Durchsichtige Farben kann eine "
                                              "Seite hier nicht zeigen."));
        return result;
    }
    result.colour = reading.converted.colour;
    result.mapped = reading.converted.mapped;
    return result;
}

QString CssColour::shownText(QStringView text)
{
    constexpr qsizetype limit = 40;
    const QStringView trimmed = text.trimmed();
    qsizetype length = std::min(trimmed.size(), limit);
    // The limit counts UTF-16 units. If the 40th is the first half of a surrogate pair, it is left
    // out too, as half a character cannot be shown.
    if (length < trimmed.size() && length > 0 && trimmed[length - 1].isHighSurrogate())
        --length;
    // Line breaks and runs of spaces become single spaces, after the cut, so the result may be
    // shorter than the limit.
    QString shown = trimmed.left(length).toString().simplified();
    for (QChar &c : shown) {
        // Control characters that are not white space survive simplified(); the replacement
        // character makes them visible.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    // Compares the length at the cut, not that of the simplified text, so the ellipsis appears
    // only when something was cut off.
    if (length < trimmed.size())
        shown += QChar(0x2026);
    return shown;
}
