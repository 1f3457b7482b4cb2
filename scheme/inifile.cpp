#include "scheme/inifile.h"

#include "scheme/atomicfilewriter.h"
#include "scheme/filedescriptor.h"
#include "scheme/folderhandle.h"
#include "scheme/nativepath.h"
#include "scheme/parentdirectory.h"
#include "scheme/profilelock.h"
#include "scheme/symlinkpolicy.h"
#include "scheme/systemerror.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class ReadResult { Read, Unchanged, Missing, Failed };

// True when the rest of the file holds exactly the bytes of known.
bool holdsExactly(const FileDescriptor &file, const QByteArray &known, bool &failed)
{
    char chunk[64 * 1024];
    qsizetype at = 0;
    for (;;) {
        const qsizetype got = file.readUpTo(chunk, sizeof chunk);
        if (got < 0) {
            failed = true;
            return false;
        }
        if (got == 0)
            return at == known.size();
        if (got > known.size() - at || std::memcmp(known.constData() + at, chunk, size_t(got)) != 0)
            return false;
        at += got;
    }
}

// Reads the file name of the folder held open. The file is opened without blocking (a named pipe
// would block an open for reading until a writer comes), and only a regular file of at most
// maxSize bytes is read; a directory counts as missing. When the file holds exactly the bytes of
// known, it is Unchanged and bytes stays untouched, so no second copy of a large file is made. A
// failure comes with a German phrase. Root opens the name that SymlinkPolicy resolved without
// following a link there: one put there since, or a dangling one, is not followed; nor does it
// read a file that another user planted in a folder where others may write. A dangling link
// counts as missing for everyone else.
ReadResult readFile(const FolderHandle &folder, const QByteArray &name, const QByteArray *known,
                    qint64 maxSize, QByteArray &bytes, QString &failure)
{
    const bool root = ::geteuid() == 0;
    const FileDescriptor file(
        ::openat(folder.fd(), name.constData(),
                 O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (root ? O_NOFOLLOW : 0)));
    if (!file.isOpen()) {
        const int error = errno;
        struct stat target;
        if (error == ENOENT || error == ENOTDIR
            || (error == ELOOP && !root && ::fstatat(folder.fd(), name.constData(), &target, 0) != 0
                && errno == ENOENT))
            return ReadResult::Missing;
        failure = SystemError::text(error);
        return ReadResult::Failed;
    }
    struct stat info;
    struct stat folderInfo;
    if (::fstat(file.get(), &info) != 0 || !folder.stat(folderInfo)) {
        failure = SystemError::text(errno);
        return ReadResult::Failed;
    }
    if (S_ISDIR(info.st_mode))
        return ReadResult::Missing;
    if (!S_ISREG(info.st_mode)) {
        failure = QStringLiteral("sie ist keine gewöhnliche Datei");
        return ReadResult::Failed;
    }
    failure = SymlinkPolicy::plantedRefusal(folderInfo, info.st_uid,
                                            folder.path() + u'/' + NativePath::decode(name));
    if (!failure.isEmpty())
        return ReadResult::Failed;
    const QString tooLarge
        = QStringLiteral("sie ist größer als ") + FileDescriptor::sizeText(maxSize);
    if (info.st_size > maxSize) {
        failure = tooLarge;
        return ReadResult::Failed;
    }

    if (known && known->size() == info.st_size) {
        bool failed = false;
        if (holdsExactly(file, *known, failed))
            return ReadResult::Unchanged;
        if (failed || ::lseek(file.get(), 0, SEEK_SET) != 0) {
            failure = SystemError::text(errno);
            return ReadResult::Failed;
        }
    }

    switch (file.readAll(info.st_size, maxSize, bytes)) {
    case FileDescriptor::Read::Done:
        return ReadResult::Read;
    case FileDescriptor::Read::TooLarge:
        failure = tooLarge;
        return ReadResult::Failed;
    case FileDescriptor::Read::Failed:
        break;
    }
    failure = SystemError::text(errno);
    return ReadResult::Failed;
}

// Reads the file name of the folder held open, or the file at path when none is given (through a
// folder held open too, found with SymlinkPolicy's rules).
ReadResult readScheme(const QString &path, const FolderHandle *held, const QByteArray &heldName,
                      const QByteArray *known, qint64 maxSize, QByteArray &bytes, QString &failure)
{
    if (held)
        return readFile(*held, heldName, known, maxSize, bytes, failure);
    const SymlinkPolicy::Target target = SymlinkPolicy::resolve(path);
    if (!target.refusal.isEmpty()) {
        failure = target.refusal;
        return ReadResult::Failed;
    }
    const FolderHandle folder(NativePath::folderOf(target.path));
    if (!folder.isOpen()) {
        if (folder.error() == ENOENT || folder.error() == ENOTDIR)
            return ReadResult::Missing;
        // A link on the way that is not followed names itself in a sentence of its own.
        failure
            = folder.error() != 0 ? SystemError::text(folder.error()) : folder.failure().chopped(1);
        return ReadResult::Failed;
    }
    return readFile(folder, NativePath::encode(NativePath::fileNameOf(target.path)), known, maxSize,
                    bytes, failure);
}

// Why a save may not replace the file name of the folder held open; empty when nothing is in the
// way. A file without write permission is not replaced even though its folder would allow it.
QString fileObstacle(const FolderHandle &folder, const QByteArray &name)
{
    const QString path = folder.path() + u'/' + NativePath::decode(name);
    struct stat info;
    if (::fstatat(folder.fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("%1 ist ein Ordner, keine Datei.").arg(path);
    if (S_ISLNK(info.st_mode))
        return QString(); // dangling, or put there since: replaced, never followed
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("%1 ist keine gewöhnliche Datei.").arg(path);
    if (::faccessat(folder.fd(), name.constData(), W_OK, 0) != 0)
        return QStringLiteral("Die Datei %1 darf nicht geschrieben werden: %2.")
            .arg(path, SystemError::text(errno));
    return QString();
}

void reportFailure(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

} // namespace

IniFile::IniFile(const QString &path, qint64 maximumSize)
    : m_path(path)
    , m_maximumSize(maximumSize)
{
}

IniFile::~IniFile()
{
    // Nobody is left to tell of a failure; the file stays as it was then.
    static_cast<void>(updateFile());
}

bool IniFile::fileExists() const
{
    struct stat info;
    return !m_path.isEmpty() && ::stat(NativePath::encode(m_path).constData(), &info) == 0
        && !S_ISDIR(info.st_mode);
}

QStringList IniFile::readSections()
{
    refresh();
    return m_document.sectionNames();
}

bool IniFile::sectionExists(const QString &section)
{
    refresh();
    return m_document.sectionHasKeys(section);
}

QStringList IniFile::readSection(const QString &section)
{
    refresh();
    return m_document.sectionEntries(section);
}

std::optional<QStringList> IniFile::findSection(const QString &section, SchemeError &failure)
{
    QString reason;
    if (!refresh(&reason)) {
        failure = SchemeError(SchemeError::Kind::File, cannotRead(reason));
        return std::nullopt;
    }
    failure = SchemeError();
    if (!m_document.hasSection(section))
        return std::nullopt;
    return m_document.sectionEntries(section);
}

void IniFile::forEachSection(
    const QStringList &keys,
    const std::function<void(const QString &name, QStringList &values)> &take)
{
    refresh();
    for (int i = 0; i < m_document.sectionCount(); ++i) {
        QStringList values = m_document.sectionValuesAt(i, keys);
        take(m_document.sectionNameAt(i), values);
    }
}

QString IniFile::valueOf(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0
            && QString::compare(QStringView(line).first(equals), key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

QString IniFile::readFailure()
{
    QString failure;
    refresh(&failure);
    return failure;
}

SchemeError IniFile::readError()
{
    const QString failure = readFailure();
    if (failure.isEmpty())
        return SchemeError();
    return SchemeError(SchemeError::Kind::File, cannotRead(failure));
}

QString IniFile::unstorableCharacters(const QString &text)
{
    refresh();
    return m_document.unstorableCharacters(text);
}

SchemeError IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString obstacle = writeObstacle();
    if (!obstacle.isEmpty())
        return fail(obstacle);
    // The encoding is the file's: it must have been read once.
    QString failure;
    if (!m_read && !refresh(&failure))
        return fail(cannotRead(failure));
    const QString lost = unstorableIn(section, key, value);
    if (!lost.isEmpty())
        return fail(QStringLiteral("Der Name enthält Zeichen, die in dieser Datei nicht "
                                   "gespeichert werden können: ")
                    + lost);
    m_pending.push_back({ section, key, value, false });
    apply(m_pending.back());
    return SchemeError();
}

SchemeError IniFile::eraseSection(const QString &section)
{
    const QString obstacle = writeObstacle();
    if (!obstacle.isEmpty())
        return fail(obstacle);
    m_pending.push_back({ section, QString(), QString(), false });
    if (m_read)
        apply(m_pending.back());
    return SchemeError();
}

SchemeError IniFile::eraseKey(const QString &section, const QString &key)
{
    const QString obstacle = writeObstacle();
    if (!obstacle.isEmpty())
        return fail(obstacle);
    m_pending.push_back({ section, key, QString(), true });
    if (m_read)
        apply(m_pending.back());
    return SchemeError();
}

SchemeError IniFile::updateFile()
{
    m_missedErasure = false;
    if (m_pending.empty())
        return SchemeError();
    const QString failure = writePending();
    if (!failure.isEmpty())
        return fail(failure);
    for (const Change &change : m_pending)
        m_missedErasure = m_missedErasure || !change.found;
    m_pending.clear();
    return SchemeError();
}

// Under the lock: reads the file afresh, applies the kept changes and replaces the file. Why any
// of it failed; empty when all went well. Each step (the check of the folder, the lock, the
// read, the temporary file, the rename and the sync) happens in the one folder held open, so a
// folder renamed or swapped for a link meanwhile cannot make the steps concern different files.
QString IniFile::writePending()
{
    if (m_path.isEmpty())
        return writeObstacle();
    const SymlinkPolicy::Target target = SymlinkPolicy::resolve(m_path);
    if (!target.refusal.isEmpty())
        return cannotRead(target.refusal);
    const QString folderFailure = ParentDirectory::create(target.path);
    if (!folderFailure.isEmpty())
        return folderFailure;
    const FolderHandle folder(NativePath::folderOf(target.path));
    if (!folder.isOpen())
        return folder.failure();
    const QString obstacle = ParentDirectory::writeObstacle(folder);
    if (!obstacle.isEmpty())
        return obstacle;
    const QString fileName = NativePath::fileNameOf(target.path);
    const QByteArray name = NativePath::encode(fileName);
    const QString unwritable = fileObstacle(folder, name);
    if (!unwritable.isEmpty())
        return unwritable;
    const ProfileLock lock(folder, fileName);
    if (!lock.isLocked())
        return lock.failure();
    // Never replace a file that could not be read: its schemes would be lost.
    QString readFailure;
    if (!refresh(&readFailure, &folder, name))
        return cannotRead(readFailure);
    if (!m_unstorable.isEmpty())
        return QStringLiteral("Die Datei %1 hat sich geändert und kann diese Zeichen nicht "
                              "mehr aufnehmen: %2")
            .arg(NativePath::absolute(m_path), m_unstorable);
    // Every writer holds the lock while its temporary file exists, so any found now is an orphan.
    AtomicFileWriter::removeLeftovers(folder, name);
    if (m_document.bytes() != m_diskBytes) {
        if (m_document.bytes().size() > m_maximumSize)
            return QStringLiteral("Die Datei %1 würde größer als %2 und könnte dann nicht mehr "
                                  "gelesen werden.")
                .arg(NativePath::absolute(m_path), FileDescriptor::sizeText(m_maximumSize));
        const QString refusal = m_document.rereadFailure();
        if (!refusal.isEmpty())
            return QStringLiteral("Die Datei %1 könnte danach nicht mehr gelesen werden: %2.")
                .arg(NativePath::absolute(m_path), refusal);
        const QString failure = AtomicFileWriter::write(folder, name, m_document.bytes());
        if (!failure.isEmpty())
            return failure;
        m_diskBytes = m_document.bytes();
    }
    return QString();
}

// Drops the kept changes and goes back to what the file holds.
void IniFile::discardChanges()
{
    m_pending.clear();
    m_unstorable.clear();
    if (!m_read)
        return;
    m_document = ProfileDocument();
    m_document = ProfileDocument(m_diskBytes);
    refresh();
}

// Drops the kept changes; the write error with its reason.
SchemeError IniFile::fail(const QString &reason)
{
    discardChanges();
    reportFailure(reason);
    return SchemeError(
        SchemeError::Kind::File,
        QStringLiteral("Unable to write to ")
            + (m_path.isEmpty() ? QStringLiteral("schema.ini") : NativePath::absolute(m_path)),
        reason);
}

QString IniFile::cannotRead(const QString &reason) const
{
    return QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.")
        .arg(NativePath::absolute(m_path), reason);
}

// Why a write cannot succeed: it must be able to create its temporary file beside the file
// (making its folder first when that is missing) and to replace the file; a file without write
// permission is not replaced even though its directory would allow it, and nothing but a
// regular file is replaced.
QString IniFile::writeObstacle() const
{
    if (m_path.isEmpty())
        return QStringLiteral("Es gibt keinen Ordner für die Schemadatei: weder XDG_CONFIG_HOME "
                              "noch HOME nennen einen absoluten Pfad.");
    const SymlinkPolicy::Target target = SymlinkPolicy::resolve(m_path);
    if (!target.refusal.isEmpty())
        return cannotRead(target.refusal);
    const QByteArray name = NativePath::encode(target.path);
    struct stat info;
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return QStringLiteral("%1 ist ein Ordner, keine Datei.").arg(target.path);
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("%1 ist keine gewöhnliche Datei.").arg(target.path);
        if (::access(name.constData(), W_OK) != 0)
            return QStringLiteral("Die Datei %1 darf nicht geschrieben werden: %2.")
                .arg(target.path, SystemError::text(errno));
    } else if (errno != ENOENT) {
        return QStringLiteral("Die Datei %1 ist nicht erreichbar: %2.")
            .arg(target.path, SystemError::text(errno));
    }
    return ParentDirectory::writeObstacle(target.path);
}

// Reads the file again and, when it changed since the last read, rebuilds the document from it
// with the kept changes applied on top. False, with the reason, when the file exists but cannot
// be read or is not understood; the document then stays as it was.
bool IniFile::refresh(QString *failure, const FolderHandle *held, const QByteArray &heldName)
{
    if (m_path.isEmpty()) {
        m_read = true;
        return true;
    }
    QByteArray bytes;
    QString reason;
    switch (readScheme(m_path, held, heldName, m_read ? &m_diskBytes : nullptr, m_maximumSize,
                       bytes, reason)) {
    case ReadResult::Failed:
        if (failure)
            *failure = reason;
        forgetDocument();
        return false;
    case ReadResult::Unchanged:
        return true;
    case ReadResult::Missing:
    case ReadResult::Read:
        break;
    }
    if (m_read && bytes == m_diskBytes)
        return true;
    // The old document goes first, so that a large file is not held twice.
    m_document = ProfileDocument();
    m_document = ProfileDocument(bytes);
    bytes = QByteArray();
    // Written into, a file that is not read as what it is would end in mixed encodings or with
    // lines that read otherwise: it lists as empty and takes no change.
    if (!m_document.readFailure().isEmpty()) {
        if (failure)
            *failure = m_document.readFailure();
        forgetDocument();
        return false;
    }
    m_read = true;
    // Shares the bytes the document holds: the file's, also for UTF-16.
    m_diskBytes = m_document.bytes();
    m_unstorable.clear();
    for (Change &change : m_pending)
        apply(change);
    return true;
}

// Drops what was read: the file is read afresh before it is used again.
void IniFile::forgetDocument()
{
    m_document = ProfileDocument();
    m_diskBytes = QByteArray();
    m_read = false;
    m_unstorable.clear();
}

// What of a change the document cannot hold: the section's name counts only for a new section.
QString IniFile::unstorableIn(const QString &section, const QString &key,
                              const QString &value) const
{
    const QString lost = m_document.unstorableCharacters(QString(section + key + value));
    if (lost.isEmpty() || !m_document.hasSection(section))
        return lost;
    return m_document.unstorableCharacters(QString(key + value));
}

// Applies a kept change to the document; a text that the file read afresh cannot hold is noted
// instead, and the save fails.
void IniFile::apply(Change &change)
{
    if (change.key.isEmpty()) {
        change.found = m_document.eraseSection(change.section);
        return;
    }
    if (change.eraseKey) {
        m_document.eraseKey(change.section, change.key);
        return;
    }
    const QString lost = unstorableIn(change.section, change.key, change.value);
    if (!lost.isEmpty()) {
        m_unstorable += lost;
        return;
    }
    m_document.setValue(change.section, change.key, change.value);
}
