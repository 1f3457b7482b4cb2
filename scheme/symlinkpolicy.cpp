/*
 * Finds the file a path leads to and decides whether the links on the way may be followed. For
 * users other than root the canonical path stands; for root, resolve() walks the path part by part
 * and puts each link that leads somewhere to mayFollow(). A refused link ends the walk, and its
 * path comes back with a message that has no closing full stop.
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
    // readlink() cuts a long destination without an error, so a full buffer counts as a failure.
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length
        = ::readlink(NativePath::encode(path).constData(), buffer.data(), buffer.size());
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

    QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString done; // resolved so far; empty for "/"
    int links = 0;
    while (!parts.isEmpty()) {
        const QString part = parts.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            done = NativePath::folderOf(done.isEmpty() ? QStringLiteral("/") : done);
            if (done == QLatin1String("/"))
                done.clear();
            continue;
        }
        const QString next = done + u'/' + part;
        const QByteArray name = NativePath::encode(next);
        struct stat link;
        struct stat target;
        // stat() goes to the end of a chain of links, so mayFollow() compares the link's owner
        // with that of the final target.
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode)
            || ::stat(name.constData(), &target) != 0) {
            done = next; // not a link, missing, or a dangling link
            continue;
        }
        if (!mayFollow(link.st_uid, target.st_uid))
            return { next, notFollowed(next) };
        const QString destination = readLink(next);
        if (++links > maximumLinks || destination.isEmpty())
            return { next, cannotFollow(next) };
        // With done "/home/u", a link conf to "../shared" and schema.ini still to come, parts
        // becomes "..", "shared", "schema.ini" and the walk ends at /home/shared/schema.ini. An
        // absolute destination starts again from the root.
        parts = destination.split(u'/', Qt::SkipEmptyParts) + parts;
        if (destination.startsWith(u'/'))
            done.clear();
    }
    return { done.isEmpty() ? QStringLiteral("/") : done, QString() };
}

bool SymlinkPolicy::mayFollow(uid_t linkOwner, uid_t targetOwner)
{
    // For root, a link of user 1000 to a file of user 0 is refused, while a link of user 0 is
    // followed whoever owns its target.
    return ::geteuid() != 0 || linkOwner == 0 || linkOwner == targetOwner;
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
