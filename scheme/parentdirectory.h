#pragma once

#include <QString>

class FolderHandle;

// The folders above a file that is about to be written. A scheme file in the user's
// configuration folder may lie in folders that do not exist yet; they are made on the first
// write only, never for reading, and only inside a folder that belongs to the user: a process
// run as root with another user's HOME (sudo -E) would otherwise make ~/.config as root's, and
// that user could save nothing afterwards.
//
// Root may create files anywhere. So that it takes nothing from another user, it creates no file
// and no folder in a folder that another user owns, nor in one of root's where other users may
// write too (a sticky, world-writable one like /tmp; see SymlinkPolicy::othersMayWrite()):
// creationRefusal().
//
// The texts returned are German sentences for the second line of an error message; empty means
// that nothing is in the way.
class ParentDirectory
{
public:
    // Why the user may not make the file's missing folders or create files in its folder.
    static QString writeObstacle(const QString &filePath);
    // Makes the missing folders above the file, each with mode 0700 (only the user may enter
    // them) and relative to the folder above it (FolderHandle); why that failed.
    static QString create(const QString &filePath);
    // For a process run as root: why it may not create anything in the folder, which belongs to
    // another user or lets others write. Empty for every other process, and for a folder of
    // root's alone.
    static QString creationRefusal(const QString &folder);
    // The same for a folder held open: what is checked is the folder that is then written.
    static QString creationRefusal(const FolderHandle &folder);
    // Why this process may not create files in the folder held open: creationRefusal(), or no
    // permission to write and enter it.
    static QString writeObstacle(const FolderHandle &folder);
};
