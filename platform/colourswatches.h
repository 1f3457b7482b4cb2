#pragma once

#include <QColor>
#include <QPixmap>

#include <vector>

// Small framed squares of colours side by side, for a button's or an entry's icon.
class ColourSwatches
{
public:
    static constexpr int side = 14;
    static constexpr int gap = 2;

    // One square of side pixels per colour, framed in frame, gap pixels apart, on transparency.
    static QPixmap pixmap(const std::vector<QColor> &colours, const QColor &frame);
};
