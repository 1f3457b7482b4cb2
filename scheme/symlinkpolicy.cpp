/*
 * Finds the file that a path finally names and, for a process running as root, the reason not to
 * use it. Other users get the canonical path at once. For root the path is walked one component at
 * a time, and each link is judged by the owners of the link, its target and its folder before it
 * is followed. A refusal ends the walk and comes back with the path it concerns.
 */
#include "scheme/symlinkpolicy.h"

#include "scheme/nativepath.h"

#include <QStringList>

#include <climits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the kernel gives up on a path.
constexpr int maximumLinks = 40;

QString readLink(const QString &path)
{
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length
        = ::readlink(NativePath::encode(path).constData(), buffer.data(), buffer.size());
    // readlink cuts a long target without an error, so a full buffer may hold only part of it and
    // counts as a failure.
    if (length < 0 || size_t(length) >= buffer.size())
        return QString();
    return NativePath::decode(QByteArray(buffer.data(), qsizetype(length)));
}

} // namespace

SymlinkPolicy::Target SymlinkPolicy::resolve(const QString &path)
{
    const QString absolute = NativePath::absolute(path);
    if (::geteuid() != 0) {
        const QString canonical = NativePath::canonical(absolute);
        return { canonical.isEmpty() ? absolute : canonical, QString() };
    }

    const auto folderInfo = [](const QString &folder, struct stat &info) {
        return ::lstat(
                   NativePath::encode(folder.isEmpty() ? QStringLiteral("/") : folder).constData(),
                   &info)
            == 0;
    };
    // The components still to walk; a followed link puts its own in front of them.
    QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString done; // resolved so far; empty for "/"
    int links = 0;
    while (!parts.isEmpty()) {
        const QString part = parts.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // Links before this point are already replaced, so the parent is that of the link's
            // destination, not of the link as written.
            done = NativePath::folderOf(done.isEmpty() ? QStringLiteral("/") : done);
            if (done == QLatin1String("/"))
                done.clear();
            continue;
        }
        const QString next = done + u'/' + part;
        const QByteArray name = NativePath::encode(next);
        struct stat link;
        struct stat target;
        struct stat folder;
        // A missing component is no error: it is kept as written, so a file yet to be created
        // still gets a path.
        if (::lstat(name.constData(), &link) != 0 || !folderInfo(done, folder)) {
            done = next; // missing
            continue;
        }
        if (!S_ISLNK(link.st_mode)) {
            // Only the last component is checked as a file; folders on the way are not judged by
            // their owner here.
            if (parts.isEmpty() && !S_ISDIR(link.st_mode)) {
                const QString refusal = plantedRefusal(folder, link.st_uid, next);
                if (!refusal.isEmpty())
                    return { next, refusal };
            }
            done = next;
            continue;
        }
        // stat goes through the whole chain, so the owner compared below is that of the final
        // target, not of a next link.
        if (::stat(name.constData(), &target) != 0) {
            done = next; // a dangling link
            continue;
        }
        const QString refusal = followRefusal(folder, link.st_uid, target.st_uid, next);
        if (!refusal.isEmpty())
            return { next, refusal };
        const QString destination = readLink(next);
        // The fortieth link is still followed and the next one refused, which ends a loop of
        // links.
        if (++links > maximumLinks || destination.isEmpty())
            return { next, cannotFollow(next) };
        // With /a/l pointing to ../b and c still to come, the walk goes on from /a with .., b, c.
        // An absolute destination starts again at the root.
        parts = destination.split(u'/', Qt::SkipEmptyParts) + parts;
        if (destination.startsWith(u'/'))
            done.clear();
    }
    return { done.isEmpty() ? QStringLiteral("/") : done, QString() };
}

bool SymlinkPolicy::othersMayWrite(const struct stat &folder)
{
    // A folder that only a group may write, without the sticky bit, is the group's shared one:
    // its members may replace each other's files there anyway.
    return (folder.st_mode & S_IWOTH) != 0
        || ((folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWGRP) != 0
            && folder.st_gid != 0);
}

QString SymlinkPolicy::followRefusal(const struct stat &folder, uid_t linkOwner, uid_t targetOwner,
                                     const QString &link)
{
    if (::geteuid() != 0 || linkOwner == 0)
        return QString();
    if (othersMayWrite(folder)) {
        // In a shared folder a link passes only when the folder's owner also owns both link and
        // target.
        if (linkOwner == folder.st_uid && targetOwner == linkOwner)
            return QString();
        return QStringLiteral("%1 ist ein symbolischer Verweis in einem Ordner, in dem auch andere "
                              "Benutzer schreiben dürfen; mit Administratorrechten folgt das "
                              "Programm ihm nicht")
            .arg(link);
    }
    // Elsewhere the link's owner must own the target too, so a user's link to a root-owned file is
    // refused.
    return linkOwner == targetOwner ? QString() : notFollowed(link);
}

QString SymlinkPolicy::plantedRefusal(const struct stat &folder, uid_t fileOwner,
                                      const QString &file)
{
    if (::geteuid() != 0 || fileOwner == 0 || fileOwner == folder.st_uid || !othersMayWrite(folder))
        return QString();
    return QStringLiteral("%1 gehört einem anderen Benutzer und liegt in einem Ordner, in dem auch "
                          "andere Benutzer schreiben dürfen; mit Administratorrechten benutzt das "
                          "Programm sie nicht")
        .arg(file);
}

QString SymlinkPolicy::notFollowed(const QString &link)
{
    return QStringLiteral("%1 ist ein symbolischer Verweis, der einem anderen Benutzer gehört als "
                          "sein Ziel; mit Administratorrechten folgt das Programm ihm nicht")
        .arg(link);
}

QString SymlinkPolicy::cannotFollow(const QString &link)
{
    return QStringLiteral("%1 ist ein symbolischer Verweis, dem nicht gefolgt werden kann")
        .arg(link);
}
