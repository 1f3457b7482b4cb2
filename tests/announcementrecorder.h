#pragma once

#include "platform/announcer.h"

#include <QPointer>
#include <QString>
#include <QStringList>

// Records every announcement made while it lives, instead of passing it to Qt, and restores the
// previous listener afterwards.
class AnnouncementRecorder
{
public:
    AnnouncementRecorder();
    ~AnnouncementRecorder();
    AnnouncementRecorder(const AnnouncementRecorder &) = delete;
    AnnouncementRecorder &operator=(const AnnouncementRecorder &) = delete;

    const QStringList &messages() const { return m_messages; }
    // The source of the last announcement; null when none was made or the source is gone.
    QObject *lastSource() const { return m_lastSource; }
    void clear() { m_messages.clear(); }

private:
    QStringList m_messages;
    QPointer<QObject> m_lastSource;
    Announcer::Listener m_previous;
};
