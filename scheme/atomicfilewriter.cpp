#include "scheme/atomicfilewriter.h"

#include "scheme/filedescriptor.h"
#include "scheme/folderhandle.h"
#include "scheme/nativepath.h"
#include "scheme/parentdirectory.h"
#include "scheme/systemerror.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AtomicFileWriter::TemporaryHook &temporaryHook()
{
    static AtomicFileWriter::TemporaryHook hook;
    return hook;
}

// A temporary file in the folder that is removed again unless it was renamed into place. It is
// locked (flock()) while it is open, and open until the rename is done.
class TemporaryFile
{
public:
    explicit TemporaryFile(const FolderHandle &folder)
        : m_folder(folder)
    {
    }
    ~TemporaryFile()
    {
        if (!name.isEmpty())
            ::unlinkat(m_folder.fd(), name.constData(), 0);
        file.reset();
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // The mode applies from the start: no one may open the file with more rights in between
    // than its final mode gives.
    bool create(const QByteArray &prefix, mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate
                = prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            file.reset(::openat(m_folder.fd(), candidate.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (file.isOpen()) {
                name = candidate;
                // A new file of this process's: nobody else can hold a lock on it yet.
                ::flock(file.get(), LOCK_EX | LOCK_NB);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool writeAll(const QByteArray &bytes) const
    {
        return file.writeAll(bytes.constData(), bytes.size());
    }

    FileDescriptor file;
    QByteArray name;

private:
    const FolderHandle &m_folder;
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

// Whether the entry of the folder is the file that fd has open.
bool isSameFile(int folder, const char *name, const struct stat &opened)
{
    struct stat now;
    return ::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == opened.st_dev
        && now.st_ino == opened.st_ino;
}

} // namespace

AtomicFileWriter::Result AtomicFileWriter::replace(const FolderHandle &folder,
                                                   const QByteArray &name, const QByteArray &bytes)
{
    const auto failed = [](Step step) {
        return Result { step, errno };
    };

    // A link at the name is replaced, not followed: the caller has decided where to write.
    struct stat old;
    const bool exists = ::fstatat(folder.fd(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0
        && !S_ISLNK(old.st_mode);
    if (exists && !S_ISREG(old.st_mode))
        return { Step::NotRegular, S_ISDIR(old.st_mode) ? EISDIR : 0 };

    // Only this user may open the replacement of an existing file until it has the old file's
    // owner, group and mode; a new file gets the umask's mode at once.
    TemporaryFile temporary(folder);
    if (!temporary.create(temporaryPrefix(name), exists ? 0600 : 0666))
        return failed(Step::Temporary);
    if (temporaryHook())
        temporaryHook()(folder.path() + u'/' + NativePath::decode(temporary.name));
    if (exists && !takeOver(temporary.file.get(), old))
        return failed(Step::Attributes);
    if (!temporary.writeAll(bytes) || ::fsync(temporary.file.get()) != 0)
        return failed(Step::Write);
    if (::renameat(folder.fd(), temporary.name.constData(), folder.fd(), name.constData()) != 0)
        return failed(Step::Rename);
    temporary.name.clear();

    // Make the rename itself durable. The new contents are already on disk, and without this
    // sync a crash brings back the whole old file at worst, so a failure here is not reported.
    folder.sync();
    return {};
}

QString AtomicFileWriter::write(const FolderHandle &folder, const QByteArray &name,
                                const QByteArray &bytes)
{
    const Result result = replace(folder, name, bytes);
    const QString file = folder.path() + u'/' + NativePath::decode(name);
    switch (result.step) {
    case Step::Done:
        return QString();
    case Step::NotRegular:
        return QStringLiteral("%1 kann nicht ersetzt werden: das ist keine gewöhnliche Datei.")
            .arg(file);
    case Step::Temporary:
        return QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden: %2.")
            .arg(folder.path(), SystemError::text(result.error));
    case Step::Write:
        return QStringLiteral("Die neue Fassung von %1 kann nicht geschrieben werden: %2.")
            .arg(file, SystemError::text(result.error));
    case Step::Attributes:
    case Step::Rename:
        break;
    }
    return QStringLiteral("%1 kann nicht ersetzt werden: %2.")
        .arg(file, SystemError::text(result.error));
}

void AtomicFileWriter::removeLeftovers(const FolderHandle &folder, const QByteArray &name)
{
    const QByteArray prefix = temporaryPrefix(name);
    // Root takes nothing of another user's from a folder others may write.
    const bool ownOnly = !ParentDirectory::creationRefusal(folder).isEmpty();
    const int readable = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return;
    DIR *entries = ::fdopendir(readable);
    if (!entries) {
        ::close(readable);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        // Only a regular file is opened (a device could do something on being opened), and
        // removed only while nobody holds its lock: its writer is gone.
        struct stat info;
        if (::fstatat(folder.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(info.st_mode) || (ownOnly && info.st_uid != ::geteuid()))
            continue;
        const FileDescriptor file(::openat(
            folder.fd(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened;
        if (!file.isOpen() || ::fstat(file.get(), &opened) != 0
            || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (isSameFile(folder.fd(), entry->d_name, opened))
            ::unlinkat(folder.fd(), entry->d_name, 0);
    }
    ::closedir(entries);
}

void AtomicFileWriter::setTemporaryHook(TemporaryHook hook)
{
    temporaryHook() = std::move(hook);
}
