#include "platform/screencolourpicker.h"

#include "platform/portalcolourrequest.h"
#include "platform/screenpickoverlay.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
// A portal that has to be started for the question may take a moment on a busy machine; one
// that has not answered by then is taken for none.
constexpr int versionTimeoutMs = 10000;

const QString noPickReason
    = QStringLiteral("Auf diesem System kann keine Farbe vom Bildschirm gewählt werden: kein "
                     "Farbwähler des Desktops und kein X11");

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

ScreenColourPicker::ScreenColourPicker(QObject *parent)
    : QObject(parent)
{
}

ScreenColourPicker::~ScreenColourPicker()
{
    // Neither emits any more once it is being deleted here: a running request closes the
    // portal's dialog, a running pick of our own disappears.
    delete m_request;
    delete m_overlay;
}

ScreenColourPicker::Availability ScreenColourPicker::availability()
{
    const uint version
        = PortalColourRequest::screenshotVersion(QDBusConnection::sessionBus(), versionTimeoutMs);
    if (version >= PortalColourRequest::pickColorVersion)
        return { Method::Portal, {} };
    if (onX11())
        return { Method::X11, {} };
    return { Method::None, noPickReason };
}

void ScreenColourPicker::start(QWidget *window)
{
    if (m_active)
        return;
    m_active = true;
    m_errorString.clear();
    m_window = window;
    const quint64 pick = ++m_pick;

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, this, [this, pick] {
            if (pick == m_pick && m_active)
                startWithPortalVersion(0);
        });
        return;
    }
    // The version decides, as availability() does, but without waiting for it here.
    auto *watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(PortalColourRequest::screenshotVersionCall(), versionTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, pick] {
        watcher->deleteLater();
        if (pick == m_pick && m_active)
            startWithPortalVersion(PortalColourRequest::versionOfReply(watcher->reply()));
    });
}

void ScreenColourPicker::startWithPortalVersion(uint version)
{
    if (version >= PortalColourRequest::pickColorVersion)
        startPortal();
    else if (onX11())
        startOwnPick();
    else
        finishCancelled(noPickReason);
}

void ScreenColourPicker::startPortal()
{
    // Not a child: it may have to outlive this picker until its own signal has returned.
    m_request = new PortalColourRequest(QDBusConnection::sessionBus());
    connect(m_request, &PortalColourRequest::picked, this, &ScreenColourPicker::finishWithColour);
    connect(m_request, &PortalColourRequest::cancelled, this,
            [this] { finishCancelled(QString()); });
    connect(m_request, &PortalColourRequest::failed, this, &ScreenColourPicker::finishCancelled);
    connect(m_request, &PortalColourRequest::callFailed, this, [this](const QString &reason) {
        // A portal that claims the picker but cannot start one: on X11 we pick ourselves.
        dropPortalRequest();
        if (onX11())
            startOwnPick();
        else
            finishCancelled(reason);
    });

    // The portal puts its dialog over the window it is told of; it knows X11 windows by id.
    QString parentWindow;
    if (onX11() && m_window) {
        if (const WId id = m_window->window()->internalWinId())
            parentWindow = QStringLiteral("x11:%1").arg(id, 0, 16);
    }
    m_request->start(parentWindow);
}

void ScreenColourPicker::startOwnPick()
{
    QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
    const QPixmap shot = screen != nullptr ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull()) {
        finishCancelled(QStringLiteral("Das Bild des Bildschirms konnte nicht aufgenommen werden"));
        return;
    }
    m_overlay = new ScreenPickOverlay(shot.toImage());
    m_overlay->setObjectName(QStringLiteral("screenPickOverlay"));
    m_overlay->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                              | Qt::X11BypassWindowManagerHint);
    const QRect area = screen->geometry();
    m_overlay->setGeometry(area);
    const QPoint pointer = QCursor::pos(screen);
    if (area.contains(pointer))
        m_overlay->setCurrentPixel(m_overlay->pixelAt(pointer - area.topLeft()));
    connect(m_overlay, &ScreenPickOverlay::picked, this, &ScreenColourPicker::finishWithColour);
    connect(m_overlay, &ScreenPickOverlay::cancelled, this, [this] { finishCancelled(QString()); });
    m_overlay->show();
}

void ScreenColourPicker::finishWithColour(const QColor &colour)
{
    dropPortalRequest();
    dropOverlay();
    m_active = false;
    emit picked(colour);
}

void ScreenColourPicker::finishCancelled(const QString &reason)
{
    dropPortalRequest();
    dropOverlay();
    m_active = false;
    m_errorString = reason;
    emit cancelled();
}

void ScreenColourPicker::dropPortalRequest()
{
    if (m_request == nullptr)
        return;
    m_request->disconnect(this);
    // Deleted later: its signal may be what brought us here.
    m_request->deleteLater();
    m_request = nullptr;
}

void ScreenColourPicker::dropOverlay()
{
    if (m_overlay == nullptr)
        return;
    m_overlay->disconnect(this);
    m_overlay->hide();
    m_overlay->deleteLater();
    m_overlay = nullptr;
}
