#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces a file's contents in one step: the bytes go into a temporary file in the same
// directory, which is synced and then renamed over the file, so a reader or a crash sees either
// the whole old or the whole new contents.
//
// The folder is held open (FolderHandle) from the check that this process may create files in it
// to the rename, so all of it happens in one folder. The temporary file of an existing file is
// made with mode 0600, and gets the old file's owner, group and mode before it is written: no
// other user can read the new contents before they are the file's.
//
// The new file keeps the old one's permission bits, owner and group. Only root may give a file to
// another owner; anyone else keeps at least the group (allowed for a group the user belongs to),
// so a file shared by a group stays writable for its members. A file with more than one hard link
// is replaced like any other: the other names keep the old contents.
class AtomicFileWriter
{
public:
    // Why the file could not be replaced, as a German sentence; empty when it was. The file is
    // left as it was when it could not.
    static QString write(const QString &path, const QByteArray &bytes);
    // Removes the temporary files of writes whose process died before the rename. Call it only
    // while no other process can be writing the same file.
    static void removeLeftovers(const QString &path);

    // For the tests: called with the temporary file's path right after it was made, before it
    // is written.
    using TemporaryHook = std::function<void(const QString &temporaryPath)>;
    static void setTemporaryHook(TemporaryHook hook);
};
