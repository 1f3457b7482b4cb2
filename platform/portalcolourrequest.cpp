#include "platform/portalcolourrequest.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

const QString PortalColourRequest::service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalColourRequest::objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalColourRequest::screenshotInterface
    = QStringLiteral("org.freedesktop.portal.Screenshot");

namespace {
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString responseSignal = QStringLiteral("Response");

// The portal answers a pick only when the user has chosen; the call itself returns at once, but
// a portal that is started for the call may take a while on a busy machine.
constexpr int callTimeoutMs = 60000;

enum Response : uint { Success = 0, Cancelled = 1 };

// A token of letters, digits and '_' (an object path element), new for each request of the
// process; the random part keeps two programs' tokens apart on a shared connection.
QString newToken()
{
    static QAtomicInteger<quint32> counter;
    return QStringLiteral("tintvane_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
        .arg(++counter);
}

// A variant's map whether QtDBus handed it on as a map or still as marshalled data.
QVariantMap mapOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}
} // namespace

PortalColourRequest::PortalColourRequest(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

PortalColourRequest::~PortalColourRequest()
{
    if (m_started && !m_finished) {
        // Closes the portal's dialog; nobody waits for the answer. Before the reply the request
        // can only be the one of our token.
        const QString path = m_handlePath.isEmpty() ? m_subscribedPaths.value(0) : m_handlePath;
        if (!path.isEmpty()) {
            m_bus.send(QDBusMessage::createMethodCall(service, path, requestInterface,
                                                      QStringLiteral("Close")));
        }
    }
    unsubscribeAll();
}

void PortalColourRequest::start(const QString &parentWindow)
{
    if (m_started)
        return;
    m_started = true;
    m_token = newToken();
    // Before the call: the Response may come before the reply that names the request.
    subscribe(requestPath(m_bus.baseService(), m_token));

    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, screenshotInterface,
                                                       QStringLiteral("PickColor"));
    const QVariantMap options { { QStringLiteral("handle_token"), m_token } };
    call << parentWindow << options;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalColourRequest::onReply);
}

QString PortalColourRequest::requestPath(const QString &uniqueName, const QString &token)
{
    QString sender = uniqueName;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

std::optional<int> PortalColourRequest::channel(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

std::optional<QColor> PortalColourRequest::colourOfResults(const QVariantMap &results)
{
    const QVariant colour = results.value(QStringLiteral("color"));
    if (colour.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = colour.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double red = 0;
    double green = 0;
    double blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    const auto r = channel(red);
    const auto g = channel(green);
    const auto b = channel(blue);
    if (!r || !g || !b)
        return std::nullopt;
    return QColor(*r, *g, *b);
}

QDBusMessage PortalColourRequest::screenshotVersionCall()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << screenshotInterface << QStringLiteral("version");
    return call;
}

uint PortalColourRequest::versionOfReply(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    bool ok = false;
    const uint version = value.toUInt(&ok);
    return ok ? version : 0;
}

uint PortalColourRequest::screenshotVersion(const QDBusConnection &bus, int timeoutMs)
{
    if (!bus.isConnected())
        return 0;
    return versionOfReply(bus.call(screenshotVersionCall(), QDBus::Block, timeoutMs));
}

void PortalColourRequest::onReply(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    if (m_finished)
        return;
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        if (finish()) {
            emit callFailed(QStringLiteral("Der Farbwähler des Desktops ist nicht erreichbar (%1)")
                                .arg(reply.error().message()));
        }
        return;
    }
    m_handlePath = reply.value().path();
    // An older portal makes a path of its own instead of the one of our token.
    if (!m_subscribedPaths.contains(m_handlePath))
        subscribe(m_handlePath);
}

void PortalColourRequest::onResponse(const QDBusMessage &message)
{
    if (m_finished || !m_subscribedPaths.contains(message.path()))
        return;
    if (!finish())
        return;
    const QVariantList arguments = message.arguments();
    const QVariant first = arguments.value(0);
    const uint response = first.toUInt();
    if (first.metaType() != QMetaType::fromType<uint>() || arguments.size() < 2) {
        emit failed(QStringLiteral("Der Farbwähler des Desktops hat unverständlich geantwortet"));
    } else if (response == Success) {
        if (const auto colour = colourOfResults(mapOf(arguments.at(1))))
            emit picked(*colour);
        else
            emit failed(QStringLiteral("Der Farbwähler des Desktops hat keine Farbe geliefert"));
    } else if (response == Cancelled) {
        emit cancelled();
    } else {
        emit failed(QStringLiteral("Der Farbwähler des Desktops hat die Auswahl abgebrochen"));
    }
}

void PortalColourRequest::subscribe(const QString &path)
{
    // QtDBus connects D-Bus signals only by the receiving slot's signature.
    if (m_bus.connect(service, path, requestInterface, responseSignal, this,
                      SLOT(onResponse(QDBusMessage))))
        m_subscribedPaths.append(path);
}

void PortalColourRequest::unsubscribeAll()
{
    for (const QString &path : std::as_const(m_subscribedPaths)) {
        m_bus.disconnect(service, path, requestInterface, responseSignal, this,
                         SLOT(onResponse(QDBusMessage)));
    }
    m_subscribedPaths.clear();
}

bool PortalColourRequest::finish()
{
    if (m_finished)
        return false;
    m_finished = true;
    unsubscribeAll();
    return true;
}
