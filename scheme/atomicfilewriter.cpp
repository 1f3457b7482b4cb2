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
#include <sys/stat.h>
#include <unistd.h>

namespace {

AtomicFileWriter::TemporaryHook &temporaryHook()
{
    static AtomicFileWriter::TemporaryHook hook;
    return hook;
}

// A temporary file in the folder that is removed again unless it was renamed into place.
class TemporaryFile
{
public:
    explicit TemporaryFile(const FolderHandle &folder)
        : m_folder(folder)
    {
    }
    ~TemporaryFile()
    {
        file.reset();
        if (!name.isEmpty())
            ::unlinkat(m_folder.fd(), name.constData(), 0);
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

    bool syncAndClose()
    {
        const bool synced = ::fsync(file.get()) == 0;
        const int error = errno;
        const bool closed = file.close();
        if (!synced)
            errno = error;
        return synced && closed;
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

} // namespace

QString AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    const QString absolute = NativePath::absolute(path);
    const QByteArray name = NativePath::encode(NativePath::fileNameOf(absolute));
    const auto failure = [&absolute](const QString &what) {
        return QStringLiteral("%1 kann nicht ersetzt werden: %2.")
            .arg(absolute, what.isEmpty() ? SystemError::text(errno) : what);
    };

    // Everything below happens in this folder, whatever lies at its path meanwhile.
    const FolderHandle folder(NativePath::folderOf(absolute));
    if (!folder.isOpen())
        return folder.failure();
    const QString refusal = ParentDirectory::creationRefusal(folder);
    if (!refusal.isEmpty())
        return refusal;

    // Root does not follow a link that appeared at the end since it was resolved: the link is
    // replaced, as a dangling one is.
    struct stat old;
    const bool exists
        = ::fstatat(folder.fd(), name.constData(), &old, ::geteuid() == 0 ? AT_SYMLINK_NOFOLLOW : 0)
            == 0
        && !S_ISLNK(old.st_mode);
    if (exists && !S_ISREG(old.st_mode))
        return failure(QStringLiteral("das ist keine gewöhnliche Datei"));

    // Only this user may open the replacement of an existing file until it has the old file's
    // owner, group and mode; a new file gets the umask's mode at once.
    TemporaryFile temporary(folder);
    if (!temporary.create(temporaryPrefix(name), exists ? 0600 : 0666))
        return QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden: %2.")
            .arg(folder.path(), SystemError::text(errno));
    if (temporaryHook())
        temporaryHook()(folder.path() + u'/' + NativePath::decode(temporary.name));
    if (exists && !takeOver(temporary.file.get(), old))
        return failure(QString());
    if (!temporary.writeAll(bytes) || !temporary.syncAndClose())
        return QStringLiteral("Die neue Fassung von %1 kann nicht geschrieben werden: %2.")
            .arg(absolute, SystemError::text(errno));
    if (::renameat(folder.fd(), temporary.name.constData(), folder.fd(), name.constData()) != 0)
        return failure(QString());
    temporary.name.clear();

    // Make the rename itself durable. The new contents are already on disk, and without this
    // sync a crash brings back the whole old file at worst, so a failure here is not reported.
    folder.sync();
    return QString();
}

void AtomicFileWriter::removeLeftovers(const QString &path)
{
    const QString absolute = NativePath::absolute(path);
    const QByteArray prefix = temporaryPrefix(NativePath::encode(NativePath::fileNameOf(absolute)));
    // Root removes nothing from another user's folder either.
    const FolderHandle folder(NativePath::folderOf(absolute));
    if (!folder.isOpen() || !ParentDirectory::creationRefusal(folder).isEmpty())
        return;
    const int readable = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return;
    DIR *entries = ::fdopendir(readable);
    if (!entries) {
        ::close(readable);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) == 0)
            ::unlinkat(folder.fd(), entry->d_name, 0);
    }
    ::closedir(entries);
}

void AtomicFileWriter::setTemporaryHook(TemporaryHook hook)
{
    temporaryHook() = std::move(hook);
}
