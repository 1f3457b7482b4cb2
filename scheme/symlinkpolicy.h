#pragma once

#include <QString>

#include <sys/types.h>

struct stat;

// Which file a path leads to. Anyone may link the scheme file into another folder (a synced
// one, say), and the program follows the link. A process run as root, though, follows a symbolic
// link only when the link and what it leads to have the same owner, or the link is root's own
// (like the kernel's protected_symlinks rule for sticky folders): otherwise a user's
// ~/.config/tintvane/schema.ini -> /etc/passwd would make root's save write /etc/passwd. That
// holds for every link on the way, the folders' included.
//
// A folder that users other than its owner may write to (a world-writable one like /tmp, or a
// sticky one whose group may write) holds what anyone put there. In such a folder root follows only
// links of root's own or of the folder's owner to that owner's files, and uses no file that
// belongs to neither root nor the folder's owner: it was planted there.
class SymlinkPolicy
{
public:
    struct Target
    {
        // The path with its links resolved; for a path that does not exist (as far as it does
        // not), the rest as it was given. A dangling link at the end stays itself: a write
        // replaces the link.
        QString path;
        // Why a link on the way is not followed, or the file is not used, as a German phrase to
        // follow a colon; empty when path is the target.
        QString refusal;
    };

    static Target resolve(const QString &path);

    // Whether users other than the folder's owner may create, rename and remove its entries.
    static bool othersMayWrite(const struct stat &folder);
    // Why this process does not follow the link (lying in folder, owned by linkOwner) to
    // something of targetOwner, as a phrase to follow a colon; empty when it follows it.
    static QString followRefusal(const struct stat &folder, uid_t linkOwner, uid_t targetOwner,
                                 const QString &link);
    // Why this process does not use the file of fileOwner that lies in folder (see above), as a
    // phrase to follow a colon; empty when it may.
    static QString plantedRefusal(const struct stat &folder, uid_t fileOwner, const QString &file);
    // Why the link is not followed, as phrases to follow a colon: its owner is not its target's,
    // or it cannot be read or is one link too many (a loop).
    static QString notFollowed(const QString &link);
    static QString cannotFollow(const QString &link);
};
