// Feeds arbitrary bytes to ProfileDocument: parsing and writing back unchanged must give the same
// bytes; after an erase and a write the written value must read back, every other section must
// read as before, and the edited document must read like its bytes parsed afresh. A name that
// the file's encoding cannot hold is not written; the document must say so.
//
// Then the same bytes go into a schema.ini on disk and through IniFile (open, lock, read, write,
// replace): it must list what the document lists, and the same erase and write must leave the
// edited document's bytes on the disk, or, for a file it does not understand or a name it cannot
// hold or an edit after which it would not be read, fail with a reason and leave the file alone.
#include "scheme/inifile.h"
#include "scheme/profiledocument.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_profile: %s\n", what);
        std::abort();
    }
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString valueOf(const QStringList &entries, const QString &key)
{
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals >= 0 && sameName(entry.left(equals), key))
            return entry.mid(equals + 1);
    }
    return QString();
}

// Every name with the entries of its first section.
QStringList readBack(const ProfileDocument &document)
{
    QStringList result;
    for (const QString &name : document.sectionNames())
        result << QStringLiteral("[") + name + QStringLiteral("]") << document.sectionEntries(name);
    return result;
}

// A section name taken from the input: an existing one, or a new one made of its first bytes.
QString pickName(const QByteArray &bytes, const QStringList &names, int salt)
{
    const auto choice
        = bytes.isEmpty() ? 0u : static_cast<unsigned char>(bytes.at(0)) + unsigned(salt);
    QString name = !names.isEmpty() && choice % 3 != 0
        ? names.at(qsizetype(choice % unsigned(names.size())))
        : QString::fromUtf8(bytes.left(8 + salt));
    // A name read from the file may hold a lone "\r"; a name for a new section may not.
    name.removeIf(ProfileDocument::isLineBreak);
    return name;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "cannot read the scheme file back");
    return file.readAll();
}

// A directory for the scheme file, in memory where possible: every save syncs the disk.
const QTemporaryDir &schemeDirectory()
{
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/fuzz_profile-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/fuzz_profile-XXXXXX"));
    check(dir.isValid(), "no temporary directory");
    return dir;
}

void checkSchemeFile(const QByteArray &bytes, const ProfileDocument &edited, bool writable,
                     const QString &erased, const QString &written, const QString &key,
                     const QString &value)
{
    const QString path = schemeDirectory().filePath(QStringLiteral("schema.ini"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                  && file.write(bytes) == bytes.size(),
              "cannot write the scheme file");
    }
    const bool understood = ProfileDocument::canRead(bytes);
    const ProfileDocument original(bytes);

    IniFile file(path);
    check(file.fileExists(), "scheme file missing");
    const QStringList names = file.readSections();
    check(names == (understood ? original.sectionNames() : QStringList()),
          "IniFile lists otherwise");
    check(file.readSection(written)
              == (understood ? original.sectionEntries(written) : QStringList()),
          "IniFile reads a section otherwise");

    check(file.readFailure().isEmpty() == understood, "read failure not said");
    SchemeError error = file.eraseSection(erased);
    if (!error)
        error = file.writeString(written, key, value);
    if (!error)
        error = file.updateFile();
    const bool failed = bool(error);
    if (failed)
        check(!error.reason().isEmpty(), "write failure without a reason");
    check(failed == !(understood && writable),
          understood ? (writable ? "write failed" : "unstorable or unreadable edit written")
                     : "foreign file written");
    if (failed) {
        check(readBytes(path) == bytes, "failed write changed the file");
        check(file.readSections() == (understood ? original.sectionNames() : QStringList()),
              "failed write left changes");
        return;
    }
    check(readBytes(path) == edited.bytes(), "IniFile wrote otherwise than the document");
    check(file.readSections() == edited.sectionNames(), "IniFile lists otherwise after writing");
    check(IniFile::valueOf(file.readSection(written), key) == value, "written value lost on disk");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileDocument document(bytes);
    check(document.bytes() == bytes, "bytes changed by parsing");
    check(readBack(ProfileDocument(document.bytes())) == readBack(document), "unstable parse");

    const QStringList names = document.sectionNames();
    const QString erased = pickName(bytes, names, 1);
    const QString written = pickName(bytes, names, 0);
    const QString key = size % 2 ? QStringLiteral("H1") : QStringLiteral("s3");
    const QString value = QStringLiteral("#%1").arg(size, 6, 16, QLatin1Char('0'));

    QList<QPair<QString, QStringList>> others;
    for (const QString &name : names) {
        if (!sameName(name, erased) && !sameName(name, written))
            others.append({ name, document.sectionEntries(name) });
    }

    document.eraseSection(erased);
    const QString unstorable = document.unstorableCharacters(
        document.hasSection(written) ? key + value : written + key + value);
    const bool storable = unstorable.isEmpty();
    if (!storable) {
        // The names come from valid text, so only the code page can lack their characters.
        check(document.encoding() == ProfileDocument::Encoding::Windows1252,
              "a Unicode file refused a name");
        checkSchemeFile(bytes, document, false, erased, written, key, value);
        return 0;
    }
    document.setValue(written, key, value);
    // Bytes the reader does not understand are only kept, never written into.
    if (!ProfileDocument::canRead(bytes)) {
        checkSchemeFile(bytes, document, true, erased, written, key, value);
        return 0;
    }
    // An edit that the reader would refuse afterwards (a NUL in the name, a key past the limit)
    // is said by the document and never written.
    const QString refusal = document.rereadFailure();
    const ProfileDocument reread(document.bytes());
    check(reread.readFailure() == refusal, "edited document refused otherwise than said");
    if (!refusal.isEmpty()) {
        checkSchemeFile(bytes, document, false, erased, written, key, value);
        return 0;
    }
    check(readBack(reread) == readBack(document),
          "edited document reads differently from its bytes");
    check(valueOf(reread.sectionEntries(written), key) == value, "written value lost");
    for (const auto &[name, entries] : std::as_const(others))
        check(reread.sectionEntries(name) == entries, "another section changed");

    checkSchemeFile(bytes, document, true, erased, written, key, value);
    return 0;
}
