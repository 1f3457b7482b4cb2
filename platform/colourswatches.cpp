/*
 * Paints every colour as an outlined square into one pixmap.
 */
#include "platform/colourswatches.h"

#include <QPainter>
#include <QRect>

QPixmap ColourSwatches::pixmap(const std::vector<QColor> &colours, const QColor &frame)
{
    QPixmap swatches(int(colours.size()) * (side + gap) - gap, side);
    swatches.fill(Qt::transparent);
    QPainter painter(&swatches);
    painter.setPen(frame);
    for (size_t i = 0; i < colours.size(); ++i) {
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle: 13 gives 14.
        const QRect swatch(int(i) * (side + gap), 0, side - 1, side - 1);
        painter.fillRect(swatch, colours[i]);
        painter.drawRect(swatch);
    }
    return swatches;
}
