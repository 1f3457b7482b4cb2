#pragma once

#include <QChar>
#include <QColor>
#include <QString>

// Colours as HTML colour codes (#RRGGBB).
class HtmlColour
{
public:
    // "#" and two upper-case hex digits each for the red, green and blue of the colour's 8-bit
    // RGB channels.
    static QString fromColour(const QColor &colour);

    // The value of a hexadecimal digit (either case), -1 for any other character.
    static int hexDigitValue(QChar c);
};
