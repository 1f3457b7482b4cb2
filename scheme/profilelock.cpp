#include "scheme/profilelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ProfileLock::ProfileLock(const QString &filePath, int timeoutMs)
{
    const QByteArray lockPath = QFile::encodeName(filePath + QStringLiteral(".lock"));
    // Read access is enough for flock(), so a lock file of another user still serves.
    m_fd = ::open(lockPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return;
    const QDeadlineTimer deadline(timeoutMs);
    unsigned long pauseMs = 1;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            return;
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, 20ul);
    }
}

ProfileLock::~ProfileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // also releases the lock
}
