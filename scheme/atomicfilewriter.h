#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's contents in one step: the bytes go into a temporary file in the same
// directory, which is synced and then renamed over the file, so a reader or a crash sees either
// the whole old or the whole new contents. The file keeps its permissions (and, where allowed,
// its owner and group).
class AtomicFileWriter
{
public:
    // False when the file could not be replaced; it is then left as it was.
    static bool write(const QString &path, const QByteArray &bytes);
    // Removes the temporary files of writes whose process died before the rename. Call it only
    // while no other process can be writing the same file.
    static void removeLeftovers(const QString &path);
};
