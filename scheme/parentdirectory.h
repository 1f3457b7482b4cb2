#pragma once

#include <QString>

// The folders above a file that is about to be written. A scheme file in the user's
// configuration folder may lie in folders that do not exist yet; they are made on the first
// write only, never for reading.
class ParentDirectory
{
public:
    // True when the file's folder exists and the user may create files in it, or when the
    // nearest existing folder above it allows making the missing ones.
    static bool isWritable(const QString &filePath);
    // Makes the missing folders above the file, each with mode 0700 (only the user may enter
    // them). True when the file's folder exists afterwards.
    static bool create(const QString &filePath);
};
