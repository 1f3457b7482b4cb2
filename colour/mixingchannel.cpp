/*
 * Converts slider positions to colour coordinates and back for the six mixing channels, whose
 * ranges and German texts come from one fixed table. A coordinate is rounded to the nearest step,
 * then wrapped for the hue or clamped for the others; the OKLCH helpers do this for three channels
 * at once. The channel objects are built once, on first use, and shared by reference.
 */
#include "colour/mixingchannel.h"

#include <algorithm>
#include <cmath>

MixingChannel::MixingChannel(Id id, int maximum, int pageStep, double stepSize,
                             const QString &letter, const QString &name, const QString &hint)
    : m_id(id)
    , m_maximum(maximum)
    , m_pageStep(pageStep)
    , m_stepSize(stepSize)
    , m_letter(letter)
    , m_name(name)
    , m_hint(hint)
    , m_stepText(QStringLiteral("Schieberegler ") + name)
{
}

const MixingChannel &MixingChannel::of(Id id)
{
    // The rows stand in the order of Id, as the enum value is the index; a new or moved Id needs
    // its row in the same place. Maximum times step is the top coordinate: 74 * 0.005 = 0.370 for
    // chroma.
    static const MixingChannel channels[] = {
        { Id::Red, 255, 1, 1.0, QStringLiteral("R"), QStringLiteral("Rot"),
          QStringLiteral("Einstellen des roten Farbanteiles für die ausgewählte Komponente") },
        { Id::Green, 255, 1, 1.0, QStringLiteral("G"), QStringLiteral("Grün"),
          QStringLiteral("Einstellen des grünen Farbanteiles für die ausgewählte Komponente") },
        { Id::Blue, 255, 1, 1.0, QStringLiteral("B"), QStringLiteral("Blau"),
          QStringLiteral("Einstellen des blauen Farbanteiles für die ausgewählte Komponente") },
        { Id::Lightness, 100, 10, 0.01, QStringLiteral("L"), QStringLiteral("Helligkeit"),
          QStringLiteral("Einstellen der Helligkeit (OKLCH L, 0 bis 100 %) für die ausgewählte "
                         "Komponente") },
        { Id::Chroma, 74, 10, 0.005, QStringLiteral("C"), QStringLiteral("Buntheit"),
          QStringLiteral("Einstellen der Buntheit (OKLCH C, 0 bis 0,370) für die ausgewählte "
                         "Komponente") },
        { Id::Hue, 359, 10, 1.0, QStringLiteral("H"), QStringLiteral("Farbton"),
          QStringLiteral("Einstellen des Farbtones (OKLCH H, 0 bis 359°) für die ausgewählte "
                         "Komponente") },
    };
    return channels[int(id)];
}

QString MixingChannel::numberText(int position) const
{
    if (m_id != Id::Chroma)
        return QString::number(position);
    // QString::number() writes a point whatever the locale, hence the replacement: position 30
    // gives "0,150".
    return QString::number(coordinateOf(position), 'f', 3).replace(u'.', u',');
}

int MixingChannel::positionOf(double coordinate) const
{
    // Lightness is given in percent: multiplied by 100, as 0.01 is no exact binary fraction.
    const double steps = m_id == Id::Lightness ? coordinate * 100.0 : coordinate / m_stepSize;
    const int position = int(std::lround(steps));
    // The hue is a circle: 359.6 rounds to 360 and becomes 0, and -10 becomes 350, as adding 360
    // lifts the negative remainder that % leaves.
    if (m_id == Id::Hue)
        return ((position % 360) + 360) % 360;
    return std::clamp(position, 0, m_maximum);
}

OkLch MixingChannel::coordinatesOf(const std::array<int, 3> &positions)
{
    return { of(Id::Lightness).coordinateOf(positions[0]),
             of(Id::Chroma).coordinateOf(positions[1]), of(Id::Hue).coordinateOf(positions[2]) };
}

std::array<int, 3> MixingChannel::okLchPositionsOf(const QColor &colour, int hueOfGrey)
{
    const OkLch coordinates = OkLch::fromColour(colour);
    const int chroma = of(Id::Chroma).positionOf(coordinates.chroma);
    // The rounded position decides, so near-greys count as grey too: a chroma of 0.002 is 0.4
    // steps, gives position 0 and keeps hueOfGrey.
    const int hue = chroma == 0 ? hueOfGrey : of(Id::Hue).positionOf(coordinates.hue);
    return { of(Id::Lightness).positionOf(coordinates.lightness), chroma, hue };
}
