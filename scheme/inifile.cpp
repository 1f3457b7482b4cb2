#include "scheme/inifile.h"

#include "scheme/atomicfilewriter.h"
#include "scheme/inifileerror.h"
#include "scheme/parentdirectory.h"
#include "scheme/profilelock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class ReadResult { Read, Unchanged, Missing, Failed };

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd(fd)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    const int fd;
};

// Reads up to size bytes into data; the number read, or -1.
qsizetype readUpTo(int fd, char *data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size_t(size - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// True when the rest of the file holds exactly the bytes of known.
bool holdsExactly(int fd, const QByteArray &known, bool &failed)
{
    char chunk[64 * 1024];
    qsizetype at = 0;
    for (;;) {
        const qsizetype got = readUpTo(fd, chunk, sizeof chunk);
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

// Reads the file at path. The file is opened without blocking (a named pipe would block an open
// for reading until a writer comes), and only a regular file of at most maxSize bytes is read;
// a directory counts as missing. When the file holds exactly the bytes of known, it is
// Unchanged and bytes stays untouched, so no second copy of a large file is made.
ReadResult readFile(const QString &path, const QByteArray *known, qint64 maxSize, QByteArray &bytes,
                    QString &failure)
{
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadResult::Missing;
        failure = systemError(errno);
        return ReadResult::Failed;
    }
    struct stat info;
    if (::fstat(file.fd, &info) != 0) {
        failure = systemError(errno);
        return ReadResult::Failed;
    }
    if (S_ISDIR(info.st_mode))
        return ReadResult::Missing;
    if (!S_ISREG(info.st_mode)) {
        failure = QStringLiteral("not a regular file");
        return ReadResult::Failed;
    }
    const QString tooLarge = QStringLiteral("larger than %1 MiB").arg(maxSize / (1024 * 1024));
    if (info.st_size > maxSize) {
        failure = tooLarge;
        return ReadResult::Failed;
    }

    if (known && known->size() == info.st_size) {
        bool failed = false;
        if (holdsExactly(file.fd, *known, failed))
            return ReadResult::Unchanged;
        if (failed || ::lseek(file.fd, 0, SEEK_SET) != 0) {
            failure = systemError(errno);
            return ReadResult::Failed;
        }
    }

    QByteArray data(qsizetype(info.st_size), Qt::Uninitialized);
    const qsizetype got = readUpTo(file.fd, data.data(), data.size());
    if (got < 0) {
        failure = systemError(errno);
        return ReadResult::Failed;
    }
    data.truncate(got);
    // The file may have grown since fstat().
    char chunk[64 * 1024];
    for (;;) {
        const qsizetype more = readUpTo(file.fd, chunk, sizeof chunk);
        if (more < 0) {
            failure = systemError(errno);
            return ReadResult::Failed;
        }
        if (more == 0)
            break;
        if (data.size() + more > maxSize) {
            failure = tooLarge;
            return ReadResult::Failed;
        }
        data.append(chunk, more);
    }
    bytes = std::move(data);
    return ReadResult::Read;
}

void reportFailure(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
}

IniFile::~IniFile()
{
    try {
        updateFile();
    } catch (...) {
        // Nobody is left to tell; the file stays as it was.
    }
}

bool IniFile::fileExists() const
{
    struct stat info;
    return ::stat(QFile::encodeName(m_path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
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

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!isWritable()) {
        discardChanges();
        throwWriteError();
    }
    m_pending.push_back({ section, key, value });
    if (m_read)
        apply(m_pending.back());
}

void IniFile::eraseSection(const QString &section)
{
    if (!isWritable()) {
        discardChanges();
        throwWriteError();
    }
    m_pending.push_back({ section, QString(), QString() });
    if (m_read)
        apply(m_pending.back());
}

void IniFile::updateFile()
{
    if (m_pending.empty())
        return;
    QString failure;
    if (!writePending(failure)) {
        discardChanges();
        reportFailure(failure);
        throwWriteError();
    }
    m_pending.clear();
}

// Under the lock: reads the file afresh, applies the kept changes and replaces the file. False,
// with the reason, when any of it fails.
bool IniFile::writePending(QString &failure)
{
    const QString target = targetPath();
    if (!ParentDirectory::create(target)) {
        failure = QStringLiteral("Unable to create the folder ") + QFileInfo(target).absolutePath()
            + QStringLiteral(": ") + systemError(errno);
        return false;
    }
    const ProfileLock lock(target);
    if (!lock.isLocked()) {
        failure = QStringLiteral("Unable to lock ") + lock.lockPath() + QStringLiteral(": ")
            + lock.failure();
        return false;
    }
    // Never replace a file that could not be read: its schemes would be lost.
    QString readFailure;
    if (!refresh(&readFailure)) {
        failure = QStringLiteral("Unable to read ") + target + QStringLiteral(": ") + readFailure;
        return false;
    }
    // Every writer holds the lock while its temporary file exists, so any found now is an orphan.
    AtomicFileWriter::removeLeftovers(target);
    if (m_document.bytes() != m_diskBytes) {
        if (!AtomicFileWriter::write(target, m_document.bytes())) {
            failure = QStringLiteral("Unable to replace ") + target;
            return false;
        }
        m_diskBytes = m_document.bytes();
    }
    return true;
}

// Drops the kept changes and goes back to what the file holds.
void IniFile::discardChanges()
{
    m_pending.clear();
    if (!m_read)
        return;
    m_document = ProfileDocument();
    m_document = ProfileDocument(m_diskBytes);
    refresh();
}

// The file that is really written: a symbolic link is followed, so it stays a link.
QString IniFile::targetPath() const
{
    const QFileInfo info(m_path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void IniFile::throwWriteError() const
{
    throw IniFileError(QStringLiteral("Unable to write to ")
                       + QFileInfo(m_path).absoluteFilePath());
}

// A write must be able to create its temporary file beside the file (making its folder first when
// that is missing) and to replace the file; a file without write permission is not replaced even
// though its directory would allow it, and nothing but a regular file is replaced.
bool IniFile::isWritable() const
{
    const QString target = targetPath();
    struct stat info;
    if (::stat(QFile::encodeName(target).constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::access(QFile::encodeName(target).constData(), W_OK) != 0)
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    return ParentDirectory::isWritable(target);
}

// Reads the file again and, when it changed since the last read, rebuilds the document from it
// with the kept changes applied on top. False, with the reason, when the file exists but cannot
// be read or is not understood; the document then stays as it was.
bool IniFile::refresh(QString *failure)
{
    QByteArray bytes;
    QString reason;
    switch (
        readFile(targetPath(), m_read ? &m_diskBytes : nullptr, maximumFileSize, bytes, reason)) {
    case ReadResult::Failed:
        if (failure)
            *failure = reason;
        return false;
    case ReadResult::Unchanged:
        return true;
    case ReadResult::Missing:
    case ReadResult::Read:
        break;
    }
    // Written into, a file that is not read as what it is would end in mixed encodings.
    if (!ProfileDocument::canRead(bytes)) {
        if (failure)
            *failure = QStringLiteral("broken UTF-16");
        return false;
    }
    if (m_read && bytes == m_diskBytes)
        return true;
    m_read = true;
    m_diskBytes = bytes;
    // The old document goes first, so that a large file is not held twice.
    m_document = ProfileDocument();
    m_document = ProfileDocument(m_diskBytes);
    for (const Change &change : m_pending)
        apply(change);
    return true;
}

void IniFile::apply(const Change &change)
{
    if (change.key.isEmpty())
        m_document.eraseSection(change.section);
    else
        m_document.setValue(change.section, change.key, change.value);
}
