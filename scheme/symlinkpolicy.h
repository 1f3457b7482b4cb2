#pragma once

#include <QString>

#include <sys/types.h>

// Which file a path leads to. Anyone may link the scheme file into another folder (a synced
// one, say), and the program follows the link. A process run as root, though, follows a symbolic
// link only when the link and what it leads to have the same owner, or the link is root's own
// (like the kernel's protected_symlinks rule for sticky folders): otherwise a user's
// ~/.config/tintvane/schema.ini -> /etc/passwd would make root's save write /etc/passwd. That
// holds for every link on the way, the folders' included.
class SymlinkPolicy
{
public:
    struct Target
    {
        // The path with its links resolved; for a path that does not exist (as far as it does
        // not), the rest as it was given. A dangling link at the end stays itself: a write
        // replaces the link.
        QString path;
        // Why a link on the way is not followed, as a German phrase to follow a colon; empty
        // when path is the target.
        QString refusal;
    };

    static Target resolve(const QString &path);

    // Whether this process follows a link of linkOwner that leads to something of targetOwner.
    static bool mayFollow(uid_t linkOwner, uid_t targetOwner);
    // Why the link is not followed, as phrases to follow a colon: its owner is not its target's,
    // or it cannot be read or is one link too many (a loop).
    static QString notFollowed(const QString &link);
    static QString cannotFollow(const QString &link);
};
