#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QTimer>
#include <QWidget>

// The screen as it was when a colour pick began, shown over the whole screen, with a magnifier
// beside the pointer: the pixels around it enlarged, the one under it framed, its colour and
// its code. A click takes the pixel under the pointer; the arrow keys move the pointer one
// pixel, Enter or Space take the pixel it is on; Escape or the right button cancel. Ends with
// one picked() or cancelled() and hides itself.
//
// The image is in device pixels and may be larger than the widget (a scaled screen): each
// position is mapped to the pixel it covers.
class ScreenPickOverlay : public QWidget
{
    Q_OBJECT

public:
    // Pixels shown across the magnifier, and how large each is drawn.
    static constexpr int magnifiedPixels = 11;
    static constexpr int magnification = 10;

    explicit ScreenPickOverlay(const QImage &screenImage, QWidget *parent = nullptr);

    // The pixel of the image the pick is on, and its colour.
    QPoint currentPixel() const { return m_pixel; }
    QColor currentColour() const;
    // Puts the pick on the pixel (clamped to the image) without moving the pointer.
    void setCurrentPixel(const QPoint &pixel);

    // The pixel of the image under a position of the widget.
    QPoint pixelAt(const QPointF &position) const;

signals:
    void picked(const QColor &colour);
    void cancelled();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The widget position (whole, as the pointer's) that lies on an image pixel.
    QPoint positionOf(const QPoint &pixel) const;
    QRect magnifierRect() const;
    void moveBy(const QPoint &step);
    void take();
    void cancel();
    void grabInput();

    QImage m_image;
    QPoint m_pixel;
    // Where the arrow keys sent the pointer, oldest first, until the motion of each arrives: on
    // a scaled screen a pointer position may cover another pixel than the one the keys chose,
    // and a late motion must not undo a later key.
    QList<QPoint> m_warps;
    QTimer m_grabRetry;
    int m_grabAttempts = 0;
    bool m_pressed = false;
    bool m_done = false;
};
