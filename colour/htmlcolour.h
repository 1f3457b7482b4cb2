#pragma once

#include "colour/colourvalue.h"

#include <QString>

// Conversions between colour values and HTML colour codes (#RRGGBB).
class HtmlColour
{
public:
    // "#" and two upper-case hex digits each for red, green, blue of the resolved colour.
    static QString fromColour(ColourValue colour);

    // Reads a stored code: every "#" is dropped, then the pieces at characters 5, 3 and 1 (two
    // characters each, shorter at the end of the text) are joined as blue, green, red and read as
    // one hexadecimal number. Throws ConvertError when that is no valid number. Characters after
    // the sixth are ignored; neither the "#" nor the count of digits is checked.
    static ColourValue toColour(const QString &text);

    // The value of a hexadecimal digit (either case), -1 for any other character.
    static int hexDigitValue(QChar c);
};
