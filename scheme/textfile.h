#pragma once

#include "scheme/schemeerror.h"
#include "scheme/schemeresult.h"

#include <QString>

// A text file that the user exchanges with other tools (an exported or imported scheme), read and
// written with the care the scheme file gets: only a regular file is read (a named pipe or a
// device never blocks the program), none larger than maximumSize, as UTF-8 (with or without a
// byte order mark) or UTF-16 (with one; none begins with two marks); a write replaces the file in
// one go, so a failed write leaves it as it was.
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
