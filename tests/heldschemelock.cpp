/*
 * Takes an exclusive flock on path plus ".lock" without waiting; if that fails, isHeld() is false.
 */
#include "heldschemelock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

HeldSchemeLock::HeldSchemeLock(const QString &path)
{
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    m_fd = ::open(lockPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        release();
}

HeldSchemeLock::~HeldSchemeLock()
{
    release();
}

void HeldSchemeLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Keeps a second release(), such as the destructor's, from closing a reused descriptor number.
    m_fd = -1;
}
