#include "scheme/folderhandle.h"

#include "scheme/filedescriptor.h"
#include "scheme/nativepath.h"
#include "scheme/symlinkpolicy.h"
#include "scheme/systemerror.h"

#include <QByteArrayList>

#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the kernel gives up on a path.
constexpr int maximumLinks = 40;
// The entry itself, also when it is a link; no read permission is needed for it.
constexpr int entryFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

FolderHandle::OpenedHook &openedHook()
{
    static FolderHandle::OpenedHook hook;
    return hook;
}

QString displayed(const QString &shown)
{
    return shown.isEmpty() ? QStringLiteral("/") : shown;
}

struct Walk
{
    int links = 0;
    QString failure;
    // The system's error number of the failure; 0 when a link was not followed.
    int error = 0;

    // The failure of a call that set errno to number, as the sentence format with the subject
    // for %1 and the error's words for %2.
    void fail(int number, const QString &format, const QString &subject)
    {
        error = number;
        failure = format.arg(subject, SystemError::text(number));
    }
};

// Opens the folder that path leads to, starting at the folder base (whose path is shown, empty
// for "/") for a relative path. Returns the descriptor, or -1 with walk.failure set; shown
// becomes the path of the folder found, with its links resolved.
int openFolder(Walk &walk, int base, QString &shown, const QByteArray &path,
               FolderHandle::Missing missing)
{
    FileDescriptor current;
    if (path.startsWith('/')) {
        current.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        shown.clear();
    } else {
        current.reset(::fcntl(base, F_DUPFD_CLOEXEC, 0));
    }
    if (current.get() < 0) {
        walk.fail(errno, QStringLiteral("Der Ordner %1 ist nicht erreichbar: %2."),
                  displayed(shown));
        return -1;
    }

    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        const QString next = part == ".." ? NativePath::folderOf(displayed(shown))
                                          : shown + u'/' + NativePath::decode(part);
        FileDescriptor entry(::openat(current.get(), part.constData(), entryFlags));
        if (entry.get() < 0 && errno == ENOENT && missing == FolderHandle::Missing::Create) {
            struct stat above;
            if (::fstat(current.get(), &above) != 0) {
                walk.fail(errno, QStringLiteral("Der Ordner %1 ist nicht erreichbar: %2."),
                          displayed(shown));
                return -1;
            }
            if (above.st_uid != ::geteuid()) {
                walk.failure = QStringLiteral("Der Ordner %1 fehlt und wird nicht angelegt: %2 "
                                              "gehört einem anderen Benutzer.")
                                   .arg(next, displayed(shown));
                return -1;
            }
            if (::geteuid() == 0 && SymlinkPolicy::othersMayWrite(above)) {
                walk.failure = QStringLiteral("Der Ordner %1 fehlt und wird nicht angelegt: im "
                                              "Ordner %2 dürfen auch andere Benutzer schreiben.")
                                   .arg(next, displayed(shown));
                return -1;
            }
            if (::mkdirat(current.get(), part.constData(), 0700) != 0 && errno != EEXIST) {
                walk.fail(errno, QStringLiteral("Der Ordner %1 kann nicht angelegt werden: %2."),
                          next);
                return -1;
            }
            entry.reset(::openat(current.get(), part.constData(), entryFlags));
        }
        struct stat info;
        if (entry.get() < 0 || ::fstat(entry.get(), &info) != 0) {
            walk.fail(errno, QStringLiteral("Der Ordner %1 ist nicht erreichbar: %2."), next);
            return -1;
        }
        if (S_ISDIR(info.st_mode)) {
            current.reset(entry.release());
            shown = next == QLatin1String("/") ? QString() : next;
            continue;
        }
        if (!S_ISLNK(info.st_mode)) {
            walk.failure = QStringLiteral("%1 ist kein Ordner.").arg(next);
            walk.error = ENOTDIR;
            return -1;
        }

        // The link read through its own descriptor: the text belongs to the link whose owner
        // is compared below, also when another link has taken its name meanwhile.
        std::vector<char> buffer(PATH_MAX);
        const ssize_t length = ::readlinkat(entry.get(), "", buffer.data(), buffer.size());
        if (++walk.links > maximumLinks || length <= 0 || size_t(length) >= buffer.size()) {
            walk.failure = SymlinkPolicy::cannotFollow(next) + u'.';
            return -1;
        }
        QString linkShown = shown;
        // A folder that a link leads to is never made: it would not be where the link lies.
        FileDescriptor target(openFolder(walk, current.get(), linkShown,
                                         QByteArray(buffer.data(), qsizetype(length)),
                                         FolderHandle::Missing::Fail));
        if (target.get() < 0)
            return -1;
        struct stat targetInfo;
        if (::fstat(target.get(), &targetInfo) != 0) {
            walk.fail(errno, QStringLiteral("Der Ordner %1 ist nicht erreichbar: %2."), next);
            return -1;
        }
        struct stat folderInfo;
        if (::fstat(current.get(), &folderInfo) != 0) {
            walk.fail(errno, QStringLiteral("Der Ordner %1 ist nicht erreichbar: %2."),
                      displayed(shown));
            return -1;
        }
        const QString refusal
            = SymlinkPolicy::followRefusal(folderInfo, info.st_uid, targetInfo.st_uid, next);
        if (!refusal.isEmpty()) {
            walk.failure = refusal + u'.';
            return -1;
        }
        current.reset(target.release());
        shown = linkShown;
    }
    return current.release();
}

} // namespace

FolderHandle::FolderHandle(const QString &path, Missing missing)
    : m_path(NativePath::absolute(path))
{
    Walk walk;
    QString shown;
    m_fd = openFolder(walk, -1, shown, NativePath::encode(m_path), missing);
    if (m_fd < 0) {
        m_failure = walk.failure;
        m_error = walk.error;
        return;
    }
    if (openedHook())
        openedHook()(m_path);
}

FolderHandle::FolderHandle(const FolderHandle &base, const QString &relativePath)
    : m_path(relativePath.startsWith(u'/')
                 ? NativePath::absolute(relativePath)
                 : NativePath::absolute(base.path() + u'/' + relativePath))
{
    Walk walk;
    QString shown = base.path();
    if (shown == QLatin1String("/"))
        shown.clear();
    if (!base.isOpen()) {
        m_failure = base.failure();
        m_error = base.error();
        return;
    }
    m_fd = openFolder(walk, base.fd(), shown, NativePath::encode(relativePath), Missing::Fail);
    if (m_fd < 0) {
        m_failure = walk.failure;
        m_error = walk.error;
        return;
    }
    if (openedHook())
        openedHook()(m_path);
}

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderHandle::stat(struct stat &info) const
{
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0;
}

void FolderHandle::sync() const
{
    // fsync() needs a descriptor opened for reading; "." is this very folder.
    const int readable = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return;
    ::fsync(readable);
    ::close(readable);
}

void FolderHandle::setOpenedHook(OpenedHook hook)
{
    openedHook() = std::move(hook);
}
