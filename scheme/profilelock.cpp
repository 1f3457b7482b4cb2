#include "scheme/profilelock.h"

#include "scheme/folderhandle.h"
#include "scheme/nativepath.h"
#include "scheme/parentdirectory.h"
#include "scheme/systemerror.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int openFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Gives the lock file the profile file's owner and group, or its group alone.
void takeOwnership(int fd, const struct stat &profile)
{
    if (profile.st_uid == ::geteuid() && profile.st_gid == ::getegid())
        return;
    if (::fchown(fd, profile.st_uid, profile.st_gid) != 0
        && ::fchown(fd, uid_t(-1), profile.st_gid) != 0) {
        // Neither may be given away; the lock file stays this user's, with the bits below.
    }
}

} // namespace

ProfileLock::ProfileLock(const FolderHandle &folder, const QString &fileName, int timeoutMs)
    : m_lockPath(folder.path() + u'/' + fileName + QStringLiteral(".lock"))
{
    if (!open(folder, fileName))
        return;
    const QDeadlineTimer deadline(timeoutMs);
    unsigned long pauseMs = 1;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            return;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            m_failure = QStringLiteral("Die Sperrdatei %1 kann nicht gesperrt werden: %2.")
                            .arg(m_lockPath, SystemError::text(error));
            return;
        }
        if (deadline.hasExpired()) {
            m_failure = QStringLiteral("Ein anderes Programm hält die Sperrdatei %1 seit mehr als "
                                       "%2 Sekunden.")
                            .arg(m_lockPath)
                            .arg(double(timeoutMs) / 1000.0);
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

// Opens the lock file, creating it when missing. Read access is enough for flock(), so a lock
// file of another user serves as long as that user let others read it. The profile file is
// looked at, and the lock file opened and made, in the folder held open: the check that root may
// use it there concerns the folder it is then opened in.
bool ProfileLock::open(const FolderHandle &folder, const QString &fileName)
{
    if (!folder.isOpen()) {
        m_failure = QStringLiteral("Die Sperrdatei %1 kann nicht geöffnet werden. ").arg(m_lockPath)
            + folder.failure();
        return false;
    }
    const QString refusal = ParentDirectory::creationRefusal(folder);
    if (!refusal.isEmpty()) {
        m_failure
            = QStringLiteral("Die Sperrdatei %1 wird nicht benutzt. ").arg(m_lockPath) + refusal;
        return false;
    }
    const QByteArray profileName = NativePath::encode(fileName);
    const QByteArray lockName = profileName + ".lock";
    struct stat profile;
    // No owner and mode are taken from what a link there leads to.
    const bool profileExists
        = ::fstatat(folder.fd(), profileName.constData(), &profile, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(profile.st_mode);
    const mode_t bits = profileExists ? (profile.st_mode & 0666) : 0;

    bool created = false;
    for (int attempt = 0; m_fd < 0 && attempt < 10; ++attempt) {
        m_fd = ::openat(folder.fd(), lockName.constData(), openFlags);
        if (m_fd >= 0 || errno != ENOENT)
            break;
        m_fd = ::openat(folder.fd(), lockName.constData(), openFlags | O_CREAT | O_EXCL,
                        profileExists ? bits : 0666);
        created = m_fd >= 0;
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int error = errno;
        m_failure = error == ELOOP
            ? QStringLiteral("Die Sperrdatei %1 ist ein symbolischer Verweis; ihm wird nicht "
                             "gefolgt.")
                  .arg(m_lockPath)
            : QStringLiteral("Die Sperrdatei %1 kann nicht geöffnet werden: %2.")
                  .arg(m_lockPath, SystemError::text(error));
        return false;
    }
    struct stat info;
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_failure
            = QStringLiteral("Die Sperrdatei %1 ist keine gewöhnliche Datei.").arg(m_lockPath);
        return false;
    }
    if (profileExists) {
        if (created)
            takeOwnership(m_fd, profile);
        if ((created || info.st_uid == ::geteuid()) && (info.st_mode & 07777) != bits)
            ::fchmod(m_fd, bits);
    }
    return true;
}
