#pragma once

#include "colour/oklch.h"

#include <QColor>
#include <QString>

#include <array>

// One of the six channels that the three sliders mix: red, green and blue (positions 0 to 255),
// or the OKLCH lightness (0 to 100 %), chroma (0 to 0.370 in steps of 0.005) and hue (0 to 359°).
// Each knows its slider's range and steps, the texts a user sees and hears for it, and how its
// positions stand for coordinates.
class MixingChannel
{
public:
    enum class Id { Red, Green, Blue, Lightness, Chroma, Hue };

    static const MixingChannel &of(Id id);
    // The three channels of the RGB mixing and of the OKLCH one, in slider order.
    static constexpr std::array<Id, 3> rgbChannels { Id::Red, Id::Green, Id::Blue };
    static constexpr std::array<Id, 3> okLchChannels { Id::Lightness, Id::Chroma, Id::Hue };

    Id id() const { return m_id; }
    bool isOkLch() const { return m_id >= Id::Lightness; }
    // The slider's positions run from 0 to maximum(); an arrow key moves one, a page key
    // pageStep().
    int maximum() const { return m_maximum; }
    int pageStep() const { return m_pageStep; }
    // What one position stands for: 1 for red, green, blue and hue, 0.01 for lightness, 0.005
    // for chroma.
    double stepSize() const { return m_stepSize; }
    // What a screen reader gets as the slider's value per position: 1, or 0.005 for chroma,
    // whose value is read as the coordinate itself.
    double valueScale() const { return m_id == Id::Chroma ? m_stepSize : 1.0; }

    // The letter above the slider ("R", "L"), its accessible name ("Rot", "Helligkeit"), its
    // hint ("Einstellen des roten Farbanteiles …") and the undo step of a run of it
    // ("Schieberegler Rot").
    const QString &letter() const { return m_letter; }
    const QString &name() const { return m_name; }
    const QString &hint() const { return m_hint; }
    const QString &stepText() const { return m_stepText; }
    // The number above the slider: the position itself, for chroma the coordinate with three
    // decimals and a decimal comma ("0,150").
    QString numberText(int position) const;

    // The coordinate of a position, and the position nearest to a coordinate (within the range).
    double coordinateOf(int position) const { return position * m_stepSize; }
    int positionOf(double coordinate) const;

    // The OKLCH coordinates of three slider positions (lightness, chroma, hue), and the positions
    // nearest to a colour's coordinates; a grey, whose hue is undefined, keeps the hue position
    // given.
    static OkLch coordinatesOf(const std::array<int, 3> &positions);
    static std::array<int, 3> okLchPositionsOf(const QColor &colour, int hueOfGrey);

private:
    MixingChannel(Id id, int maximum, int pageStep, double stepSize, const QString &letter,
                  const QString &name, const QString &hint);

    Id m_id;
    int m_maximum;
    int m_pageStep;
    double m_stepSize;
    QString m_letter;
    QString m_name;
    QString m_hint;
    QString m_stepText;
};
