#include "platform/trackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {
// The position a navigation key moves to, or false for other keys. Mapped here rather than left to
// QAbstractSlider, whose directions depend on invertedControls and the layout direction.
bool targetForKey(int key, int position, int minimum, int maximum, int *target)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        *target = position - 1;
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        *target = position + 1;
        return true;
    case Qt::Key_Home:
        *target = minimum;
        return true;
    case Qt::Key_End:
        *target = maximum;
        return true;
    default:
        return false;
    }
}

bool isNavigationKey(int key)
{
    int ignored = 0;
    return targetForKey(key, 0, 0, 0, &ignored);
}
} // namespace

TrackBar::TrackBar(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
{
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(1);
    setTickPosition(QSlider::NoTicks);
    // Minimum at the top; the wheel turned up moves the thumb up as well.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    connect(this, &QAbstractSlider::valueChanged, this, &TrackBar::onValueChanged);
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::onActionTriggered);
}

void TrackBar::setPosition(int position)
{
    setValue(qBound(minimum(), position, maximum()));
}

void TrackBar::onValueChanged()
{
    // A change from code; a change by the user is reported by its notification instead.
    if (!m_applyingUserPosition)
        emit changed();
}

void TrackBar::onActionTriggered(int action)
{
    if (action == QAbstractSlider::SliderNoAction)
        return;
    // QAbstractSlider reports the action before it applies the new position; apply it now so the
    // handlers of changed() read the position the user moved to.
    applyUserPosition(sliderPosition());
    if (m_collecting > 0)
        m_notified = true;
    else
        emit changed();
}

void TrackBar::applyUserPosition(int position)
{
    const QScopedValueRollback<bool> applying(m_applyingUserPosition, true);
    setValue(qBound(minimum(), position, maximum()));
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
    if (!targetForKey(event->key(), value(), minimum(), maximum(), &target)) {
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
    // Every press is a step, also an auto-repeated one and one at the end of the range.
    applyUserPosition(target);
    emit changed();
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
        emit changed();
}

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    if (collectNotifications([this, event] { QSlider::mousePressEvent(event); }))
        emit changed();
}

void TrackBar::mouseMoveEvent(QMouseEvent *event)
{
    if (collectNotifications([this, event] { QSlider::mouseMoveEvent(event); }))
        emit changed();
}

void TrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    const bool raised = collectNotifications([this, event] { QSlider::mouseReleaseEvent(event); });
    // QSlider accepts the release that ends a press on the thumb or the track: that ends the
    // movement, also when the position did not change.
    if (raised || event->isAccepted())
        emit changed();
}

void TrackBar::wheelEvent(QWheelEvent *event)
{
    if (collectNotifications([this, event] { QSlider::wheelEvent(event); }))
        emit changed();
}

void TrackBar::timerEvent(QTimerEvent *event)
{
    // The repeat timer of a press held on the track.
    if (collectNotifications([this, event] { QSlider::timerEvent(event); }))
        emit changed();
}
