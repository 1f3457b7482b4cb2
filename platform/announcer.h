#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QAccessibleEvent;
class QObject;
class QString;

// Spoken feedback that does not move the focus: asks the screen reader to speak a short message
// politely, after what it is saying. Qt offers announcements from 6.8 on; built against an older
// Qt, announce() passes nothing on and the user learns the result from the window as before.
// Tests install a listener that records what the program announces, whatever the Qt.
class Announcer
{
public:
    using Listener = std::function<void(QObject *source, const QString &message)>;

    // Whether this build can announce at all.
    static constexpr bool available() { return QT_VERSION >= QT_VERSION_CHECK(6, 8, 0); }

    // Announces message on behalf of source, a widget of the window the user is in. An empty
    // message or a null source announces nothing.
    static void announce(QObject *source, const QString &message);

    // Announcements go to the listener instead of Qt's accessibility layer; an empty listener
    // brings the real ones back.
    static void setListener(Listener listener);
    static Listener listener();

    // The event announce() hands to Qt's accessibility layer: a polite announcement of message,
    // or null when there is nothing to announce or this Qt cannot announce.
    static std::unique_ptr<QAccessibleEvent> announcement(QObject *source, const QString &message);
};
