#pragma once

#include "colour/colourvalue.h"

#include <QColor>

// Converts between QColor and the colour values of the widgets that still store them
// (ColourPanel, ColourDialog). The one reference those widgets are given is the button face,
// which follows the application palette.
class SystemColours
{
public:
    // The colour a value shows: its channels, or the palette's button colour for the button face
    // reference (black for any other reference).
    static QColor toQColor(ColourValue colour);
    // The value of the colour's 8-bit RGB channels.
    static ColourValue fromQColor(const QColor &colour);
};
