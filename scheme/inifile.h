#pragma once

#include "scheme/profiledocument.h"
#include "scheme/schemeerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class FolderHandle;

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
// none larger than maximumFileSize: a save that would make the file larger fails and leaves it as
// it was, so no save makes a file that the program would refuse to read.
//
// A file that cannot be read lists as empty, also when it could be read before (it turned into a
// named pipe, say); readFailure() says why. A save into it fails: its
// schemes would be lost. A symbolic link is followed (a process run as root follows only links
// that SymlinkPolicy allows), and the link stays a link. Text that the file's encoding cannot
// hold is refused (unstorableCharacters()); the file is never re-encoded for it.
//
// A failed change comes back as a SchemeError that names the file in English ("Unable to write to
// <full path>", as the program always did) and gives the reason as a German sentence
// (SchemeError::reason()), which also goes to standard error. Nothing here throws.
class IniFile
{
public:
    static constexpr qint64 maximumFileSize = qint64(256) * 1024 * 1024;

    // No file access here; the file need not exist. A smaller maximumSize lets tests reach the
    // limit with small files.
    explicit IniFile(const QString &path, qint64 maximumSize = maximumFileSize);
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
    // The lines of the first section of that name as readSection() gives them, from one read of
    // the file; none when the file holds no such section, or when it cannot be read, and then
    // failure is what readError() would give. A section without keys is found.
    std::optional<QStringList> findSection(const QString &section, SchemeError &failure);
    // Every section in file order, duplicates included, each with the value of each of the keys
    // as valueOf() finds it in the section's lines (empty for a key it lacks): the whole file
    // from one read, handed to take one section at a time and dropped when it returns, so that
    // the texts of all of them are never held at once.
    void forEachSection(const QStringList &keys,
                        const std::function<void(const QString &name, QStringList &values)> &take);
    // The value of the first entry of lines whose key equals key, without regard to case; empty
    // when there is none.
    static QString valueOf(const QStringList &lines, const QString &key);

    // Why the file cannot be read, as a German phrase to follow a colon ("sie ist größer als
    // 256 MiB"); empty when it was read or does not exist. Reads the file again.
    QString readFailure();
    // "Die Datei <full path> kann nicht gelesen werden: <readFailure()>.", or no error.
    SchemeError readError();
    // The characters of text that the file cannot hold, each once (see
    // ProfileDocument::unstorableCharacters()); empty for a UTF-8 or UTF-16 file and for one that
    // does not exist yet (it becomes UTF-8). Reads the file again.
    QString unstorableCharacters(const QString &text);

    // Fail with "Unable to write to <full path>" and the reason when the file cannot be written or
    // cannot be read, or when the text holds characters it cannot store, and drop the changes kept
    // so far then. Names and values must not contain line breaks
    // (ProfileDocument::isLineBreak()).
    [[nodiscard]] SchemeError writeString(const QString &section, const QString &key,
                                          const QString &value);
    [[nodiscard]] SchemeError eraseSection(const QString &section);
    // Removes one entry of the section (nothing when it has none).
    [[nodiscard]] SchemeError eraseKey(const QString &section, const QString &key);
    // Writes the kept changes; when that fails, they are dropped.
    [[nodiscard]] SchemeError updateFile();
    // After a successful updateFile(): true when the file it changed no longer held a section
    // that an erasure named (another program removed it first).
    bool missedErasure() const { return m_missedErasure; }

private:
    struct Change
    {
        QString section;
        QString key; // empty: erase the section
        QString value;
        bool eraseKey = false;
        // For an erased section: whether the document last applied to held it.
        bool found = true;
    };

    SchemeError fail(const QString &reason);
    QString cannotRead(const QString &reason) const;
    QString writeObstacle() const;
    QString writePending();
    void discardChanges();
    bool refresh(QString *failure = nullptr, const FolderHandle *held = nullptr,
                 const QByteArray &heldName = QByteArray());
    void forgetDocument();
    void apply(Change &change);
    QString unstorableIn(const QString &section, const QString &key, const QString &value) const;

    QString m_path;
    qint64 m_maximumSize;
    bool m_read = false;
    // Characters of a kept change that the file read last cannot hold.
    QString m_unstorable;
    QByteArray m_diskBytes;
    ProfileDocument m_document;
    std::vector<Change> m_pending;
    bool m_missedErasure = false;
};
