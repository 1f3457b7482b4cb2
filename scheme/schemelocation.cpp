#include "scheme/schemelocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString fileName = QStringLiteral("schema.ini");

// A directory of that name does not count, as for the scheme file itself.
bool isFile(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

QString accountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry;
    struct passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return QString();
    return QFile::decodeName(found->pw_dir);
}

} // namespace

QString SchemeLocation::path(const QString &programDirectory, const Environment &environment)
{
    return path(programDirectory, environment, &SchemeLocation::isWritableDirectory);
}

QString SchemeLocation::path(const QString &programDirectory, const Environment &environment,
                             const DirectoryCheck &isWritable)
{
    const QString beside = QDir(programDirectory).filePath(fileName);
    if (isFile(beside) || isWritable(programDirectory))
        return beside;

    QString configHome;
    if (QDir::isAbsolutePath(environment.configHome))
        configHome = environment.configHome;
    else if (QDir::isAbsolutePath(environment.home))
        configHome = environment.home + QStringLiteral("/.config");
    else
        return beside; // nowhere better; a save then names this path in its error
    return QDir::cleanPath(configHome + QStringLiteral("/tintvane/") + fileName);
}

QString SchemeLocation::current()
{
    return path(QCoreApplication::applicationDirPath(), processEnvironment());
}

SchemeLocation::Environment SchemeLocation::processEnvironment()
{
    Environment environment { qEnvironmentVariable("XDG_CONFIG_HOME"),
                              qEnvironmentVariable("HOME") };
    if (!QDir::isAbsolutePath(environment.home))
        environment.home = accountHome();
    return environment;
}

bool SchemeLocation::isWritableDirectory(const QString &directory)
{
    const QByteArray name = QFile::encodeName(directory);
    struct stat info;
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && ::access(name.constData(), W_OK | X_OK) == 0;
}
