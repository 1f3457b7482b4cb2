#pragma once

#include "colour/colourvalue.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>

class PaintBox;

// The drawing surface of a PaintBox: a one-pixel solid pen, moveTo() and lineTo(); a line does not
// include its end point.
class Canvas
{
public:
    void setPenColor(ColourValue colour)
    {
        m_pen = isSystemColour(colour) ? resolvedPen(colour)
                                       : qRgb(redOf(colour), greenOf(colour), blueOf(colour));
    }
    void moveTo(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    void lineTo(int x, int y)
    {
        // A row across the whole canvas, as a strip is drawn, is filled at once.
        if (y == m_y && m_x <= 0 && x >= m_width && y >= 0 && y < m_height) {
            std::fill(row(y), row(y) + m_width, m_pen);
            m_x = x;
            return;
        }
        clippedLineTo(x, y);
    }

private:
    friend class PaintBox;
    explicit Canvas(QImage *image);
    QRgb *row(qint64 y) const { return reinterpret_cast<QRgb *>(m_bits + y * m_stride); }
    static QRgb resolvedPen(ColourValue colour);
    void clippedLineTo(int x, int y);
    void plot(qint64 x, qint64 y);
    void horizontalLine(int y, qint64 from, qint64 to);
    void verticalLine(int x, qint64 from, qint64 to);

    // The image's pixels, taken once: QImage::scanLine() checks for sharing at every call.
    uchar *m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    QRgb m_pen = 0xFF000000;
    int m_x = 0;
    int m_y = 0;
};

// A box that its owner draws on. paint() asks the owner to redraw it (the box was uncovered or
// resized); drawing done through a Drawing scope outside paint() is on screen when the scope ends,
// painted synchronously and as drawn (paint() is not raised for it). Inside a ShowTogether scope
// that moment is the end of the outermost scope instead.
class PaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit PaintBox(QWidget *parent = nullptr);

    QRect clientRect() const { return rect(); }

    class Drawing
    {
    public:
        explicit Drawing(PaintBox *box);
        ~Drawing();
        Drawing(const Drawing &) = delete;
        Drawing &operator=(const Drawing &) = delete;
        Canvas &canvas() { return m_canvas; }

    private:
        PaintBox *m_box;
        Canvas m_canvas;
    };

    // While one is open, drawings finished outside paint() are put on screen when the outermost
    // scope ends: one synchronous repaint of each window concerned, which also paints whatever
    // else in the window waits for a repaint, instead of one repaint per drawing.
    class ShowTogether
    {
    public:
        ShowTogether();
        ~ShowTogether();
        ShowTogether(const ShowTogether &) = delete;
        ShowTogether &operator=(const ShowTogether &) = delete;
    };

    // What is drawn so far (for tests and for painting).
    const QImage &image() const { return m_image; }

signals:
    void paint();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitImageToSize();
    QImage *fittedImage();
    void showDrawing();
    static void showWaitingDrawings();

    QImage m_image;
    bool m_inPaintEvent = false;
    // Set while a finished Drawing is put on screen: the image is current, the owner is not asked.
    bool m_showingDrawing = false;
    // Set while a finished drawing waits for the end of the outermost ShowTogether scope.
    bool m_waitingToShow = false;

    static int s_showTogetherDepth;
    static QList<QPointer<PaintBox>> s_waiting;
};
