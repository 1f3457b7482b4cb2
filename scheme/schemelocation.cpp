/*
 * Picks the path of schema.ini from the program's folder and the environment, testing the disk
 * without changing it. current() gathers both through programDirectory() and processEnvironment()
 * and hands them to path(), which asks isProgramFolder() first, then the write check, and
 * otherwise falls back to the configuration folder. The write check is a parameter, so the choice
 * can run on other answers than those of isWritable(). Nothing is kept between calls: a later call
 * may give another path once files, permissions or variables have changed.
 */
#include "scheme/schemelocation.h"

#include "scheme/nativepath.h"
#include "scheme/parentdirectory.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TINTVANE_INSTALL_BINDIR
#error "TINTVANE_INSTALL_BINDIR must name the folder the program is installed into"
#endif
#ifndef TINTVANE_INSTALL_MARKER
#error                                                                                             \
    "TINTVANE_INSTALL_MARKER must name the installed marker file relative to the program's folder"
#endif

namespace {

const QString fileName = QStringLiteral("schema.ini");

bool statOf(const QString &path, struct stat &info)
{
    // Follows symbolic links, so a dangling link counts as missing.
    return ::stat(NativePath::encode(path).constData(), &info) == 0;
}

// A directory of that name does not count, as for the scheme file itself.
bool isFile(const QString &path)
{
    struct stat info;
    return statOf(path, info) && !S_ISDIR(info.st_mode);
}

// The effective user's home from the account database; empty when there is no entry or the lookup
// fails, for instance because the entry outgrows the buffer.
QString accountHome()
{
    // sysconf() gives -1 when the system names no limit; 16384 bytes then serve.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry;
    struct passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return QString();
    return NativePath::decode(QByteArray(found->pw_dir));
}

} // namespace

QString SchemeLocation::path(const QString &programDirectory, const Environment &environment)
{
    return path(programDirectory, environment, &SchemeLocation::isWritable);
}

QString SchemeLocation::path(const QString &programDirectory, const Environment &environment,
                             const WriteCheck &isWritable)
{
    const QString beside = QDir::cleanPath(programDirectory + u'/' + fileName);
    const bool portable = !isProgramFolder(programDirectory);
    if (portable) {
        // An existing file is judged itself, a missing one by its folder, since isWritable() is
        // false for a path that does not exist.
        if (isFile(beside) ? isWritable(beside) : isWritable(programDirectory))
            return beside;
    }

    QString configHome;
    // A relative value is passed over: with configHome "conf" and home "/home/u" the result is
    // /home/u/.config/tintvane/schema.ini.
    if (QDir::isAbsolutePath(environment.configHome))
        configHome = environment.configHome;
    else if (QDir::isAbsolutePath(environment.home))
        configHome = environment.home + QStringLiteral("/.config");
    else
        return portable ? beside : QString(); // a save then names this path in its error
    return QDir::cleanPath(configHome + QStringLiteral("/tintvane/") + fileName);
}

QString SchemeLocation::current()
{
    return path(programDirectory(), processEnvironment());
}

SchemeLocation::Environment SchemeLocation::processEnvironment()
{
    Environment environment { NativePath::environmentVariable("XDG_CONFIG_HOME"),
                              NativePath::environmentVariable("HOME") };
    if (!QDir::isAbsolutePath(environment.home))
        environment.home = accountHome();
    return environment;
}

QString SchemeLocation::programDirectory()
{
    // The kernel's link to the running file holds whatever name or link started the program; Qt's
    // answer stands in when it cannot be resolved.
    const QString program = NativePath::canonical(QStringLiteral("/proc/self/exe"));
    if (program.isEmpty())
        return QCoreApplication::applicationDirPath();
    return NativePath::folderOf(program);
}

bool SchemeLocation::isWritable(const QString &path)
{
    const QByteArray name = NativePath::encode(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return false;
    // Making an entry in a folder needs search permission as well as write permission.
    if (S_ISDIR(info.st_mode))
        return ::access(name.constData(), W_OK | X_OK) == 0
            && ParentDirectory::creationRefusal(path).isEmpty();
    // A save replaces the file through a new one beside it: root, who may not create that in
    // another user's folder, uses neither the file nor the folder.
    const QString folder = NativePath::folderOf(NativePath::absolute(path));
    return S_ISREG(info.st_mode) && ::access(name.constData(), W_OK) == 0
        && ::access(NativePath::encode(folder).constData(), W_OK | X_OK) == 0
        && ParentDirectory::creationRefusal(folder).isEmpty();
}

QString SchemeLocation::installFolder()
{
    return QStringLiteral(TINTVANE_INSTALL_BINDIR);
}

QStringList SchemeLocation::programFolders()
{
    QStringList folders { installFolder(),
                          QStringLiteral("/usr/bin"),
                          QStringLiteral("/usr/local/bin"),
                          QStringLiteral("/bin"),
                          QStringLiteral("/usr/games"),
                          QStringLiteral("/usr/local/games"),
                          QStringLiteral("/usr/sbin"),
                          QStringLiteral("/usr/local/sbin"),
                          QStringLiteral("/sbin") };
    // The install folder may itself be one of the fixed ones, such as /usr/bin.
    folders.removeDuplicates();
    return folders;
}

QString SchemeLocation::installMarker()
{
    return QStringLiteral(TINTVANE_INSTALL_MARKER);
}

bool SchemeLocation::isProgramFolder(const QString &directory)
{
    const QString cleaned = NativePath::absolute(directory);
    const QString canonical = NativePath::canonical(directory);
    for (const QString &folder : programFolders()) {
        const QString folderCanonical = NativePath::canonical(folder);
        // The path as spelled matches even when the folder cannot be resolved. Without the test
        // for empty, an unresolvable directory would equal a listed folder that is missing on this
        // system, as both canonical paths are empty.
        if (cleaned == QDir::cleanPath(folder)
            || (!canonical.isEmpty() && (canonical == folderCanonical || canonical == folder)))
            return true;
    }
    // Installed elsewhere (cmake --install --prefix): the marker lies where the install put it.
    // The folder's links are resolved first, so that ".." leads where it does for the system.
    struct stat marker;
    // For /opt/t/bin and the marker ../share/tintvane/installed this looks for
    // /opt/t/share/tintvane/installed.
    return !canonical.isEmpty()
        && statOf(NativePath::absolute(canonical + u'/' + installMarker()), marker)
        && S_ISREG(marker.st_mode);
}
