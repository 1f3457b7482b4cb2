#pragma once

#include <QColor>
#include <QString>

// Contrast of text on its background by WCAG 2.2: relative luminance of sRGB colours, the contrast
// ratio, its German notation and the four verdicts for normal and large text.
class Contrast
{
public:
    // Linear light (0 ... 1) of one 8-bit sRGB channel value, by WCAG's sRGB curve.
    static double linearChannel(int value);
    // Relative luminance (0 black ... 1 white) of a colour's 8-bit RGB channels: the sum of their
    // linear light weighted by these.
    static constexpr double redWeight = 0.2126;
    static constexpr double greenWeight = 0.7152;
    static constexpr double blueWeight = 0.0722;
    static double relativeLuminance(const QColor &colour);

    // (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black and white. The order
    // of the two colours does not matter.
    static double ratio(const QColor &first, const QColor &second);
    // The same ratio from the two relative luminances.
    static double ratioOfLuminances(double first, double second);

    // "12,63 : 1": two decimals, cut off (never rounded up), so a shown "4,50" always means at
    // least 4.5.
    static QString formatRatio(double ratio);
    // The hundredths formatRatio() shows: the largest h with h / 100 <= ratio.
    static int hundredths(double ratio);

    // The thresholds of the four verdicts; a ratio passes when it is at least the threshold.
    enum class Level { NormalAA, NormalAAA, LargeAA, LargeAAA };
    static double threshold(Level level);
    static bool passes(double ratio, Level level) { return ratio >= threshold(level); }

    // "AA erfüllt", "AAA nicht erfüllt" and so on.
    static QString verdictText(Level level, bool passed);
};
