#pragma once

#include <QByteArray>
#include <QString>

// File names as the system has them: bytes. A name is UTF-8 as a rule, but HOME or a folder may
// hold bytes that are no UTF-8 ("/home/h\xFF"). QFile::decodeName() turns such bytes into U+FFFD,
// and encoding that back gives another name, so a path taken from the environment would lead to
// a different folder. Here every byte that is not part of valid UTF-8 becomes the lone surrogate
// U+DC80 + (byte - 0x80) instead, and encode() turns it back into that byte: decode() and
// encode() give back every byte sequence unchanged, and a name that is valid UTF-8 reads as the
// same text as with Qt.
//
// Paths handed to the scheme layer are used through encode() only; Qt's own file classes would
// encode them with QFile::encodeName().
class NativePath
{
public:
    static QString decode(const QByteArray &bytes);
    static QByteArray encode(const QString &path);

    // The path made absolute against the current directory and cleaned ("." and ".." resolved as
    // text, doubled slashes removed); no links are followed.
    static QString absolute(const QString &path);
    // The folder of an absolute path ("/" for "/x") and its last part.
    static QString folderOf(const QString &path);
    static QString fileNameOf(const QString &path);
    // The path with every link resolved (realpath()); empty when it does not exist.
    static QString canonical(const QString &path);
    // The environment variable's bytes, decoded as above; empty when unset.
    static QString environmentVariable(const char *name);
};
