/*
 * Keeps the page's six colours in one array indexed by part. Both setters normalise their input
 * before comparing it with what is stored, so equality there means the same visible colour.
 */
#include "model/colourscheme.h"

#include "colour/htmlcolour.h"

QColor ColourScheme::normalised(const QColor &colour)
{
    // rgb() leaves out alpha and converts from other colour models, so a half-transparent pure red
    // is kept as #FF0000.
    const QRgb rgb = colour.rgb();
    return QColor::fromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

ColourScheme::Colours ColourScheme::startColours()
{
    const QColor black = QColor::fromRgb(0, 0, 0);
    return { QColor::fromRgb(0xDD, 0xDD, 0xDD), black, QColor::fromRgb(0x99, 0x99, 0x99), black,
             QColor::fromRgb(0xBB, 0xBB, 0xBB), black };
}

ColourScheme::ColourScheme(QObject *parent)
    : QObject(parent)
    , m_colours(startColours())
{
}

QString ColourScheme::code(Part part) const
{
    return HtmlColour::fromColour(colour(part));
}

std::array<QString, ColourScheme::partCount> ColourScheme::codes() const
{
    std::array<QString, partCount> result;
    for (int i = 0; i < partCount; ++i)
        result[size_t(i)] = code(Part(i));
    return result;
}

void ColourScheme::setColour(Part part, const QColor &colour)
{
    const QColor value = normalised(colour);
    if (m_colours[size_t(part)] == value)
        return;
    m_colours[size_t(part)] = value;
    emit coloursChanged(flagOf(part));
}

void ColourScheme::setColours(const Colours &colours)
{
    Parts changed;
    for (int i = 0; i < partCount; ++i) {
        const QColor value = normalised(colours[size_t(i)]);
        if (m_colours[size_t(i)] != value) {
            m_colours[size_t(i)] = value;
            changed |= flagOf(Part(i));
        }
    }
    // One signal after the loop: a receiver that reads the scheme finds the whole new set, not a
    // mixture of old and new colours.
    if (changed)
        emit coloursChanged(changed);
}
