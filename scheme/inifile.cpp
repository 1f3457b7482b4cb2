#include "scheme/inifile.h"

#include "scheme/atomicfilewriter.h"
#include "scheme/inifileerror.h"
#include "scheme/profilelock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class ReadResult { Read, Missing, Failed };

ReadResult readWholeFile(const QString &path, QByteArray &bytes)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    if (S_ISDIR(info.st_mode))
        return ReadResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? ReadResult::Read : ReadResult::Failed;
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

QString IniFile::defaultPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/schema.ini");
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
    checkWritable();
    m_pending.push_back({ section, key, value });
    if (m_read)
        apply(m_pending.back());
}

void IniFile::eraseSection(const QString &section)
{
    checkWritable();
    m_pending.push_back({ section, QString(), QString() });
    if (m_read)
        apply(m_pending.back());
}

void IniFile::updateFile()
{
    if (m_pending.empty())
        return;
    const QString target = targetPath();
    const ProfileLock lock(target);
    // Never replace a file that could not be read: its schemes would be lost.
    if (!lock.isLocked() || !refresh())
        throwWriteError();
    // Every writer holds the lock while its temporary file exists, so any found now is an orphan.
    AtomicFileWriter::removeLeftovers(target);
    if (m_document.bytes() != m_diskBytes) {
        if (!AtomicFileWriter::write(target, m_document.bytes()))
            throwWriteError();
        m_diskBytes = m_document.bytes();
    }
    m_pending.clear();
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

// A write must be able to create its temporary file beside the file and to replace the file; a
// file without write permission is not replaced even though its directory would allow it.
void IniFile::checkWritable() const
{
    const QString target = targetPath();
    struct stat info;
    if (::stat(QFile::encodeName(target).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || ::access(QFile::encodeName(target).constData(), W_OK) != 0)
            throwWriteError();
    } else if (errno != ENOENT) {
        throwWriteError();
    }
    if (::access(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), W_OK | X_OK) != 0)
        throwWriteError();
}

// Reads the file again and, when it changed since the last read, rebuilds the document from it
// with the kept changes applied on top. False when the file exists but cannot be read.
bool IniFile::refresh()
{
    QByteArray bytes;
    const ReadResult result = readWholeFile(targetPath(), bytes);
    if (result == ReadResult::Failed)
        return false;
    if (m_read && bytes == m_diskBytes)
        return true;
    m_read = true;
    m_diskBytes = bytes;
    m_document = ProfileDocument(bytes);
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
