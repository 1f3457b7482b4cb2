#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A strip of 256 one-pixel rows beside a channel slider: row i shows the colour with the strip's
// channel at i and the other two channels as set. The strip repaints only when one of those two
// channels changes; its own channel's value does not matter to it.
class GradientStrip : public QWidget
{
    Q_OBJECT

public:
    enum class Channel { Red, Green, Blue };

    explicit GradientStrip(QWidget *parent = nullptr);

    Channel channel() const { return m_channel; }
    void setChannel(Channel channel);

    // The colour whose other two channels the strip shows.
    void setColour(const QColor &colour);
    // The colour of row i (0 to 255).
    QColor rowColour(int row) const;

    QSize sizeHint() const override { return { 12, 256 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The channels other than the strip's own, as they are set; the strip's own and alpha zero.
    QRgb m_others = 0;
    Channel m_channel = Channel::Red;
    // One pixel per row, made again when the other channels changed since it was made.
    QImage m_rows;
    bool m_rowsStale = true;
};
