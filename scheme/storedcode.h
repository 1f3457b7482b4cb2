#pragma once

// QColor, the program's colour type, comes with the colour layer's codes.
#include "colour/htmlcolour.h"

#include <QString>

#include <optional>

// The reader of a colour code as schema.ini stores it (the value of H1, S1, ... S3). The program
// writes "#RRGGBB" (HtmlColour::fromColour), but a file edited by hand or written elsewhere may
// hold other text, and this is how such text has always been read:
//
// - Every "#" is dropped, wherever it stands ("0000FF" and "00#00#FF#" read as "#0000FF").
// - Of what is left, the first two characters are the red, the next two the green and the two
//   after them the blue, each as hexadecimal digits of either case; characters after the sixth
//   are ignored ("#0000FF99" is blue).
// - Shorter text gives fewer digits: a last channel of one digit is that digit's value ("#7" is
//   red 07, "#FFF" red FF and green 0F, not white), a channel with no digit left is 00.
// - No colour when nothing is left (an empty value, a "#" alone) or when one of the characters
//   taken is no hexadecimal digit (a blank, a sign, "G", "Ä").
//
// Every colour read is opaque, and each code means the same colour whatever the palette is.
class StoredCode
{
public:
    // What reading a code gives: the colour, or why the code names none.
    struct Result
    {
        std::optional<QColor> colour;
        // Empty when there is a colour. Otherwise the digits as they were put together, blue
        // first, then green and red, behind a "$": "'$0000GG' is not a valid integer value" for
        // "#GG0000", "'$' is not a valid integer value" for an empty code. The user is not shown
        // this: SchemeStore names the scheme and the key instead.
        QString error;
    };

    static Result toColour(const QString &text);
};
