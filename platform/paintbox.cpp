#include "platform/paintbox.h"

#include "colour/systemcolours.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstdlib>
#include <utility>

Canvas::Canvas(QImage *image)
    : m_bits(image->bits())
    , m_stride(image->bytesPerLine())
    , m_width(image->width())
    , m_height(image->height())
{
}

QRgb Canvas::resolvedPen(ColourValue colour)
{
    const ColourValue resolved = SystemColours::resolve(colour);
    return qRgb(redOf(resolved), greenOf(resolved), blueOf(resolved));
}

void Canvas::clippedLineTo(int x, int y)
{
    const int fromX = m_x;
    const int fromY = m_y;
    m_x = x;
    m_y = y;
    if (fromY == y) {
        horizontalLine(y, fromX, x);
        return;
    }
    if (fromX == x) {
        verticalLine(x, fromY, y);
        return;
    }

    // Bresenham from the start point up to, but not including, the end point. 64-bit arithmetic,
    // so far-away coordinates cannot overflow.
    const qint64 dx = std::llabs(qint64(x) - fromX);
    const qint64 dy = -std::llabs(qint64(y) - fromY);
    const int stepX = fromX < x ? 1 : -1;
    const int stepY = fromY < y ? 1 : -1;
    qint64 px = fromX;
    qint64 py = fromY;
    qint64 error = dx + dy;
    while (px != x || py != y) {
        plot(px, py);
        const qint64 twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += stepX;
        }
        if (twice <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

void Canvas::plot(qint64 x, qint64 y)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    row(y)[x] = m_pen;
}

// Fills the pixels from `from` towards `to` on one row, `to` excluded, clipped to the image; the
// row is written in place.
void Canvas::horizontalLine(int y, qint64 from, qint64 to)
{
    if (y < 0 || y >= m_height || from == to)
        return;
    // Going left, the line covers to + 1 .. from.
    const qint64 first = std::max<qint64>(from < to ? from : to + 1, 0);
    const qint64 last = std::min<qint64>(from < to ? to - 1 : from, m_width - 1);
    if (first > last)
        return;
    QRgb *pixels = row(y);
    std::fill(pixels + first, pixels + last + 1, m_pen);
}

void Canvas::verticalLine(int x, qint64 from, qint64 to)
{
    if (x < 0 || x >= m_width || from == to)
        return;
    const qint64 first = std::max<qint64>(from < to ? from : to + 1, 0);
    const qint64 last = std::min<qint64>(from < to ? to - 1 : from, m_height - 1);
    for (qint64 y = first; y <= last; ++y)
        row(y)[x] = m_pen;
}

int PaintBox::s_showTogetherDepth = 0;
QList<QPointer<PaintBox>> PaintBox::s_waiting;

PaintBox::PaintBox(QWidget *parent)
    : QWidget(parent)
{
    // The image covers the whole box, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitImageToSize();
}

PaintBox::Drawing::Drawing(PaintBox *box)
    : m_box(box)
    , m_canvas(box->fittedImage())
{
}

PaintBox::Drawing::~Drawing()
{
    // Inside paint() the paint event puts the image on screen afterwards.
    if (!m_box->m_inPaintEvent)
        m_box->showDrawing();
}

PaintBox::ShowTogether::ShowTogether()
{
    ++s_showTogetherDepth;
}

PaintBox::ShowTogether::~ShowTogether()
{
    if (--s_showTogetherDepth == 0)
        showWaitingDrawings();
}

void PaintBox::showDrawing()
{
    if (s_showTogetherDepth > 0) {
        if (!m_waitingToShow) {
            m_waitingToShow = true;
            m_showingDrawing = true;
            s_waiting.append(this);
            update();
        }
        return;
    }
    const QScopedValueRollback<bool> showing(m_showingDrawing, true);
    repaint();
}

void PaintBox::showWaitingDrawings()
{
    const QList<QPointer<PaintBox>> boxes = std::exchange(s_waiting, {});
    // A synchronous repaint of one box paints every part of its window that waits for a repaint,
    // the other boxes included.
    QList<const QWidget *> windowsDone;
    for (const QPointer<PaintBox> &box : boxes) {
        if (box && !windowsDone.contains(box->window())) {
            windowsDone.append(box->window());
            box->repaint();
        }
    }
    for (const QPointer<PaintBox> &box : boxes) {
        if (box) {
            box->m_waitingToShow = false;
            box->m_showingDrawing = false;
        }
    }
}

void PaintBox::paintEvent(QPaintEvent *event)
{
    fitImageToSize();
    if (!m_showingDrawing) {
        const QScopedValueRollback<bool> inPaint(m_inPaintEvent, true);
        emit paint();
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void PaintBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitImageToSize();
}

// A box resized while hidden gets its resize event only when shown: the image is fitted before
// every drawing.
QImage *PaintBox::fittedImage()
{
    fitImageToSize();
    return &m_image;
}

// Reallocates the image when the box's size changed. The new part shows the background the box
// stands on until the owner draws there; what was drawn before is kept where it still fits.
void PaintBox::fitImageToSize()
{
    if (m_image.size() == size())
        return;
    QImage image(size(), QImage::Format_RGB32);
    if (!image.isNull()) {
        image.fill(palette().color(backgroundRole()));
        if (!m_image.isNull()) {
            QPainter painter(&image);
            painter.drawImage(0, 0, m_image);
        }
    }
    m_image = std::move(image);
}
