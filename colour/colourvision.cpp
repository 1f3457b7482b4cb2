/*
 * Computes how a colour looks with a colour-vision deficiency. The constructor settles the
 * strength and picks one 3x3 matrix, either from a table or, for achromatopsia, calculated from
 * the luminance weights. simulate() then takes the 8-bit channels to linear light, applies that
 * matrix and passes each row's sum to encodedChannel(). Because the matrix is fixed at
 * construction, simulate() needs no choice by deficiency, and isNormal() lets it skip the
 * arithmetic. description() words the same deficiency and rounded strength for display.
 */
#include "colour/colourvision.h"

#include "colour/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;
// One matrix for each severity 0.0, 0.1, ... 1.0.
using MatrixTable = std::array<Matrix, 11>;

// The simulation matrices of Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009, for linear RGB, as the authors
// publish them on www.inf.ufrgs.br/~oliveira/pubs_files/CVD_Simulation/CVD_Simulation.html (the
// Python packages colour-science and colorspacious carry the same values). Severity 1.0 is the
// dichromacy; the weaker ones are the anomalous trichromacies (protanomaly, deuteranomaly,
// tritanomaly).
const MatrixTable protanopiaMatrices = { {
    // 0.0
    { { { 1.000000, 0.0, 0.0 }, { 0.0, 1.000000, 0.0 }, { 0.0, 0.0, 1.000000 } } },
    // 0.1
    { { { 0.856167, 0.182038, -0.038205 },
        { 0.029342, 0.955115, 0.015544 },
        { -0.002880, -0.001563, 1.004443 } } },
    // 0.2
    { { { 0.734766, 0.334872, -0.069637 },
        { 0.051840, 0.919198, 0.028963 },
        { -0.004928, -0.004209, 1.009137 } } },
    // 0.3
    { { { 0.630323, 0.465641, -0.095964 },
        { 0.069181, 0.890046, 0.040773 },
        { -0.006308, -0.007724, 1.014032 } } },
    // 0.4
    { { { 0.539009, 0.579343, -0.118352 },
        { 0.082546, 0.866121, 0.051332 },
        { -0.007136, -0.011959, 1.019095 } } },
    // 0.5
    { { { 0.458064, 0.679578, -0.137642 },
        { 0.092785, 0.846313, 0.060902 },
        { -0.007494, -0.016807, 1.024301 } } },
    // 0.6
    { { { 0.385450, 0.769005, -0.154455 },
        { 0.100526, 0.829802, 0.069673 },
        { -0.007442, -0.022190, 1.029632 } } },
    // 0.7
    { { { 0.319627, 0.849633, -0.169261 },
        { 0.106241, 0.815969, 0.077790 },
        { -0.007025, -0.028051, 1.035076 } } },
    // 0.8
    { { { 0.259411, 0.923008, -0.182420 },
        { 0.110296, 0.804340, 0.085364 },
        { -0.006276, -0.034346, 1.040622 } } },
    // 0.9
    { { { 0.203876, 0.990338, -0.194214 },
        { 0.112975, 0.794542, 0.092483 },
        { -0.005222, -0.041043, 1.046265 } } },
    // 1.0
    { { { 0.152286, 1.052583, -0.204868 },
        { 0.114503, 0.786281, 0.099216 },
        { -0.003882, -0.048116, 1.051998 } } },
} };
// Indexed by strength / 10, like the other two tables, so the order of the entries matters. The
// rows of the 1.0 matrix add up to 1 within rounding, which keeps a grey input grey.
const MatrixTable deuteranopiaMatrices = { {
    // 0.0
    { { { 1.000000, 0.0, 0.0 }, { 0.0, 1.000000, 0.0 }, { 0.0, 0.0, 1.000000 } } },
    // 0.1
    { { { 0.866435, 0.177704, -0.044139 },
        { 0.049567, 0.939063, 0.011370 },
        { -0.003453, 0.007233, 0.996220 } } },
    // 0.2
    { { { 0.760729, 0.319078, -0.079807 },
        { 0.090568, 0.889315, 0.020117 },
        { -0.006027, 0.013325, 0.992702 } } },
    // 0.3
    { { { 0.675425, 0.433850, -0.109275 },
        { 0.125303, 0.847755, 0.026942 },
        { -0.007950, 0.018572, 0.989378 } } },
    // 0.4
    { { { 0.605511, 0.528560, -0.134071 },
        { 0.155318, 0.812366, 0.032316 },
        { -0.009376, 0.023176, 0.986200 } } },
    // 0.5
    { { { 0.547494, 0.607765, -0.155259 },
        { 0.181692, 0.781742, 0.036566 },
        { -0.010410, 0.027275, 0.983136 } } },
    // 0.6
    { { { 0.498864, 0.674741, -0.173604 },
        { 0.205199, 0.754872, 0.039929 },
        { -0.011131, 0.030969, 0.980162 } } },
    // 0.7
    { { { 0.457771, 0.731899, -0.189670 },
        { 0.226409, 0.731012, 0.042579 },
        { -0.011595, 0.034333, 0.977261 } } },
    // 0.8
    { { { 0.422823, 0.781057, -0.203881 },
        { 0.245752, 0.709602, 0.044646 },
        { -0.011843, 0.037423, 0.974421 } } },
    // 0.9
    { { { 0.392952, 0.823610, -0.216562 },
        { 0.263559, 0.690210, 0.046232 },
        { -0.011910, 0.040281, 0.971630 } } },
    // 1.0
    { { { 0.367322, 0.860646, -0.227968 },
        { 0.280085, 0.672501, 0.047413 },
        { -0.011820, 0.042940, 0.968881 } } },
} };
// Some entries are negative or above 1, so a row's sum can leave [0, 1]. At 1.0 pure red gives
// 1.255528, -0.078411 and 0.004733, which encodedChannel() turns into 255, 0 and 15.
const MatrixTable tritanopiaMatrices = { {
    // 0.0
    { { { 1.000000, 0.0, 0.0 }, { 0.0, 1.000000, 0.0 }, { 0.0, 0.0, 1.000000 } } },
    // 0.1
    { { { 0.926670, 0.092514, -0.019184 },
        { 0.021191, 0.964503, 0.014306 },
        { 0.008437, 0.054813, 0.936750 } } },
    // 0.2
    { { { 0.895720, 0.133330, -0.029050 },
        { 0.029997, 0.945400, 0.024603 },
        { 0.013027, 0.104707, 0.882266 } } },
    // 0.3
    { { { 0.905871, 0.127791, -0.033662 },
        { 0.026856, 0.941251, 0.031893 },
        { 0.013410, 0.148296, 0.838294 } } },
    // 0.4
    { { { 0.948035, 0.089490, -0.037526 },
        { 0.014364, 0.946792, 0.038844 },
        { 0.010853, 0.193991, 0.795156 } } },
    // 0.5
    { { { 1.017277, 0.027029, -0.044306 },
        { -0.006113, 0.958479, 0.047634 },
        { 0.006379, 0.248708, 0.744913 } } },
    // 0.6
    { { { 1.104996, -0.046633, -0.058363 },
        { -0.032137, 0.971635, 0.060503 },
        { 0.001336, 0.317922, 0.680742 } } },
    // 0.7
    { { { 1.193214, -0.109812, -0.083402 },
        { -0.058496, 0.979410, 0.079086 },
        { -0.002346, 0.403492, 0.598854 } } },
    // 0.8
    { { { 1.257728, -0.139648, -0.118081 },
        { -0.078003, 0.975409, 0.102594 },
        { -0.003316, 0.501214, 0.502102 } } },
    // 0.9
    { { { 1.278864, -0.125333, -0.153531 },
        { -0.084748, 0.957674, 0.127074 },
        { -0.000989, 0.601151, 0.399838 } } },
    // 1.0
    { { { 1.255528, -0.076749, -0.178779 },
        { -0.078411, 0.930809, 0.147602 },
        { 0.004733, 0.691367, 0.303900 } } },
} };

// The weights of linear red, green and blue in the relative luminance (sRGB, WCAG).
constexpr std::array<double, 3> luminanceWeights { Contrast::redWeight, Contrast::greenWeight,
                                                   Contrast::blueWeight };

// Entry 0 is the identity in all three tables, so any of them would serve here. The reference
// stays valid because the table lives as long as the program.
const Matrix &identity()
{
    return protanopiaMatrices[0];
}

// Achromatopsia at strength s: (1 - s) times the colour plus s times its grey, where each
// channel of the grey is the luminance.
Matrix achromatopsiaMatrix(double strength)
{
    // The first term keeps part of the channel itself and stands only on the diagonal; the second
    // adds the same luminance share to every row. At strength 0 this is the identity. At 1 the
    // three rows are equal, so red, green and blue come out the same.
    Matrix matrix {};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            matrix[row][column]
                = (row == column ? 1.0 - strength : 0.0) + strength * luminanceWeights[column];
        }
    }
    return matrix;
}

} // namespace

// Clamping comes before rounding, so the strength is a multiple of 10 from 0 to 100. Integer
// division does the rounding, with halves going up: 34 gives 39 / 10 = 3 and so 30, 35 gives 40,
// and -20 gives 0.
ColourVision::ColourVision(Deficiency deficiency, int strengthPercent)
    : m_deficiency(deficiency)
    , m_strengthPercent((std::clamp(strengthPercent, 0, 100) + 5) / 10 * 10)
{
    // Lies in 0 to 10, matching the eleven entries of a table.
    const size_t step = size_t(m_strengthPercent / 10);
    switch (m_deficiency) {
    case Deficiency::None:
        // The strength is kept but has no effect on the matrix here.
        m_matrix = identity();
        break;
    case Deficiency::Protanopia:
        m_matrix = protanopiaMatrices[step];
        break;
    case Deficiency::Deuteranopia:
        m_matrix = deuteranopiaMatrices[step];
        break;
    case Deficiency::Tritanopia:
        m_matrix = tritanopiaMatrices[step];
        break;
    case Deficiency::Achromatopsia:
        // Divides by a double, since integer division would give 0 for every strength below 100.
        m_matrix = achromatopsiaMatrix(m_strengthPercent / 100.0);
        break;
    }
}

int ColourVision::encodedChannel(double linear)
{
    // Keeps the result within 0 to 255 whatever the matrix row gives.
    const double l = std::clamp(linear, 0.0, 1.0);
    // The sRGB curve is a straight line near black and a power above it: 0.002 encodes to about
    // 0.0258 and becomes 7, while 0.5 encodes to about 0.7354 and becomes 188.
    const double encoded = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    return int(std::lround(encoded * 255.0));
}

QColor ColourVision::simulate(const QColor &colour) const
{
    // Alpha is dropped here, so both return paths give an opaque colour.
    const QRgb rgb = colour.rgb();
    // Returns the channels untouched, with no trip through linear light and back.
    if (isNormal())
        return QColor::fromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    const std::array<double, 3> in { Contrast::linearChannel(qRed(rgb)),
                                     Contrast::linearChannel(qGreen(rgb)),
                                     Contrast::linearChannel(qBlue(rgb)) };
    // Kept apart from the input, because each row needs all three original channels.
    std::array<int, 3> out {};
    for (size_t row = 0; row < 3; ++row) {
        const std::array<double, 3> &m = m_matrix[row];
        out[row] = encodedChannel(m[0] * in[0] + m[1] * in[1] + m[2] * in[2]);
    }
    return QColor::fromRgb(out[0], out[1], out[2]);
}

QString ColourVision::nameOf(Deficiency deficiency)
{
    switch (deficiency) {
    case Deficiency::None:
        return QStringLiteral("Normale Farbsicht");
    case Deficiency::Protanopia:
        return QStringLiteral("Protanopie");
    case Deficiency::Deuteranopia:
        return QStringLiteral("Deuteranopie");
    case Deficiency::Tritanopia:
        return QStringLiteral("Tritanopie");
    case Deficiency::Achromatopsia:
        return QStringLiteral("Achromatopsie");
    }
    // Reached only by a value that has no case above; a new deficiency needs its own case to get a
    // name.
    return QString();
}

QString ColourVision::description() const
{
    // Strength 0 reads as normal vision too, whichever deficiency is set.
    if (isNormal())
        return nameOf(Deficiency::None);
    // Shows the rounded strength: protanopia made with 35 reads "Protanopie, 40 %".
    return nameOf(m_deficiency) + QStringLiteral(", ") + QString::number(m_strengthPercent)
        + QStringLiteral(" %");
}
