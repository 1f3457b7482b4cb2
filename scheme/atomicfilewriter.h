#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class FolderHandle;

// Replaces a file's contents in one step: the bytes go into a temporary file in the same
// directory, which is synced and then renamed over the file, so a reader or a crash sees either
// the whole old or the whole new contents.
//
// Everything happens in the folder held open (FolderHandle) by the caller: the look at the old
// file, the temporary file, the rename, the sync of the folder and the removal of leftovers, with
// no path looked up again. A symbolic link at the file's name is replaced, never followed. The
// temporary file of an existing file is made with mode 0600, and gets the old file's owner, group
// and mode before it is written: no other user can read the new contents before they are the
// file's.
//
// The new file keeps the old one's permission bits, owner and group. Only root may give a file to
// another owner; anyone else keeps at least the group (allowed for a group the user belongs to),
// so a file shared by a group stays writable for its members. A file with more than one hard link
// is replaced like any other: the other names keep the old contents.
//
// A writer holds an flock() on its temporary file until the rename is done, so that
// removeLeftovers() tells a temporary file of a live writer from one whose writer died.
class AtomicFileWriter
{
public:
    // How far a replacement came, and the system's error number where it stopped.
    enum class Step {
        Done,
        NotRegular, // something other than a regular file or a link has the name
        Temporary, // the temporary file could not be made
        Attributes, // it could not get the old file's mode
        Write, // writing or syncing it failed
        Rename // it could not be renamed over the file
    };
    struct Result
    {
        Step step = Step::Done;
        int error = 0;
    };

    // Replaces the entry name of the folder with a regular file holding bytes. Whether this
    // process may write there at all is the caller's to check. The folder is left as it was when
    // this fails.
    static Result replace(const FolderHandle &folder, const QByteArray &name,
                          const QByteArray &bytes);
    // The same, with the reason of a failure as a German sentence that names the file; empty when
    // it was replaced.
    static QString write(const FolderHandle &folder, const QByteArray &name,
                         const QByteArray &bytes);
    // Removes the temporary files of writes to name whose process died before the rename; those
    // of writers still at work stay. Root removes only its own from a folder that is not root's
    // alone.
    static void removeLeftovers(const FolderHandle &folder, const QByteArray &name);

    // For the tests: called with the temporary file's path right after it was made, before it
    // is written.
    using TemporaryHook = std::function<void(const QString &temporaryPath)>;
    static void setTemporaryHook(TemporaryHook hook);
};
