#pragma once

#include <QImage>
#include <QSlider>

class QStyleOptionSlider;

// A vertical track bar from 0 (top) to 255 (bottom), one step per arrow or page key, Down and
// PageDown increasing. It raises changed() on every scroll notification of the user (each drag
// move, each click on the track, each key step and the end of a key movement, the release of the
// thumb), even when the position stays the same, and on an assignment from code only when the
// value differs, synchronously inside setPosition().
//
// The groove is drawn here as solid fills in the style's colours and only the handle by the style:
// the style's own groove is a semi-transparent pixmap as tall as the slider, whose blend costs
// more than everything else a change repaints. The bar fills its own background.
class TrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TrackBar(QWidget *parent = nullptr);

    int position() const { return value(); }
    // Clamped to 0..255.
    void setPosition(int position);

signals:
    void changed();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void onValueChanged();
    void onActionTriggered(int action);
    void applyUserPosition(int position);
    template<typename Handler> bool collectNotifications(Handler &&handler);
    void updateGrooveImages(const QStyleOptionSlider &option);
    QRect handleRect() const;

    // Set while a position chosen by the user is applied, so valueChanged() does not count twice.
    bool m_applyingUserPosition = false;
    // Nesting depth of input events whose notifications are collected into one changed().
    int m_collecting = 0;
    bool m_notified = false;
    // Where the last paint put the handle.
    QRect m_paintedHandle;
    QImage m_grooveImages[2];
    quint64 m_grooveKey = 0;
    Qt::Orientation m_grooveOrientation = Qt::Vertical;
};
