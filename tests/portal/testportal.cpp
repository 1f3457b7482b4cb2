/*
 * Runs a test portal as a Python child process and asks it over the session bus which calls it
 * received. The bus name ties the steps together: start() refuses while the name has an owner and
 * then waits for it to appear, and stop() waits for it to vanish, so that a following start() does
 * not meet the old one. The queries need a running portal and give empty lists when no proper
 * reply comes.
 */
#include "testportal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

namespace {
const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString controlInterface = QStringLiteral("org.tintvane.TestPortal");
// Debian's python3-dbus and python3-gi belong to the system's Python, not to one found first
// on PATH.
const QString python = QStringLiteral("/usr/bin/python3");
// Generous: python and its D-Bus modules start slowly on a busy machine.
constexpr int startTimeoutMs = 30000;

// Blocks until the reply or the timeout. A failure also arrives as a message, of type
// ErrorMessage, so callers check the type before reading arguments.
QDBusMessage askPortal(const QString &method)
{
    return QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(portalName, portalPath, controlInterface, method),
        QDBus::Block, startTimeoutMs);
}
} // namespace

TestPortal::~TestPortal()
{
    stop();
}

// True whichever process owns the name, not only for the child started here.
bool TestPortal::isRunning()
{
    const auto *bus = QDBusConnection::sessionBus().interface();
    return bus != nullptr && bus->isServiceRegistered(portalName).value();
}

bool TestPortal::start(uint version, const QString &mode, const QString &colour)
{
    m_error.clear();
    if (isRunning()) {
        m_error = QStringLiteral("another portal owns the name already");
        return false;
    }
    // Passes the script's stderr through, so a Python traceback shows up in the test output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(python,
                    { QStringLiteral(TINTVANE_TEST_PORTAL), QStringLiteral("--version"),
                      QString::number(version), QStringLiteral("--mode"), mode,
                      QStringLiteral("--colour"), colour });
    if (!m_process.waitForStarted(startTimeoutMs)) {
        m_error = QStringLiteral("/usr/bin/python3 did not start: ") + m_process.errorString();
        return false;
    }
    // Also stops waiting when the child exits, so a script that fails at once does not cost the
    // full 30 seconds.
    const bool up = QTest::qWaitFor(
        [this] { return m_process.state() != QProcess::Running || isRunning(); }, startTimeoutMs);
    // The wait succeeds for a dead child too, so the name is looked up again.
    if (!up || !isRunning()) {
        m_error = QStringLiteral("the portal did not come up");
        return false;
    }
    return true;
}

// Asks the child to terminate and kills it only after the timeout. Without a child it just reports
// whether the name is free.
bool TestPortal::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(startTimeoutMs)) {
            m_process.kill();
            m_process.waitForFinished(startTimeoutMs);
        }
    }
    return QTest::qWaitFor([] { return !isRunning(); }, startTimeoutMs);
}

QList<QPair<QString, QString>> TestPortal::calls() const
{
    QList<QPair<QString, QString>> calls;
    const QDBusMessage reply = askPortal(QStringLiteral("Calls"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return calls;
    // Qt leaves an array of structures undecoded in a QDBusArgument, so it is unpacked by hand,
    // two strings per entry, in the order they were sent.
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString parentWindow;
        QString token;
        argument.beginStructure();
        argument >> parentWindow >> token;
        argument.endStructure();
        calls.append({ parentWindow, token });
    }
    argument.endArray();
    return calls;
}

QStringList TestPortal::closedRequests() const
{
    const QDBusMessage reply = askPortal(QStringLiteral("ClosedRequests"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toStringList();
}
