#include "scheme/atomicfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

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
            fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
        const bool closed = ::close(fd) == 0;
        fd = -1;
        return synced && closed;
    }

    int fd = -1;
    QByteArray path;
};

QString temporaryPrefix(const QFileInfo &target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".tmp-");
}

} // namespace

bool AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray directory = QFile::encodeName(info.absolutePath());

    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return false;

    TemporaryFile temporary;
    if (!temporary.create(directory + '/' + QFile::encodeName(temporaryPrefix(info))))
        return false;
    if (exists) {
        if (::fchmod(temporary.fd, old.st_mode & 07777) != 0)
            return false;
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(temporary.fd, old.st_uid, old.st_gid) != 0) {
                // Only a privileged process may hand a file to another owner; it stays ours then.
            }
        }
    }
    if (!temporary.writeAll(bytes))
        return false;
    if (!temporary.syncAndClose())
        return false;
    if (::rename(temporary.path.constData(), target.constData()) != 0)
        return false;
    temporary.path.clear();

    // Make the rename itself durable. The new contents are already on disk, and without this
    // sync a crash brings back the whole old file at worst, so a failure here is not reported.
    const int dirFd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void AtomicFileWriter::removeLeftovers(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = temporaryPrefix(info);
    QDir directory = info.absoluteDir();
    for (const QString &name : directory.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix))
            directory.remove(name);
    }
}
