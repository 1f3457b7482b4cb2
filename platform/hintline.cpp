#include "platform/hintline.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

HintLine::HintLine(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

HintLine::~HintLine()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void HintLine::watchMenuBar(QMenuBar *menuBar)
{
    m_menuBar = menuBar;
    connect(menuBar, &QMenuBar::hovered, this, &HintLine::showActionHint);
    const QList<QAction *> actions = menuBar->actions();
    for (QAction *action : actions) {
        if (QMenu *menu = action->menu())
            watchMenu(menu);
    }
}

void HintLine::watchMenu(QMenu *menu)
{
    connect(menu, &QMenu::hovered, this, &HintLine::showActionHint);
    connect(menu, &QMenu::aboutToHide, this, [this] { setHint(QString()); });
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        QMenu *subMenu = action->menu();
        if (subMenu && subMenu != menu)
            watchMenu(subMenu);
    }
}

QString HintLine::hintOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QString tip = w->statusTip();
        if (!tip.isEmpty())
            return tip;
        if (w->isWindow())
            break;
    }
    return QString();
}

bool HintLine::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // The hint line alone decides what the status bar shows.
        return true;
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (watched->isWidgetType()) {
            const auto *pointerEvent = static_cast<const QSinglePointEvent *>(event);
            scheduleUpdate(pointerEvent->globalPosition().toPoint());
        }
        break;
    case QEvent::HoverMove:
        // A hover event's position is relative to the widget that receives it.
        if (watched->isWidgetType()) {
            const auto *hoverEvent = static_cast<const QHoverEvent *>(event);
            const auto *widget = static_cast<const QWidget *>(watched);
            scheduleUpdate(widget->mapToGlobal(hoverEvent->position().toPoint()));
        }
        break;
    case QEvent::Leave:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        scheduleUpdate(std::nullopt);
        break;
    case QEvent::FocusOut:
        // The menu bar gives the focus back when it leaves its keyboard mode (Alt, Escape).
        // (Opening one of its menus takes the focus away only for the time the menu is open.)
        if (m_menuBar && watched == m_menuBar
            && static_cast<const QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            setHint(QString());
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HintLine::scheduleUpdate(std::optional<QPoint> position)
{
    m_pendingPosition = position;
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(this, &HintLine::updateFromPointer, Qt::QueuedConnection);
}

void HintLine::updateFromPointer()
{
    m_updatePending = false;
    const QPoint position = m_pendingPosition.value_or(QCursor::pos());
    m_pendingPosition.reset();

    if (QWidget *popup = QApplication::activePopupWidget()) {
        // An open menu shows the hint of its highlighted item; the pointer over a separator or
        // outside every item leaves no item highlighted.
        const auto *menu = qobject_cast<const QMenu *>(popup);
        if (menu && !menu->activeAction())
            setHint(QString());
        return;
    }

    QWidget *widget = QApplication::widgetAt(position);
    // Windows blocked by a modal dialog take no input, so they show no hints either.
    const QWidget *modal = QApplication::activeModalWidget();
    if (widget && modal && widget->window() != modal)
        widget = nullptr;
    setHint(hintOf(widget));
}

void HintLine::showActionHint(const QAction *action)
{
    setHint(action ? action->statusTip() : QString());
}

void HintLine::setHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    emit hintChanged(m_hint);
}
