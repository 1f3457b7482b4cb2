#pragma once

#include <QtGlobal>

// A 32-bit colour: red in the lowest byte, then green, then blue, highest byte zero.
// A value with its highest bit set refers to a system colour by the index in its lowest byte
// (0x8000000F is the button face); the bits in between are not looked at.
using ColourValue = quint32;

constexpr ColourValue clBtnFace = 0x8000000F;
constexpr ColourValue clWindowText = 0x80000008;
constexpr ColourValue clRed = 0x000000FF;
constexpr ColourValue clGreen = 0x00008000;
constexpr ColourValue clBlue = 0x00FF0000;

constexpr bool isSystemColour(ColourValue colour)
{
    return (colour & 0x80000000u) != 0;
}

// Composes a colour; each channel is cut to its lowest 8 bits first.
constexpr ColourValue RGB(int red, int green, int blue)
{
    return (ColourValue(red) & 0xFF) | ((ColourValue(green) & 0xFF) << 8)
        | ((ColourValue(blue) & 0xFF) << 16);
}

// Channels of an explicit (resolved) colour.
constexpr int redOf(ColourValue colour)
{
    return int(colour & 0xFF);
}
constexpr int greenOf(ColourValue colour)
{
    return int((colour >> 8) & 0xFF);
}
constexpr int blueOf(ColourValue colour)
{
    return int((colour >> 16) & 0xFF);
}
