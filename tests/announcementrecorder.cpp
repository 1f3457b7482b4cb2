/*
 * Takes over the Announcer's listener until destroyed, so nested recorders must end in reverse
 * order of creation.
 */
#include "announcementrecorder.h"

AnnouncementRecorder::AnnouncementRecorder()
    : m_previous(Announcer::listener())
{
    Announcer::setListener([this](QObject *source, const QString &message) {
        m_messages.append(message);
        m_lastSource = source;
    });
}

AnnouncementRecorder::~AnnouncementRecorder()
{
    Announcer::setListener(m_previous);
}
