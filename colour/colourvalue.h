#pragma once

#include <QtGlobal>

// The colour value that ColourPanel and ColourDialog still store: red in the lowest byte, then
// green, then blue. A value with its highest bit set refers to a system colour by the index in its
// lowest byte (0x8000000F is the button face). Everything else in the program works with QColor;
// SystemColours converts at the widgets' boundary.
using ColourValue = quint32;

constexpr ColourValue clBtnFace = 0x8000000F;

constexpr bool isSystemColour(ColourValue colour)
{
    return (colour & 0x80000000u) != 0;
}
