/*
 * Translates between QColor and integers with red in the lowest byte, then green and blue:
 * 0x0000FF is pure red.
 */
#include "colour/systemcolours.h"

#include <QGuiApplication>
#include <QPalette>

QColor SystemColours::toQColor(ColourValue colour)
{
    if (isSystemColour(colour)) {
        if ((colour & 0xFF) == (clBtnFace & 0xFF))
            return QGuiApplication::palette().color(QPalette::Button);
        return QColor(Qt::black);
    }
    return QColor::fromRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF),
                           int((colour >> 16) & 0xFF));
}

ColourValue SystemColours::fromQColor(const QColor &colour)
{
    // Alpha is dropped, so a translucent colour comes back opaque from toQColor().
    const QRgb rgb = colour.rgb();
    return ColourValue(qRed(rgb)) | ColourValue(qGreen(rgb)) << 8 | ColourValue(qBlue(rgb)) << 16;
}
