#pragma once

#include <QChar>
#include <QColor>
#include <QString>

#include <optional>

// Conversions between colours and HTML colour codes (#RRGGBB).
class HtmlColour
{
public:
    // "#" and two upper-case hex digits each for the red, green and blue of the colour's 8-bit
    // RGB channels.
    static QString fromColour(const QColor &colour);

    // What reading a code gives: the colour, or why the code names none.
    struct Result
    {
        std::optional<QColor> colour;
        // "'<text>' is not a valid integer value" when there is no colour; empty otherwise.
        QString error;
    };

    // Reads a stored code: every "#" is dropped, then the pieces at characters 5, 3 and 1 (two
    // characters each, shorter at the end of the text) are joined as blue, green, red and read as
    // one hexadecimal number, red in its lowest byte. An error when that is no valid number.
    // Characters after the sixth are ignored; neither the "#" nor the count of digits is checked.
    // With six digits at most, the number never has the high bit of a system colour reference
    // set, so every code that is a number reads as a plain opaque colour.
    static Result toColour(const QString &text);

    // The value of a hexadecimal digit (either case), -1 for any other character.
    static int hexDigitValue(QChar c);
};
