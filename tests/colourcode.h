#pragma once

#include "colour/htmlcolour.h"

#include <QColor>
#include <QString>

// The colour of a code as the tests write them, "#RRGGBB" (either case); an invalid QColor for
// any other text, so that a mistyped code fails the comparison it is used in.
inline QColor colourFromCode(const QString &code)
{
    if (code.size() != 7 || code.at(0) != u'#')
        return QColor();
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int high = HtmlColour::hexDigitValue(code.at(1 + 2 * i));
        const int low = HtmlColour::hexDigitValue(code.at(2 + 2 * i));
        if (high < 0 || low < 0)
            return QColor();
        channels[i] = high * 16 + low;
    }
    return QColor::fromRgb(channels[0], channels[1], channels[2]);
}
