#include "platform/screenpickoverlay.h"

#include "colour/htmlcolour.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
// How far the magnifier keeps from the pointer, and the room for its caption.
constexpr int pointerDistance = 20;
constexpr int frameWidth = 1;
constexpr int captionPadding = 4;
// Grabbing the pointer and the keyboard fails until the X server has mapped the window, and
// while another program holds a grab; it is tried again this often, up to a limit.
constexpr int grabRetryMs = 50;
constexpr int grabAttemptLimit = 100;
constexpr qsizetype maxPendingWarps = 16;

const QString hint = QStringLiteral(
    "Farbe wählen: Klick, Eingabe- oder Leertaste übernimmt, Pfeiltasten bewegen, Esc bricht ab");
} // namespace

ScreenPickOverlay::ScreenPickOverlay(const QImage &screenImage, QWidget *parent)
    : QWidget(parent)
    , m_image(screenImage.convertToFormat(QImage::Format_RGB32))
{
    // Its pixels are counted as they are, whatever the screen's scale says of them.
    m_image.setDevicePixelRatio(1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("Farbe vom Bildschirm wählen"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(hint);
    m_pixel = QPoint(m_image.width() / 2, m_image.height() / 2);

    m_grabRetry.setInterval(grabRetryMs);
    connect(&m_grabRetry, &QTimer::timeout, this, &ScreenPickOverlay::grabInput);
}

QColor ScreenPickOverlay::currentColour() const
{
    if (!m_image.valid(m_pixel))
        return {};
    return QColor::fromRgb(m_image.pixel(m_pixel));
}

void ScreenPickOverlay::setCurrentPixel(const QPoint &pixel)
{
    const QPoint clamped(std::clamp(pixel.x(), 0, std::max(0, m_image.width() - 1)),
                         std::clamp(pixel.y(), 0, std::max(0, m_image.height() - 1)));
    if (clamped == m_pixel)
        return;
    update(magnifierRect());
    m_pixel = clamped;
    update(magnifierRect());
}

QPoint ScreenPickOverlay::pixelAt(const QPointF &position) const
{
    if (width() <= 0 || height() <= 0)
        return {};
    const double x = position.x() * m_image.width() / width();
    const double y = position.y() * m_image.height() / height();
    return QPoint(
        std::clamp(static_cast<int>(std::floor(x)), 0, std::max(0, m_image.width() - 1)),
        std::clamp(static_cast<int>(std::floor(y)), 0, std::max(0, m_image.height() - 1)));
}

QPoint ScreenPickOverlay::positionOf(const QPoint &pixel) const
{
    if (m_image.width() <= 0 || m_image.height() <= 0)
        return {};
    // The centre of the pixel, cut down to the whole position it lies in.
    return QPoint(static_cast<int>(std::floor((pixel.x() + 0.5) * width() / m_image.width())),
                  static_cast<int>(std::floor((pixel.y() + 0.5) * height() / m_image.height())));
}

QRect ScreenPickOverlay::magnifierRect() const
{
    const int side = magnifiedPixels * magnification + 2 * frameWidth;
    const int captionHeight = fontMetrics().height() + 2 * captionPadding;
    const QSize size(side, side + captionHeight);
    const QPoint pointer = positionOf(m_pixel);
    int x = pointer.x() + pointerDistance;
    if (x + size.width() > width())
        x = pointer.x() - pointerDistance - size.width();
    int y = pointer.y() + pointerDistance;
    if (y + size.height() > height())
        y = pointer.y() - pointerDistance - size.height();
    return QRect(QPoint(std::max(0, x), std::max(0, y)), size);
}

void ScreenPickOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_grabAttempts = 0;
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    // Only X11 lets a window take the pointer and the keys: Qt sends them here from now on, and
    // the X server's grabs follow once the window is mapped.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    grabMouse();
    grabKeyboard();
    m_grabRetry.start();
}

void ScreenPickOverlay::hideEvent(QHideEvent *event)
{
    m_grabRetry.stop();
    if (QWidget::keyboardGrabber() == this)
        releaseKeyboard();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    QWidget::hideEvent(event);
}

void ScreenPickOverlay::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!m_done) {
        m_done = true;
        emit cancelled();
    }
}

void ScreenPickOverlay::grabInput()
{
    QWindow *window = windowHandle();
    const bool grabbed = window != nullptr && window->setMouseGrabEnabled(true)
        && window->setKeyboardGrabEnabled(true);
    if (grabbed || ++m_grabAttempts >= grabAttemptLimit)
        m_grabRetry.stop();
}

void ScreenPickOverlay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(rect(), m_image);

    // What to do, along the top of the screen; the magnifier may cover it.
    const QSize hintSize
        = fontMetrics().boundingRect(hint).size() + QSize(4 * captionPadding, 2 * captionPadding);
    const QRect banner(QPoint((width() - hintSize.width()) / 2, 0), hintSize);
    painter.fillRect(banner, QColor(0, 0, 0, 200));
    painter.setPen(Qt::white);
    painter.drawText(banner, Qt::AlignCenter, hint);

    const QRect box = magnifierRect();
    const int side = magnifiedPixels * magnification;
    const QRect lens(box.left() + frameWidth, box.top() + frameWidth, side, side);
    painter.fillRect(box, Qt::black);
    painter.fillRect(lens, Qt::darkGray);
    // The pixels around the current one, each drawn as a square; beyond the screen's edge the
    // lens stays grey.
    const int half = magnifiedPixels / 2;
    const QRect source(m_pixel - QPoint(half, half), QSize(magnifiedPixels, magnifiedPixels));
    const QRect shown = source.intersected(m_image.rect());
    if (!shown.isEmpty()) {
        const QPoint offset = (shown.topLeft() - source.topLeft()) * magnification;
        painter.drawImage(QRect(lens.topLeft() + offset, shown.size() * magnification), m_image,
                          shown);
    }
    const QRect centre(lens.left() + half * magnification, lens.top() + half * magnification,
                       magnification, magnification);
    painter.setPen(Qt::black);
    painter.drawRect(centre.adjusted(-1, -1, 0, 0));
    painter.setPen(Qt::white);
    painter.drawRect(centre.adjusted(0, 0, -1, -1));

    const QColor colour = currentColour();
    const QRect caption(box.left(), lens.bottom() + 1, box.width(), box.bottom() - lens.bottom());
    painter.fillRect(caption.adjusted(frameWidth, 0, -frameWidth, -frameWidth), Qt::white);
    const int swatchSide = fontMetrics().height();
    const QRect swatch(caption.left() + captionPadding, caption.top() + captionPadding, swatchSide,
                       swatchSide);
    painter.fillRect(swatch, colour);
    painter.setPen(Qt::black);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.drawText(caption.adjusted(swatchSide + 2 * captionPadding, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, HtmlColour::fromColour(colour));
}

void ScreenPickOverlay::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const qsizetype warp = m_warps.indexOf(position);
    if (warp >= 0) {
        // Motions may be merged: the ones of the earlier warps are gone too.
        m_warps.remove(0, warp + 1);
        return;
    }
    m_warps.clear();
    setCurrentPixel(pixelAt(event->position()));
}

void ScreenPickOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        setCurrentPixel(pixelAt(event->position()));
    } else if (event->button() == Qt::RightButton) {
        cancel();
    }
}

void ScreenPickOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    setCurrentPixel(pixelAt(event->position()));
    take();
}

void ScreenPickOverlay::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveBy(QPoint(-1, 0));
        break;
    case Qt::Key_Right:
        moveBy(QPoint(1, 0));
        break;
    case Qt::Key_Up:
        moveBy(QPoint(0, -1));
        break;
    case Qt::Key_Down:
        moveBy(QPoint(0, 1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        take();
        break;
    case Qt::Key_Escape:
        cancel();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ScreenPickOverlay::moveBy(const QPoint &step)
{
    setCurrentPixel(m_pixel + step);
    // The pointer goes along, so that a click takes the same pixel.
    const QPoint target = positionOf(m_pixel);
    if (target == mapFromGlobal(QCursor::pos(screen())))
        return;
    // A warp that never arrives (the pointer held elsewhere) must not pile up.
    if (m_warps.size() >= maxPendingWarps)
        m_warps.removeFirst();
    m_warps.append(target);
    QCursor::setPos(screen(), mapToGlobal(target));
}

void ScreenPickOverlay::take()
{
    if (m_done)
        return;
    m_done = true;
    const QColor colour = currentColour();
    hide();
    emit picked(colour);
}

void ScreenPickOverlay::cancel()
{
    if (m_done)
        return;
    m_done = true;
    hide();
    emit cancelled();
}
