#include "colour/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Linear light of each 8-bit sRGB channel value, computed once.
const std::array<double, 256> &linearChannels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values {};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            values[size_t(v)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table;
}
} // namespace

double Contrast::linearChannel(int value)
{
    return linearChannels()[size_t(value & 0xFF)];
}

double Contrast::relativeLuminance(const QColor &colour)
{
    const std::array<double, 256> &linear = linearChannels();
    const QRgb rgb = colour.rgb();
    return redWeight * linear[size_t(qRed(rgb))] + greenWeight * linear[size_t(qGreen(rgb))]
        + blueWeight * linear[size_t(qBlue(rgb))];
}

double Contrast::ratio(const QColor &first, const QColor &second)
{
    return ratioOfLuminances(relativeLuminance(first), relativeLuminance(second));
}

double Contrast::ratioOfLuminances(double first, double second)
{
    return first >= second ? (first + 0.05) / (second + 0.05) : (second + 0.05) / (first + 0.05);
}

int Contrast::hundredths(double ratio)
{
    // ratio * 100 may land just beside a whole number (4.35 * 100 gives 434.99999999999994), so
    // the cut is corrected against the hundredths themselves: the result is the largest h with
    // h / 100 <= ratio, with h / 100 rounded to double as any decimal literal would be.
    long long hundredths = std::llround(std::floor(ratio * 100.0));
    while (double(hundredths + 1) / 100.0 <= ratio)
        ++hundredths;
    while (hundredths > 0 && double(hundredths) / 100.0 > ratio)
        --hundredths;
    return int(hundredths);
}

QString Contrast::formatRatio(double ratio)
{
    int shown = std::max(hundredths(ratio), 0);
    // Digits of the whole part, last first.
    char whole[12];
    int wholeDigits = 0;
    int rest = shown / 100;
    do {
        whole[wholeDigits++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    char text[24];
    int length = 0;
    while (wholeDigits > 0)
        text[length++] = whole[--wholeDigits];
    for (const char c :
         { ',', char('0' + shown % 100 / 10), char('0' + shown % 10), ' ', ':', ' ', '1' })
        text[length++] = c;
    return QString::fromLatin1(text, length);
}

double Contrast::threshold(Level level)
{
    switch (level) {
    case Level::NormalAA:
        return 4.5;
    case Level::NormalAAA:
        return 7.0;
    case Level::LargeAA:
        return 3.0;
    case Level::LargeAAA:
        return 4.5;
    }
    return 0.0;
}

QString Contrast::verdictText(Level level, bool passed)
{
    const bool triple = level == Level::NormalAAA || level == Level::LargeAAA;
    const QString grade = triple ? QStringLiteral("AAA") : QStringLiteral("AA");
    return grade + (passed ? QStringLiteral(" erfüllt") : QStringLiteral(" nicht erfüllt"));
}
