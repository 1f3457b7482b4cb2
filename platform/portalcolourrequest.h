#pragma once

#include <QColor>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;

// One colour pick through the desktop portal (org.freedesktop.portal.Screenshot.PickColor): the
// portal lets the user point at a pixel and answers by a Response signal on a request object.
// The request path is worked out from our own handle token and subscribed before the call, as a
// portal may answer before its reply to the call arrives; an older portal that ignores the token
// is also heard on the path its reply names. Each request ends with exactly one of picked(),
// cancelled(), failed() or callFailed(). Destroyed while the portal is still asking, it closes
// the portal's request.
class PortalColourRequest : public QObject
{
    Q_OBJECT

public:
    static const QString service;
    static const QString objectPath;
    static const QString screenshotInterface;
    // The first version of the Screenshot interface that has PickColor.
    static constexpr uint pickColorVersion = 2;

    explicit PortalColourRequest(const QDBusConnection &bus, QObject *parent = nullptr);
    ~PortalColourRequest() override;

    // Asks the portal for a colour; parentWindow identifies the asking window to the portal
    // ("x11:<hex id>"), empty when there is no way to name it. Only the first call does anything.
    void start(const QString &parentWindow);

    bool isFinished() const { return m_finished; }
    // The handle token sent with the request, empty before start().
    QString handleToken() const { return m_token; }

    // The request object's path for a caller with the unique bus name uniqueName (":1.42")
    // and the handle token token: /org/freedesktop/portal/desktop/request/1_42/<token>.
    static QString requestPath(const QString &uniqueName, const QString &token);

    // One sRGB channel in 0..1 as 8 bits: rounded to the nearest of 0..255 (0.999 gives 255),
    // out-of-range values clamped; empty for a value that is no number.
    static std::optional<int> channel(double value);

    // The colour of a successful Response's results: "color", a (ddd) of sRGB channels. Empty
    // when there is none or it is not three numbers.
    static std::optional<QColor> colourOfResults(const QVariantMap &results);

    // The version of the portal's Screenshot interface on bus, asked and waited for; 0 when
    // there is no portal or it does not answer within timeoutMs.
    static uint screenshotVersion(const QDBusConnection &bus, int timeoutMs);
    // The same question asked without waiting; the answer's first argument is a variant of the
    // version (versionOfReply() reads it).
    static QDBusMessage screenshotVersionCall();
    static uint versionOfReply(const QDBusMessage &reply);

signals:
    void picked(const QColor &colour);
    // The user cancelled the pick.
    void cancelled();
    // The portal ended the pick without a colour; reason says so in German.
    void failed(const QString &reason);
    // The portal could not start a pick at all (an error answer to PickColor).
    void callFailed(const QString &reason);

private slots:
    // Called by QtDBus, which names its receivers by their signature.
    void onResponse(const QDBusMessage &message);

private:
    void onReply(QDBusPendingCallWatcher *watcher);
    void subscribe(const QString &path);
    void unsubscribeAll();
    // Marks the request finished and stops listening; false when it had finished already.
    bool finish();

    QDBusConnection m_bus;
    QString m_token;
    QStringList m_subscribedPaths;
    // The request object the portal's reply named; empty until the reply comes.
    QString m_handlePath;
    bool m_started = false;
    bool m_finished = false;
};
