#include "scheme/profilelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

ProfileLock::ProfileLock(const QString &filePath, int timeoutMs)
    : m_lockPath(filePath + QStringLiteral(".lock"))
{
    // Read access is enough for flock(), so a lock file of another user still serves.
    m_fd = ::open(QFile::encodeName(m_lockPath).constData(),
                  O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_failure = systemError(errno);
        return;
    }
    struct stat info;
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_failure = QStringLiteral("not a regular file");
        return;
    }
    const QDeadlineTimer deadline(timeoutMs);
    unsigned long pauseMs = 1;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            return;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            m_failure = systemError(error);
            return;
        }
        if (deadline.hasExpired()) {
            m_failure
                = QStringLiteral("held by another process for more than %1 ms").arg(timeoutMs);
            return;
        }
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, 20ul);
    }
}

ProfileLock::~ProfileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // also releases the lock
}
