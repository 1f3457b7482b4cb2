#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// The tests' own desktop portal (screenshot_portal.py) on the session bus, which must be a
// private one (dbus-run-session): started with a version and a way of answering, ended again,
// and asked what it saw.
class TestPortal
{
public:
    TestPortal() = default;
    ~TestPortal();
    TestPortal(const TestPortal &) = delete;
    TestPortal &operator=(const TestPortal &) = delete;

    // Starts the portal and waits until it owns its bus name; the modes are those of the script.
    // False, with the reason in error(), when it does not come up.
    bool start(uint version, const QString &mode,
               const QString &colour = QStringLiteral("0.2,0.4,0.999"));
    // Ends it and waits until its bus name is gone; false when it is still there.
    bool stop();
    QString error() const { return m_error; }

    // The parent window and the handle token of each PickColor call, in order.
    QList<QPair<QString, QString>> calls() const;
    // The paths of the requests that the caller closed.
    QStringList closedRequests() const;

    static bool isRunning();

private:
    QProcess m_process;
    QString m_error;
};
