#pragma once

#include "colour/mixingchannel.h"
#include "colour/oklch.h"
#include "colour/oklchstripmapper.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// A strip of 256 one-pixel rows beside a channel slider: row i shows the colour with the strip's
// channel at i and the other two channels as set. The strip repaints only when one of those two
// channels changes; its own channel's value does not matter to it.
//
// The OKLCH channels (lightness, chroma, hue) run over their slider's steps instead: row i shows
// the step nearest to i / 255 of the run (the hue, with more steps than rows, in pairs of rows),
// as the gamut mapping brings it into sRGB, and rows whose requested colour lies outside sRGB are
// hatched.
class GradientStrip : public QWidget
{
    Q_OBJECT

public:
    using Channel = MixingChannel::Id;

    explicit GradientStrip(QWidget *parent = nullptr);

    Channel channel() const { return m_channel; }
    void setChannel(Channel channel);

    // The colour whose other two channels the strip shows (red, green, blue).
    void setColour(const QColor &colour);
    // The coordinates whose other two the strip shows (lightness, chroma, hue).
    void setCoordinates(const OkLch &coordinates);

    QSize sizeHint() const override { return { 12, 256 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isOkLch() const { return m_channel >= Channel::Lightness; }
    int stepOfRow(int row) const;
    OkLch coordinatesOfStep(int step) const;

    // The channels other than the strip's own, as they are set; the strip's own and alpha zero.
    QRgb m_others = 0;
    // The same for the OKLCH channels: the strip's own coordinate zero.
    OkLch m_otherCoordinates;
    Channel m_channel = Channel::Red;
    // Maps the OKLCH rows; it learns from each row for the next.
    OkLchStripMapper m_mapper;
    // One pixel per row, made again when the other channels changed since it was made.
    QImage m_rows;
    bool m_rowsStale = true;
};
