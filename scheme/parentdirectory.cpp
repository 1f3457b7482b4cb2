#include "scheme/parentdirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind { Directory, Other, Missing };

Kind kindOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISDIR(info.st_mode) ? Kind::Directory : Kind::Other;
}

// The file's folder and those above it that do not exist, the highest last; existing is the
// nearest folder above them that is there (or something else of that name).
QStringList missingFolders(const QString &filePath, QString &existing)
{
    QStringList missing;
    QString folder = QFileInfo(filePath).absolutePath();
    while (kindOf(folder) == Kind::Missing) {
        missing.append(folder);
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder)
            break;
        folder = above;
    }
    existing = folder;
    return missing;
}

} // namespace

bool ParentDirectory::isWritable(const QString &filePath)
{
    QString existing;
    missingFolders(filePath, existing);
    return kindOf(existing) == Kind::Directory
        && ::access(QFile::encodeName(existing).constData(), W_OK | X_OK) == 0;
}

bool ParentDirectory::create(const QString &filePath)
{
    QString existing;
    const QStringList missing = missingFolders(filePath, existing);
    for (auto folder = missing.crbegin(); folder != missing.crend(); ++folder) {
        if (::mkdir(QFile::encodeName(*folder).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return kindOf(QFileInfo(filePath).absolutePath()) == Kind::Directory;
}
