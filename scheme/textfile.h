#pragma once

#include "scheme/schemeerror.h"
#include "scheme/schemeresult.h"

#include <QString>

// A text file that the user exchanges with other tools (an exported or imported scheme), read and
// written with the care the scheme file gets: only a regular file is read (a named pipe or a
// device never blocks the program), none larger than maximumSize, as UTF-8 (with or without a
// byte order mark) or UTF-16 (with one; none begins with two marks); a write replaces the file in
// one go (AtomicFileWriter, in the folder held open), so a failed write leaves it as it was and
// leaves no temporary file behind.
//
// A write keeps an existing file's owner, group and mode (the group and mode where the owner
// cannot be kept), replaces only a file the user may write, and clears away the temporary files
// of earlier writes that were killed. A symbolic link in the file's place is followed only when
// the link, the file it leads to and that file's folder all belong to the user; a dangling link
// is refused, not replaced. Run as root, the program replaces no file that another user planted
// in a folder where others may write (SymlinkPolicy).
//
// A failure is a SchemeError of Kind::File whose reason says why, as a German sentence that does
// not name the file ("Die Datei kann nicht gelesen werden: das ist ein Ordner."); its message is
// left to the caller, who knows what the user asked for (SchemeError::withMessage()).
class TextFile
{
public:
    static constexpr qint64 maximumSize = qint64(256) * 1024 * 1024;

    // The file's text.
    static SchemeResult<QString> read(const QString &path,
                                      qint64 maximumSize = TextFile::maximumSize);

    // Writes text as UTF-8 without a byte order mark.
    static SchemeError write(const QString &path, const QString &text);
};
