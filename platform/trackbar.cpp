#include "platform/trackbar.h"

#include "platform/accessiblenames.h"

#include <QAccessible>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int bandHeight = 32;

// The position a navigation key moves to, or false for other keys: an arrow key moves one single
// step, a page key one page step. Mapped here rather than left to QAbstractSlider, whose
// directions depend on invertedControls and the layout direction.
bool targetForKey(int key, const QAbstractSlider &slider, int *target)
{
    const int position = slider.value();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        *target = position - slider.singleStep();
        return true;
    case Qt::Key_PageUp:
        *target = position - slider.pageStep();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        *target = position + slider.singleStep();
        return true;
    case Qt::Key_PageDown:
        *target = position + slider.pageStep();
        return true;
    case Qt::Key_Home:
        *target = slider.minimum();
        return true;
    case Qt::Key_End:
        *target = slider.maximum();
        return true;
    default:
        return false;
    }
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}
} // namespace

void TrackBar::setValueScale(double scale)
{
    if (scale == m_valueScale || !(scale > 0.0))
        return;
    m_valueScale = scale;
    // The position stays; the value a screen reader reads changes with the scale.
    QAccessibleValueChangeEvent event(this, value() * m_valueScale);
    QAccessible::updateAccessibility(&event);
}

QString TrackBar::valueText() const
{
    const int decimals = std::max(0, int(std::ceil(-std::log10(m_valueScale) - 1e-9)));
    return QString::number(value() * m_valueScale, 'f', decimals)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

TrackBar::TrackBar(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
{
    // Before the first value: the interface Qt makes for the bar's first accessibility event
    // stays for the bar's lifetime.
    AccessibleNames::installInterfaces();
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(1);
    setTickPosition(QSlider::NoTicks);
    // Minimum at the top; the wheel turned up moves the thumb up as well.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::onActionTriggered);
}

bool TrackBar::event(QEvent *event)
{
    const bool handled = QSlider::event(event);
    // The style turns the attribute off when it polishes a slider. The bar paints all of itself,
    // so what lies behind it is not painted first.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void TrackBar::paintEvent(QPaintEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    updateGrooveImages(option);

    // The part from the minimum to the handle comes from the highlighted picture, the rest from
    // the plain one.
    QRect start = rect();
    QRect end = rect();
    const bool vertical = orientation() == Qt::Vertical;
    const bool fromTopLeft = vertical ? invertedAppearance() : !invertedAppearance();
    const QPoint split = handle.center();
    if (vertical) {
        start.setBottom(split.y());
        end.setTop(split.y() + 1);
    } else {
        start.setRight(split.x());
        end.setLeft(split.x() + 1);
    }
    if (!fromTopLeft)
        std::swap(start, end);

    QPainter painter(this);
    for (const auto &[part, image] :
         { std::pair(start, &m_grooveImages[1]), std::pair(end, &m_grooveImages[0]) }) {
        const QRect target = part & event->rect();
        if (target.isEmpty())
            continue;
        // In bands: Qt hands a taller blit to its thread pool and waits for the pieces, which
        // costs more than the blit itself.
        const qreal ratio = image->devicePixelRatio();
        for (int top = target.top(); top <= target.bottom(); top += bandHeight) {
            const QRect band(target.left(), top, target.width(),
                             std::min(bandHeight, target.bottom() + 1 - top));
            painter.drawImage(QRectF(band), *image,
                              QRectF(band.x() * ratio, band.y() * ratio, band.width() * ratio,
                                     band.height() * ratio));
        }
    }

    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    m_paintedHandle = handle;
}

QRect TrackBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

// A new value moves only the handle and the end of the highlighted part, which lies under the
// handle: the old and the new place of the handle are repainted, not the whole bar.
void TrackBar::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || m_paintedHandle.isNull()) {
        QSlider::sliderChange(change);
        return;
    }
    constexpr int shadow = 2;
    update(m_paintedHandle.united(handleRect()).adjusted(-shadow, -shadow, shadow, shadow));
}

// Two pictures of the bar without its handle, drawn again only when the size, the colours or the
// state change: the background with a thin channel along the groove, plain (0) and in the
// highlight colour (1).
void TrackBar::updateGrooveImages(const QStyleOptionSlider &option)
{
    const qreal ratio = devicePixelRatioF();
    const QPalette &colours = option.palette;
    const quint64 key = colours.cacheKey() ^ (quint64(isEnabled()) << 63);
    if (m_grooveImages[0].size() == size() * ratio && m_grooveImages[0].devicePixelRatio() == ratio
        && m_grooveKey == key && m_grooveOrientation == orientation())
        return;
    m_grooveKey = key;
    m_grooveOrientation = orientation();

    const QRect groove
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const int thickness = 6;
    QRect channel = groove;
    if (orientation() == Qt::Vertical)
        channel.setWidth(thickness);
    else
        channel.setHeight(thickness);
    channel.moveCenter(groove.center());
    const QRect track = channel.adjusted(1, 1, -1, -1);
    const QColor trackColours[2] = {
        colours.color(QPalette::Button),
        isEnabled() ? colours.color(QPalette::Highlight) : colours.color(QPalette::Button),
    };
    for (int i = 0; i < 2; ++i) {
        QImage image(size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(colours.color(backgroundRole()));
        QPainter painter(&image);
        painter.fillRect(channel, colours.color(QPalette::Window).darker(140));
        painter.fillRect(track, trackColours[i]);
        m_grooveImages[i] = std::move(image);
    }
}

void TrackBar::onActionTriggered(int action)
{
    if (action == QAbstractSlider::SliderNoAction)
        return;
    // QAbstractSlider reports the action before it applies the new position; apply it now so the
    // handlers of valueChanged() and scrolled() read the value the user moved to.
    applyUserPosition(sliderPosition());
    if (m_collecting > 0)
        m_notified = true;
    else
        emit scrolled(value());
}

// Sets a value the user chose: valueChanged() follows when it is new, and the input that chose it
// raises scrolled() once, also when the value stays. (sliderMoved(), the other signal of a drag,
// comes before this, when the position is set.)
void TrackBar::applyUserPosition(int position)
{
    setValue(position);
}

// Runs one input event through QSlider and tells whether it raised a scroll notification. One
// event is one notification, even where QSlider triggers two actions for it (a middle-button press
// on the track sets the position and then triggers a move).
template<typename Handler> bool TrackBar::collectNotifications(Handler &&handler)
{
    const QScopedValueRollback<int> depth(m_collecting, m_collecting + 1);
    const QScopedValueRollback<bool> notified(m_notified, false);
    handler();
    const bool raised = m_notified;
    return raised;
}

void TrackBar::keyPressEvent(QKeyEvent *event)
{
    int target = 0;
    if (!targetForKey(event->key(), *this, &target)) {
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
    // Every press is a step, also an auto-repeated one and one at the end of the range.
    applyUserPosition(target);
    emit scrolled(value());
}

void TrackBar::keyReleaseEvent(QKeyEvent *event)
{
    if (!isNavigationKey(event->key())) {
        QSlider::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Letting go of the key ends the movement; auto-repeat releases do not.
    if (!event->isAutoRepeat())
        emit scrolled(value());
}

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    if (collectNotifications([this, event] { QSlider::mousePressEvent(event); }))
        emit scrolled(value());
}

void TrackBar::mouseMoveEvent(QMouseEvent *event)
{
    if (collectNotifications([this, event] { QSlider::mouseMoveEvent(event); }))
        emit scrolled(value());
}

void TrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    const bool raised = collectNotifications([this, event] { QSlider::mouseReleaseEvent(event); });
    // QSlider accepts the release that ends a press on the thumb or the track: that ends the
    // movement, also when the position did not change.
    if (raised || event->isAccepted())
        emit scrolled(value());
}

void TrackBar::wheelEvent(QWheelEvent *event)
{
    if (collectNotifications([this, event] { QSlider::wheelEvent(event); }))
        emit scrolled(value());
}

void TrackBar::timerEvent(QTimerEvent *event)
{
    // The repeat timer of a press held on the track.
    if (collectNotifications([this, event] { QSlider::timerEvent(event); }))
        emit scrolled(value());
}
