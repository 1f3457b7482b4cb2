#include "scheme/atomicfilewriter.h"

#include "scheme/nativepath.h"
#include "scheme/systemerror.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary file that is removed again unless it was renamed into place.
class TemporaryFile
{
public:
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }

    bool create(const QByteArray &pattern)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate
                = pattern + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0666);
            if (fd >= 0) {
                path = candidate;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool writeAll(const QByteArray &bytes)
    {
        const char *data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(fd, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += written;
            left -= written;
        }
        return true;
    }

    bool syncAndClose()
    {
        const bool synced = ::fsync(fd) == 0;
        const int error = errno;
        const bool closed = ::close(fd) == 0;
        fd = -1;
        if (!synced)
            errno = error;
        return synced && closed;
    }

    int fd = -1;
    QByteArray path;
};

QByteArray temporaryPrefix(const QByteArray &fileName)
{
    return '.' + fileName + ".tmp-";
}

// Gives the new file the old one's owner and group, or the group alone; the permission bits go
// on afterwards, since a change of owner clears the set-user-ID and set-group-ID bits.
bool takeOver(int fd, const struct stat &old)
{
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && old.st_gid != ::getegid()
            && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
            // Neither the owner nor the group may be kept: the file becomes this user's.
        }
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

} // namespace

QString AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    const QString absolute = NativePath::absolute(path);
    const QByteArray target = NativePath::encode(absolute);
    const QByteArray directory = NativePath::encode(NativePath::folderOf(absolute));
    const auto failure = [&absolute](const QString &what) {
        return QStringLiteral("%1 kann nicht ersetzt werden: %2.")
            .arg(absolute, what.isEmpty() ? SystemError::text(errno) : what);
    };

    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return failure(QStringLiteral("das ist keine gewöhnliche Datei"));

    TemporaryFile temporary;
    if (!temporary.create(directory + '/'
                          + temporaryPrefix(NativePath::encode(NativePath::fileNameOf(absolute)))))
        return QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden: %2.")
            .arg(NativePath::folderOf(absolute), SystemError::text(errno));
    if (exists && !takeOver(temporary.fd, old))
        return failure(QString());
    if (!temporary.writeAll(bytes) || !temporary.syncAndClose())
        return QStringLiteral("Die neue Fassung von %1 kann nicht geschrieben werden: %2.")
            .arg(absolute, SystemError::text(errno));
    if (::rename(temporary.path.constData(), target.constData()) != 0)
        return failure(QString());
    temporary.path.clear();

    // Make the rename itself durable. The new contents are already on disk, and without this
    // sync a crash brings back the whole old file at worst, so a failure here is not reported.
    const int dirFd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return QString();
}

void AtomicFileWriter::removeLeftovers(const QString &path)
{
    const QString absolute = NativePath::absolute(path);
    const QByteArray directory = NativePath::encode(NativePath::folderOf(absolute));
    const QByteArray prefix = temporaryPrefix(NativePath::encode(NativePath::fileNameOf(absolute)));
    DIR *folder = ::opendir(directory.constData());
    if (!folder)
        return;
    const int folderFd = ::dirfd(folder);
    while (const dirent *entry = ::readdir(folder)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) == 0)
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}
