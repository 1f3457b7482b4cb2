#pragma once

#include "colour/colourvalue.h"

#include <QColor>

// Resolves system colour references through the application palette.
class SystemColours
{
public:
    // A reference (highest bit set) becomes the current system colour of its index;
    // any other value is returned unchanged.
    static ColourValue resolve(ColourValue colour);

    static QColor toQColor(ColourValue colour);
    static ColourValue fromQColor(const QColor &colour);
};
