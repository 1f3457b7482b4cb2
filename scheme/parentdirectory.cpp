/*
 * Decides whether a file may be created at a path and makes the folders missing above it. The path
 * functions climb from the file to the nearest folder that exists and judge that one, since the
 * first new entry would be made there. Creation runs the same check and then leaves the making to
 * FolderHandle. The overloads taking a FolderHandle judge the open descriptor instead, so they do
 * not depend on what the path leads to by then. Both routes share one ownership and permission
 * test for root.
 */
#include "scheme/parentdirectory.h"

#include "scheme/folderhandle.h"
#include "scheme/nativepath.h"
#include "scheme/symlinkpolicy.h"
#include "scheme/systemerror.h"

#include <QStringList>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind { Directory, Other, Missing };

// stat() follows links, so a link to a folder counts as Directory and a dangling one as Missing.
// found is written only when the lookup succeeds.
Kind kindOf(const QString &path, struct stat *found = nullptr)
{
    struct stat info;
    // Only ENOENT lets the climb in missingFolders() go on; with any other error, such as ENOTDIR
    // below a plain file, it stops there.
    if (::stat(NativePath::encode(path).constData(), &info) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    if (found)
        *found = info;
    return S_ISDIR(info.st_mode) ? Kind::Directory : Kind::Other;
}

// The file's folder and those above it that do not exist, the highest last; existing is the
// nearest folder above them that is there (or something else of that name).
QStringList missingFolders(const QString &filePath, QString &existing)
{
    QStringList missing;
    QString folder = NativePath::folderOf(NativePath::absolute(filePath));
    // For /home/u/.config/app/s.ini with only /home/u present, missing becomes
    // /home/u/.config/app, /home/u/.config and existing /home/u.
    while (kindOf(folder) == Kind::Missing) {
        missing.append(folder);
        const QString above = NativePath::folderOf(folder);
        // The root is its own parent; without this the loop would not end if even that were
        // missing.
        if (above == folder)
            break;
        folder = above;
    }
    existing = folder;
    return missing;
}

// For root: why nothing is made in the folder; empty for a folder of root's alone.
QString refusalFor(const struct stat &info, const QString &folder)
{
    if (info.st_uid != 0)
        return QStringLiteral("Der Ordner %1 gehört einem anderen Benutzer; mit "
                              "Administratorrechten legt das Programm darin nichts an.")
            .arg(folder);
    if (SymlinkPolicy::othersMayWrite(info))
        return QStringLiteral("Im Ordner %1 dürfen auch andere Benutzer schreiben; mit "
                              "Administratorrechten legt das Programm darin nichts an.")
            .arg(folder);
    return QString();
}

// Why nothing may be made in the existing folder.
QString obstacleIn(const QString &existing, bool makesFolders, const QString &firstMissing)
{
    struct stat info;
    if (kindOf(existing, &info) != Kind::Directory)
        return QStringLiteral("%1 ist kein Ordner.").arg(existing);
    // Applies to every user, even one with write permission there, but only when folders must be
    // made; a file in another user's existing folder is left to the checks below.
    if (makesFolders && info.st_uid != ::geteuid())
        return QStringLiteral("Der Ordner %1 fehlt und wird nicht angelegt: %2 gehört einem "
                              "anderen Benutzer.")
            .arg(firstMissing, existing);
    const QString refusal = ParentDirectory::creationRefusal(existing);
    if (!refusal.isEmpty())
        return refusal;
    // Adding an entry to a folder takes both write and search permission.
    if (::access(NativePath::encode(existing).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("Im Ordner %1 darf nichts angelegt werden: %2.")
            .arg(existing, SystemError::text(errno));
    return QString();
}

} // namespace

QString ParentDirectory::writeObstacle(const QString &filePath)
{
    QString existing;
    const QStringList missing = missingFolders(filePath, existing);
    // last() must not be called on an empty list.
    return obstacleIn(existing, !missing.isEmpty(), missing.isEmpty() ? QString() : missing.last());
}

QString ParentDirectory::create(const QString &filePath)
{
    QString existing;
    const QStringList missing = missingFolders(filePath, existing);
    // Returns without testing write permission; writeObstacle() does that.
    if (missing.isEmpty())
        return QString();
    const QString obstacle = obstacleIn(existing, true, missing.last());
    if (!obstacle.isEmpty())
        return obstacle;
    // Made relative to the folders found on the way, so that a folder swapped for a link
    // meanwhile cannot lead the new folders elsewhere.
    const FolderHandle folder(NativePath::folderOf(NativePath::absolute(filePath)),
                              FolderHandle::Missing::Create);
    return folder.failure();
}

QString ParentDirectory::creationRefusal(const QString &folder)
{
    if (::geteuid() != 0)
        return QString();
    struct stat info;
    if (::stat(NativePath::encode(folder).constData(), &info) != 0)
        return QString();
    return refusalFor(info, folder);
}

QString ParentDirectory::creationRefusal(const FolderHandle &folder)
{
    if (::geteuid() != 0)
        return QString();
    struct stat info;
    if (!folder.stat(info))
        return QStringLiteral("Der Ordner %1 ist nicht erreichbar: %2.")
            .arg(folder.path(), SystemError::text(errno));
    return refusalFor(info, folder.path());
}

QString ParentDirectory::writeObstacle(const FolderHandle &folder)
{
    const QString refusal = creationRefusal(folder);
    if (!refusal.isEmpty())
        return refusal;
    // "." relative to the descriptor is the open folder itself, even if its path has since been
    // renamed or replaced.
    if (::faccessat(folder.fd(), ".", W_OK | X_OK, 0) != 0)
        return QStringLiteral("Im Ordner %1 darf nichts angelegt werden: %2.")
            .arg(folder.path(), SystemError::text(errno));
    return QString();
}
