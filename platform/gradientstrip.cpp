#include "platform/gradientstrip.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Where a channel's bits lie in a QRgb (0xAARRGGBB).
int channelShift(GradientStrip::Channel channel)
{
    return 16 - 8 * int(channel);
}

QRgb channelMask(GradientStrip::Channel channel)
{
    return QRgb(0xFF) << channelShift(channel);
}

// The coordinates with the strip's own set to zero.
OkLch othersOf(GradientStrip::Channel channel, OkLch coordinates)
{
    if (channel == GradientStrip::Channel::Lightness)
        coordinates.lightness = 0.0;
    else if (channel == GradientStrip::Channel::Chroma)
        coordinates.chroma = 0.0;
    else
        coordinates.hue = 0.0;
    return coordinates;
}

bool operator==(const OkLch &first, const OkLch &second)
{
    return first.lightness == second.lightness && first.chroma == second.chroma
        && first.hue == second.hue;
}

// Every fourth diagonal of an out-of-gamut row is drawn in the mark colour.
constexpr int hatchPeriod = 4;

// Black on light colours, white on dark ones.
QRgb markOn(QRgb colour)
{
    return qGray(colour) > 110 ? 0xFF000000u : 0xFFFFFFFFu;
}
} // namespace

GradientStrip::GradientStrip(QWidget *parent)
    : QWidget(parent)
{
    // The rows cover the whole strip, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientStrip::setChannel(Channel channel)
{
    if (channel == m_channel)
        return;
    m_channel = channel;
    if (!isOkLch())
        m_others &= ~channelMask(channel);
    m_otherCoordinates = othersOf(channel, m_otherCoordinates);
    m_rowsStale = true;
    update();
}

void GradientStrip::setColour(const QColor &colour)
{
    if (isOkLch())
        return;
    const QRgb others = colour.rgb() & 0xFFFFFFu & ~channelMask(m_channel);
    if (others == m_others)
        return;
    m_others = others;
    m_rowsStale = true;
    update();
}

void GradientStrip::setCoordinates(const OkLch &coordinates)
{
    if (!isOkLch())
        return;
    const OkLch others = othersOf(m_channel, coordinates);
    if (others == m_otherCoordinates)
        return;
    m_otherCoordinates = others;
    m_rowsStale = true;
    update();
}

// The step of the slider's run nearest to row / 255 of it. The hue's run has more steps than the
// strip has rows: each pair of rows shows the step of its second row, so the strip maps 128 steps,
// about every third degree, which halves its cost and looks the same.
int GradientStrip::stepOfRow(int row) const
{
    if (m_channel == Channel::Hue)
        row |= 1;
    return (row * MixingChannel::of(m_channel).maximum() * 2 + 255) / 510;
}

OkLch GradientStrip::coordinatesOfStep(int step) const
{
    const double value = MixingChannel::of(m_channel).coordinateOf(step);
    OkLch coordinates = m_otherCoordinates;
    if (m_channel == Channel::Lightness)
        coordinates.lightness = value;
    else if (m_channel == Channel::Chroma)
        coordinates.chroma = value;
    else
        coordinates.hue = value;
    return coordinates;
}

void GradientStrip::paintEvent(QPaintEvent *event)
{
    if (m_rows.width() != width()) {
        m_rows = QImage(qMax(width(), 1), 256, QImage::Format_RGB32);
        m_rowsStale = true;
    }
    if (m_rowsStale) {
        // Written through one pointer: QImage::scanLine() checks for sharing at every call.
        const int rowWidth = m_rows.width();
        const qsizetype stride = m_rows.bytesPerLine();
        uchar *bits = m_rows.bits();
        if (isOkLch()) {
            // Rows that show the same step share its mapping.
            int mappedStep = -1;
            QRgb colour = 0;
            bool inGamut = true;
            for (int i = 0; i < 256; ++i) {
                const int step = stepOfRow(i);
                if (step != mappedStep) {
                    const OkLchStripMapper::Row mapped = m_mapper.map(coordinatesOfStep(step));
                    colour = mapped.colour;
                    inGamut = mapped.inGamut;
                    mappedStep = step;
                }
                auto *row = reinterpret_cast<QRgb *>(bits + i * stride);
                std::fill(row, row + rowWidth, colour);
                if (!inGamut) {
                    const QRgb mark = markOn(colour);
                    for (int x = (hatchPeriod - i % hatchPeriod) % hatchPeriod; x < rowWidth;
                         x += hatchPeriod)
                        row[x] = mark;
                }
            }
        } else {
            const int shift = channelShift(m_channel);
            for (int i = 0; i < 256; ++i) {
                const QRgb colour = 0xFF000000u | m_others | (QRgb(i) << shift);
                auto *row = reinterpret_cast<QRgb *>(bits + i * stride);
                std::fill(row, row + rowWidth, colour);
            }
        }
        m_rowsStale = false;
    }
    // Below row 255 (if the strip is taller) it shows row 255.
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_rows, event->rect());
    if (height() > 256)
        painter.fillRect(QRect(0, 256, width(), height() - 256), m_rows.pixel(0, 255));
}
