#pragma once

#include <QString>

// A text file that the user exchanges with other tools (an exported or imported scheme), read and
// written with the care the scheme file gets: only a regular file is read (a named pipe or a
// device never blocks the program), none larger than maximumSize, as UTF-8 (with or without a
// byte order mark); a write replaces the file in one go, so a failed write leaves it as it was.
class TextFile
{
public:
    static constexpr qint64 maximumSize = qint64(256) * 1024 * 1024;

    struct Read
    {
        QString text;
        // Empty when the file was read; otherwise why not, as a German sentence that does not
        // name the file.
        QString error;

        bool isValid() const { return error.isEmpty(); }
    };
    static Read read(const QString &path, qint64 maximumSize = TextFile::maximumSize);

    // Writes text as UTF-8 without a byte order mark. Empty on success, otherwise why not, as a
    // German sentence that does not name the file.
    static QString write(const QString &path, const QString &text);
};
