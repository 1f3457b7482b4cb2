/*
 * Keeps the scheme's colours as resolved values and tells listeners which parts changed. Both
 * setters resolve a colour first, then compare it with the stored one, so setting an equal colour
 * emits nothing.
 */
#include "colour/colourscheme.h"

#include "colour/htmlcolour.h"
#include "colour/systemcolours.h"

ColourScheme::Colours ColourScheme::startColours()
{
    return { RGB(0xDD, 0xDD, 0xDD), RGB(0, 0, 0),          RGB(0x99, 0x99, 0x99),
             RGB(0, 0, 0),          RGB(0xBB, 0xBB, 0xBB), RGB(0, 0, 0) };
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

void ColourScheme::setColour(Part part, ColourValue colour)
{
    // A reference such as 0x8000000F must be resolved before comparing; compared raw, it would
    // differ from the stored value on every call.
    const ColourValue resolved = SystemColours::resolve(colour);
    if (m_colours[size_t(part)] == resolved)
        return;
    m_colours[size_t(part)] = resolved;
    emit coloursChanged(flagOf(part));
}

void ColourScheme::setColours(const Colours &colours)
{
    Parts changed;
    for (int i = 0; i < partCount; ++i) {
        const ColourValue resolved = SystemColours::resolve(colours[size_t(i)]);
        if (m_colours[size_t(i)] != resolved) {
            m_colours[size_t(i)] = resolved;
            changed |= flagOf(Part(i));
        }
    }
    // Emitted once, after all parts are stored, so a slot that calls codes() sees the complete new
    // scheme.
    if (changed)
        emit coloursChanged(changed);
}
