#pragma once

#include <QImage>
#include <QSlider>

class QStyleOptionSlider;

// A vertical track bar from 0 (top) to 255 (bottom), unless another range is set; one step per
// arrow key and one page step (one, unless set otherwise) per page key, Down and PageDown
// increasing. valueChanged() keeps Qt's meaning: it comes once the value differs, from the user or
// from code, synchronously inside setValue(). scrolled() comes on every scroll notification of
// the user (each drag move, each click on the track, each key step and the end of a key movement,
// the release of the thumb, each wheel turn), also when the value stays the same.
//
// Kept as an override for those notifications, which QSlider does not raise, and for
// the groove's drawing, a measured cost (bench/README.md). The groove is drawn here as solid fills
// in the style's colours and only the handle by the style: the style's own groove is a
// semi-transparent pixmap as tall as the slider, whose blend costs more than everything else a
// change repaints. The bar fills its own background.
class TrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TrackBar(QWidget *parent = nullptr);

    // What one position stands for, as a screen reader gets the value: position times the scale
    // (1 unless set), so a bar whose positions are steps of 0.005 reads 0.150 at position 30. The
    // value's text has as many decimals as the scale needs, with a decimal comma ("0,150").
    double valueScale() const { return m_valueScale; }
    void setValueScale(double scale);
    QString valueText() const;

signals:
    // The user scrolled the bar, to value (which may be the value it had).
    void scrolled(int value);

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
    void onActionTriggered(int action);
    void applyUserPosition(int position);
    template<typename Handler> bool collectNotifications(Handler &&handler);
    void updateGrooveImages(const QStyleOptionSlider &option);
    QRect handleRect() const;

    double m_valueScale = 1.0;
    // Nesting depth of input events whose notifications are collected into one scrolled().
    int m_collecting = 0;
    bool m_notified = false;
    // Where the last paint put the handle.
    QRect m_paintedHandle;
    QImage m_grooveImages[2];
    quint64 m_grooveKey = 0;
    Qt::Orientation m_grooveOrientation = Qt::Vertical;
};
