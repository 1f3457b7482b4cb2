#pragma once

#include "platform/textcelldelegate.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// Paints an item view's cell as a sample of coloured text: the item's text (DisplayRole) in its
// ForegroundRole colour on its BackgroundRole colour, filling the cell, in the delegate's font.
// The text is drawn once in its colour on a transparent picture the size of the cell and kept:
// a new background, the change a slider makes, costs a fill and one copy of that picture. The
// current cell of a focused view shows a frame around the sample and keeps its colours.
//
// Kept as an override for a measured cost: a new background costs 10 k instructions instead of
// the 39 k of drawing the glyphs again (bench/README.md).
class ColourSampleDelegate : public TextCellDelegate
{
    Q_OBJECT

public:
    explicit ColourSampleDelegate(const QFont &font, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Space left and right of the text, in pixels.
    static constexpr int textIndent = 6;
    // The width of the focus frame in the selection colour, in pixels; a line of one pixel
    // follows inside it.
    static constexpr int focusFrameWidth = 2;

private:
    static void paintSampleFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QColor &background);
    const QImage &textPicture(const QString &text, const QColor &colour, const QSize &size,
                              qreal pixelRatio) const;

    QFont m_font;
    mutable QImage m_picture;
    mutable QString m_pictureText;
    mutable QColor m_pictureColour;
};
