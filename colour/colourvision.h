#pragma once

#include <QColor>
#include <QString>

#include <array>

// One way of seeing colours: normal vision or a colour-vision deficiency at a strength, and how
// a colour looks that way. A value type; the choice the windows follow is held by
// ColourVisionSimulation.
//
// The three dichromacies use the simulation matrices of Machado, Oliveira and Fernandes (2009);
// achromatopsia shows the relative luminance of a colour as grey. Both work in linear light: the
// sRGB channels are decoded, multiplied by the matrix, clamped to [0, 1], encoded again and
// rounded to 8 bits.
class ColourVision
{
public:
    enum class Deficiency {
        None, // normal colour vision
        Protanopia, // no long-wave (red) cones
        Deuteranopia, // no medium-wave (green) cones
        Tritanopia, // no short-wave (blue) cones
        Achromatopsia, // no colours at all, only lightness
    };

    // Normal colour vision.
    ColourVision() = default;
    // A deficiency at a strength in percent, 0 to 100: 100 is the full deficiency, weaker
    // strengths are the anomalous trichromacies (for achromatopsia a mix in linear light between
    // the colour and its grey), 0 is normal vision. The published matrices come in steps of
    // 10 %; a strength between two steps is taken to the nearer one, a strength outside 0..100
    // to the nearer end.
    ColourVision(Deficiency deficiency, int strengthPercent);

    Deficiency deficiency() const { return m_deficiency; }
    int strengthPercent() const { return m_strengthPercent; }
    // True when every colour looks as it is: normal vision, or strength 0.
    bool isNormal() const { return m_deficiency == Deficiency::None || m_strengthPercent == 0; }

    // How a colour's 8-bit RGB channels look, as an opaque colour of 8-bit channels.
    QColor simulate(const QColor &colour) const;

    // The matrix simulate() applies to linear light (Contrast::linearChannel), rows for red,
    // green, blue of the result; the identity for normal vision.
    using Matrix = std::array<std::array<double, 3>, 3>;
    const Matrix &matrix() const { return m_matrix; }
    // The 8-bit channel value simulate() gives for a row's linear light: clamped to [0, 1],
    // encoded to sRGB and rounded. It rises with the linear light.
    static int encodedChannel(double linear);

    // The German name of a deficiency: "Normale Farbsicht", "Protanopie", "Deuteranopie",
    // "Tritanopie", "Achromatopsie".
    static QString nameOf(Deficiency deficiency);
    // "Deuteranopie, 100 %"; "Normale Farbsicht" while isNormal().
    QString description() const;

    friend bool operator==(const ColourVision &a, const ColourVision &b)
    {
        return a.m_deficiency == b.m_deficiency && a.m_strengthPercent == b.m_strengthPercent;
    }
    friend bool operator!=(const ColourVision &a, const ColourVision &b) { return !(a == b); }

private:
    Deficiency m_deficiency = Deficiency::None;
    int m_strengthPercent = 0;
    // The matrix in linear light, rows for red, green, blue of the result.
    Matrix m_matrix { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
};
