#include "platform/announcer.h"

#include <QAccessible>
#include <QObject>
#include <QString>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

void Announcer::announce(QObject *source, const QString &message)
{
    // Qt drops the event itself while no assistive technology is listening.
    if (const auto event = announcement(source, message))
        QAccessible::updateAccessibility(event.get());
}

std::unique_ptr<QAccessibleEvent> Announcer::announcement(QObject *source, const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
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
