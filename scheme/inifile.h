#pragma once

#include "scheme/profiledocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The scheme file schema.ini: one section per scheme, named as the user typed it, with the keys
// H1, S1, H2, S2, H3, S3. Reads and writes the Windows profile format (see ProfileDocument).
//
// Every read looks at the file again and picks up what other processes saved meanwhile. Writes and
// erases only check that the file can be written and are kept in memory; updateFile() (or the
// destructor) applies them in one go: under ProfileLock it reads the file afresh, applies the kept
// changes to what it read and replaces the file atomically (AtomicFileWriter). So a save costs one
// file write, and a scheme that another process saved in between is never lost.
//
// A change is tried once: when a write, an erase or updateFile() fails, every kept change is
// dropped and the object reads the file as it is on the disk again. Only a regular file is read
// or written (a named pipe, a device or a link to one counts as a file that cannot be read), and
// none larger than maximumFileSize.
class IniFile
{
public:
    static constexpr qint64 maximumFileSize = qint64(256) * 1024 * 1024;

    // No file access here; the file need not exist.
    explicit IniFile(const QString &path);
    // Writes the changes not yet tried; a failure is dropped silently.
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString path() const { return m_path; }
    // A directory of that name counts as missing.
    bool fileExists() const;
    // Every section header's name in file order.
    QStringList readSections();
    // True when the section exists and holds at least one key.
    bool sectionExists(const QString &section);
    // "key=value" for every key of the (first) section of that name, in file order; empty when
    // there is no such section.
    QStringList readSection(const QString &section);
    // The value of the first entry of lines whose key equals key, without regard to case; empty
    // when there is none.
    static QString valueOf(const QStringList &lines, const QString &key);

    // Throw IniFileError "Unable to write to <full path>" when the file cannot be written, and
    // drop the changes kept so far. Names and values must not contain line breaks
    // (ProfileDocument::isLineBreak()).
    void writeString(const QString &section, const QString &key, const QString &value);
    void eraseSection(const QString &section);
    // Writes the kept changes; throws IniFileError when that fails, and drops them then. The
    // reason of a failure goes to standard error.
    void updateFile();

private:
    struct Change
    {
        QString section;
        QString key; // empty: erase the section
        QString value;
    };

    QString targetPath() const;
    [[noreturn]] void throwWriteError() const;
    bool isWritable() const;
    bool writePending(QString &failure);
    void discardChanges();
    bool refresh(QString *failure = nullptr);
    void apply(const Change &change);

    QString m_path;
    bool m_read = false;
    QByteArray m_diskBytes;
    ProfileDocument m_document;
    std::vector<Change> m_pending;
};
