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
    m_others &= ~channelMask(channel);
    m_rowsStale = true;
    update();
}

void GradientStrip::setColour(const QColor &colour)
{
    const QRgb others = colour.rgb() & 0xFFFFFFu & ~channelMask(m_channel);
    if (others == m_others)
        return;
    m_others = others;
    m_rowsStale = true;
    update();
}

QColor GradientStrip::rowColour(int row) const
{
    return QColor::fromRgb(m_others | (QRgb(row & 0xFF) << channelShift(m_channel)));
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
        const int shift = channelShift(m_channel);
        for (int i = 0; i < 256; ++i) {
            const QRgb colour = 0xFF000000u | m_others | (QRgb(i) << shift);
            auto *row = reinterpret_cast<QRgb *>(bits + i * stride);
            std::fill(row, row + rowWidth, colour);
        }
        m_rowsStale = false;
    }
    // Below row 255 (if the strip is taller) it shows row 255.
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_rows, event->rect());
    if (height() > 256)
        painter.fillRect(QRect(0, 256, width(), height() - 256), m_rows.pixel(0, 255));
}
