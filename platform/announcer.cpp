/*
 * Hands a message to the installed listener or, without one, to Qt as an accessibility event. The
 * listener lives in one static slot shared by the functions here, so a replacement takes effect
 * from the next announcement.
 */
#include "platform/announcer.h"

#include <QAccessible>
#include <QObject>
#include <QString>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace {
Announcer::Listener &installedListener()
{
    static Announcer::Listener listener;
    return listener;
}
} // namespace

void Announcer::announce(QObject *source, const QString &message)
{
    if (source == nullptr || message.isEmpty())
        return;
    // Tests the std::function itself: an empty one falls through to Qt.
    if (const Listener &listener = installedListener()) {
        listener(source, message);
        return;
    }
    // Qt drops the event itself while no assistive technology is listening.
    if (const auto event = announcement(source, message))
        QAccessible::updateAccessibility(event.get());
}

void Announcer::setListener(Listener listener)
{
    installedListener() = std::move(listener);
}

Announcer::Listener Announcer::listener()
{
    return installedListener();
}

// The caller owns the event; updateAccessibility() does not take it over, so announce() frees it
// after the call.
std::unique_ptr<QAccessibleEvent> Announcer::announcement(QObject *source, const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Checked here too, because this function can be called without going through announce().
    if (source == nullptr || message.isEmpty())
        return nullptr;
    auto event = std::make_unique<QAccessibleAnnouncementEvent>(source, message);
    event->setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    return event;
#else
    Q_UNUSED(source)
    Q_UNUSED(message)
    return nullptr;
#endif
}
