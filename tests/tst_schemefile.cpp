/*
 * Drives IniFile against real files in a temporary directory and checks both the errors and lists
 * it returns and the bytes left on disk. A typical test puts a starting file at schemePath(),
 * makes changes through writeString, eraseSection and updateFile, and reads the result back
 * through a second IniFile, so that nothing held only in the first object can pass for saved.
 * Cases that could hang, or that need another user or another process, run helper_schemewriter and
 * compare its output lines and exit code. Expected paths, messages and German reasons are spelled
 * out in full, so a change of wording in the program fails here. The tests share no files: each
 * one starts in a new, empty directory.
 */
#include "fixtures.h"
#include "heldschemelock.h"

#include "scheme/inifile.h"
#include "scheme/windows1252codec.h"

#include <QtTest>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// IniFile as the scheme dialog uses it: saves of six keys, listing, reading, erasing, and what
// happens when the file cannot be written.
class TestSchemeFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds this slot by its name and calls it before each test function and, for functions
    // with data, before each row. It is not a test of its own.
    void init();

    // QtTest runs the private slots as tests. A slot whose name ends in _data is not run as a
    // test; it fills the table for the slot of the same name without the suffix, so the two names
    // must be changed together.
    void firstSaveCreatesTheFile();
    void changesWaitForUpdateFile();
    void destructorWritesPendingChanges();
    void saveAgainKeepsPlace();
    void sameSchemeWithoutRegardToCase_data();
    void sameSchemeWithoutRegardToCase();
    void eraseOnlyScheme();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void blanksInNamesAreKept();
    void handEditedCrlfFile();
    void windows1252File();
    void anyNameInUnicodeFiles_data();
    void anyNameInUnicodeFiles();
    void utf16File_data();
    void utf16File();
    void brokenUtf16FileIsLeftAlone();
    void misreadFileIsLeftAlone_data();
    void misreadFileIsLeftAlone();
    void limitsOfTheReader_data();
    void limitsOfTheReader();
    void noSaveBeyondTheSectionLimit();
    void readsSeeOtherWriters();
    void pendingChangesMergeWithOtherWriters();
    void symbolicLinkStaysALink();
    void permissionsAreKept();

    // From here on the tests deal mostly with refused and failed access. Several change state
    // outside the object, such as modes, limits or the current directory, and put it back with
    // scope guards, because a failed QVERIFY or QCOMPARE leaves the function at once.
    void pathIsADirectory_data();
    void pathIsADirectory();
    void failedFlush_data();
    void failedFlush();
    void unwritable_data();
    void unwritable();
    void onlyRegularFilesAreUsed_data();
    void onlyRegularFilesAreUsed();
    void heldLockIsReported();
    void readFailureIsSaid_data();
    void readFailureIsSaid();
    void noSaveBeyondTheSizeLimit_data();
    void noSaveBeyondTheSizeLimit();
    void failedUpdateIsNotCarriedOutLater_data();
    void failedUpdateIsNotCarriedOutLater();
    void failedWriteDropsTheUnfinishedSave();

private:
    // Only builds the path; the file does not exist until a test or a save creates it. The lock
    // file seen in these tests has the same path with .lock added.
    QString schemePath() const { return m_dir->filePath(QStringLiteral("schema.ini")); }

    // Replaced by init() and deleted together with its contents, so a path taken from it must not
    // be used beyond the current test or row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The order matters: keys.at(k) goes with entry k of sixCodes() and codesOf(), and a new section
// gets its lines in this order.
const QStringList keys = { "H1", "S1", "H2", "S2", "H3", "S3" };

// Makes six distinct colour codes that show which save they came from. The number is seed * 16 +
// k, in six hex digits padded with zeros: seed 1 gives 16 to 21, that is #000010 to #000015, and
// seed 7 gives #000070 to #000075. All codes are equally long, so saving other codes over old ones
// does not change the file size.
QStringList sixCodes(int seed)
{
    // Built in the order of k from 0 to 5, which is the order of keys.
    QStringList codes;
    for (int k = 0; k < 6; ++k)
        codes << QStringLiteral("#%1").arg(seed * 16 + k, 6, 16, QLatin1Char('0')).toUpper();
    return codes;
}

// What the dialog does to save a scheme.
void save(IniFile &file, const QString &name, const QStringList &codes)
{
    // A SchemeError tests true when something went wrong, hence the negations here and throughout.
    // QVERIFY in a helper like this one only leaves the helper: the test is marked as failed, but
    // the caller goes on with its next line.
    for (int k = 0; k < 6; ++k)
        QVERIFY(!file.writeString(name, keys.at(k), codes.at(k)));
    // Until this call the six values are only pending in the object; one call then writes them all
    // together.
    QVERIFY(!file.updateFile());
}

// Reads the section once and picks out the values in the order of keys, whatever order the lines
// have in the file. The result can therefore be compared directly with sixCodes().
QStringList codesOf(IniFile &file, const QString &name)
{
    const QStringList lines = file.readSection(name);
    QStringList codes;
    for (const QString &key : keys)
        codes << IniFile::valueOf(lines, key);
    return codes;
}

// Returns an empty array for a file that cannot be opened as well as for an empty one. A test for
// which the difference matters has to check for the file separately, as eraseOnlyScheme does with
// fileExists.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Opening with WriteOnly truncates, so old content is gone even if the new bytes are fewer. The
// QFile is closed when the function returns, and the caller then finds the bytes in the file.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Expects the absolute path even if the IniFile was given a relative one. The text is the same
// whatever went wrong; what differs between failures is the reason of the error.
QString writeErrorFor(const QString &path)
{
    return QStringLiteral("Unable to write to ") + QFileInfo(path).absoluteFilePath();
}

// What one run of the helper left behind. If finished is false the process was killed, and the
// exit code and output then say nothing about the outcome of the command.
struct HelperRun
{
    // Stays false if the helper could not be started as well as if it ran out of time.
    bool finished = false;
    int exitCode = -1;
    // Standard output as lines, with blank ones left out, so indexes count only lines with text.
    QStringList output;
    QString errors;
};

// Runs helper_schemewriter; one that does not end within half a minute is killed, so a hang
// fails the test instead of blocking it.
HelperRun runHelper(const QStringList &arguments)
{
    // The helper is a process of its own, so a blocking open in it cannot stall the test program,
    // and locks and permissions act as they would between two programs.
    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/helper_schemewriter"),
                 arguments);
    HelperRun run;
    run.finished = helper.waitForFinished(30000);
    if (!run.finished) {
        // The second wait collects the killed process, so that it is not still running when the
        // QProcess is destroyed.
        helper.kill();
        helper.waitForFinished();
    }
    run.exitCode = helper.exitCode();
    run.output = QString::fromUtf8(helper.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(helper.readAllStandardError());
    return run;
}

// Uses lstat, so a symbolic link is reported as a link and not as its target. A missing path gives
// 0, which equals none of the types compared here, so a file that vanished fails the comparison
// too.
mode_t fileType(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

} // namespace

void TestSchemeFile::init()
{
    // The new directory is created before the assignment destroys the old one, so two rows never
    // share a path and no lock file or leftover of one row can be seen by the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSchemeFile::firstSaveCreatesTheFile()
{
    // Creating the object for a missing file is no error, and reading from it gives empty results
    // without creating anything.
    IniFile file(schemePath());
    QVERIFY(!file.fileExists());
    QVERIFY(file.readSections().isEmpty());
    QVERIFY(!file.sectionExists(QStringLiteral("Test")));
    QVERIFY(file.readSection(QStringLiteral("Test")).isEmpty());

    save(file, QStringLiteral("Test"), sixCodes(1));

    QVERIFY(file.fileExists());
    // The exact bytes fix the format of a new file: no byte order mark, plain LF line ends, no
    // blank line, and the keys in the order in which they were written.
    QCOMPARE(readBytes(schemePath()),
             QByteArray("[Test]\nH1=#000010\nS1=#000011\nH2=#000012\nS2=#000013\nH3=#000014\n"
                        "S3=#000015\n"));
    QCOMPARE(file.readSections(), QStringList { "Test" });
    QCOMPARE(file.readSection(QStringLiteral("Test")),
             QStringList({ "H1=#000010", "S1=#000011", "H2=#000012", "S2=#000013", "H3=#000014",
                           "S3=#000015" }));
    // No temporary file is left behind; the lock file stays.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({ "schema.ini", "schema.ini.lock" }));
}

// Pending changes are visible to the object that made them and to nobody else until updateFile.
// The test makes an addition and an erasure, so the object's own list already differs from the
// file in both directions.
void TestSchemeFile::changesWaitForUpdateFile()
{
    IniFile file(schemePath());
    save(file, QStringLiteral("Alt"), sixCodes(1));
    const QByteArray before = readBytes(schemePath());

    for (int k = 0; k < 6; ++k)
        QVERIFY(!file.writeString(QStringLiteral("Neu"), keys.at(k), sixCodes(2).at(k)));
    QVERIFY(!file.eraseSection(QStringLiteral("Alt")));
    // Nothing is written yet, but the object itself reads its changes already.
    QCOMPARE(readBytes(schemePath()), before);
    QCOMPARE(file.readSections(), QStringList { "Neu" });
    // Asks in lower case for a section that exists only as a pending change, so pending names are
    // matched without regard to case as well.
    QVERIFY(file.sectionExists(QStringLiteral("neu")));

    QVERIFY(!file.updateFile());
    // A new object knows nothing of the changes held by the first one, so what it lists must have
    // come from the disk.
    QCOMPARE(IniFile(schemePath()).readSections(), QStringList { "Neu" });
    QCOMPARE(codesOf(file, QStringLiteral("Neu")), sixCodes(2));
}

void TestSchemeFile::destructorWritesPendingChanges()
{
    {
        // The inner block ends the object's life before the file is checked. updateFile is never
        // called, so only the destructor can have written the value.
        IniFile file(schemePath());
        QVERIFY(!file.writeString(QStringLiteral("Test"), QStringLiteral("H1"),
                                  QStringLiteral("#ABCDEF")));
    }
    QCOMPARE(readBytes(schemePath()), QByteArray("[Test]\nH1=#ABCDEF\n"));
}

// Saving an existing scheme rewrites its values where they stand. If the section were removed and
// added again, Schema 1 would move behind Schema 2.
void TestSchemeFile::saveAgainKeepsPlace()
{
    IniFile file(schemePath());
    for (int i = 0; i < 3; ++i)
        save(file, QStringLiteral("Schema %1").arg(i), sixCodes(i));
    const QByteArray before = readBytes(schemePath());

    save(file, QStringLiteral("Schema 1"), sixCodes(7));

    IniFile reread(schemePath());
    QCOMPARE(reread.readSections(), QStringList({ "Schema 0", "Schema 1", "Schema 2" }));
    QCOMPARE(codesOf(reread, QStringLiteral("Schema 0")), sixCodes(0));
    QCOMPARE(codesOf(reread, QStringLiteral("Schema 1")), sixCodes(7));
    QCOMPARE(codesOf(reread, QStringLiteral("Schema 2")), sixCodes(2));
    // The new codes have the length of the old ones, so an unchanged size shows that no line was
    // added or left over, for example a second H1.
    QCOMPARE(readBytes(schemePath()).size(), before.size());
}

void TestSchemeFile::sameSchemeWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Each row gives two spellings of one name. Plain ASCII folding would pass the first row but
    // not the umlauts, where U+00FC and U+00DC must match. In the third row the header is [a]b],
    // so the name must not end at its first closing bracket.
    QTest::newRow("Test/test") << "Test"
                               << "test";
    QTest::newRow("umlauts") << QString::fromUtf8("Gr\xC3\xBCn")
                             << QString::fromUtf8("GR\xC3\x9CN");
    QTest::newRow("brackets") << "a]b"
                              << "A]B";
}

void TestSchemeFile::sameSchemeWithoutRegardToCase()
{
    QFETCH(QString, first);
    QFETCH(QString, second);

    IniFile file(schemePath());
    save(file, first, sixCodes(1));
    QVERIFY(file.sectionExists(second));
    // The second save has to find the section under its other spelling. It replaces the values and
    // leaves the header alone, which is why the list below still shows only the first spelling.
    save(file, second, sixCodes(2));

    IniFile reread(schemePath());
    QCOMPARE(reread.readSections(), QStringList { first });
    QCOMPARE(codesOf(reread, first), sixCodes(2));

    // Erasing goes by the same comparison: the second spelling removes the section that is stored
    // under the first.
    QVERIFY(!reread.eraseSection(second));
    QVERIFY(!reread.updateFile());
    QVERIFY(IniFile(schemePath()).readSections().isEmpty());
}

void TestSchemeFile::eraseOnlyScheme()
{
    IniFile file(schemePath());
    save(file, QStringLiteral("Test"), sixCodes(1));
    QVERIFY(!file.eraseSection(QStringLiteral("Test")));
    QVERIFY(!file.updateFile());

    // Erasing the last section leaves an empty file instead of deleting it. The check for
    // existence is needed because readBytes would return an empty array for a missing file as
    // well.
    QVERIFY(file.fileExists());
    QCOMPARE(readBytes(schemePath()), QByteArray());
    QVERIFY(file.readSections().isEmpty());
    QVERIFY(!file.sectionExists(QStringLiteral("Test")));
}

void TestSchemeFile::namesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    // These names look like other parts of the format or would suffer from trimming: blanks at the
    // ends, brackets, an equals sign, comment characters, quotes. None is escaped or refused; each
    // must come back character for character.
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("one blank") << " ";
    QTest::newRow("blanks around") << " a ";
    QTest::newRow("tab in front") << "\tb";
    QTest::newRow("closing bracket") << "]";
    QTest::newRow("opening bracket") << "[";
    QTest::newRow("brackets") << "[x]";
    QTest::newRow("equals sign") << "=";
    QTest::newRow("key-like") << "H1=#000000";
    QTest::newRow("semicolon first") << ";x";
    QTest::newRow("hash first") << "#x";
    QTest::newRow("quotes") << "\"q\"";
    QTest::newRow("umlauts and euro") << QString::fromUtf8("\xC3\x84rger \xE2\x82\xAC");
    QTest::newRow("CJK") << QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC");
    QTest::newRow("no-break space") << QString::fromUtf8("\xC2\xA0x\xC2\xA0");
    // U+FEFF is allowed inside a name, because in the header it comes after the opening bracket.
    // At the start of a line the same character makes the file unreadable, as
    // misreadFileIsLeftAlone shows.
    QTest::newRow("byte order mark character") << QString::fromUtf8("\xEF\xBB\xBFy");
}

void TestSchemeFile::namesRoundTrip()
{
    QFETCH(QString, name);

    {
        // The writing object lives only in this block, so the checks after it work on what a fresh
        // object reads from the disk.
        IniFile file(schemePath());
        save(file, QStringLiteral("Vorher"), sixCodes(1));
        // The name must not match the section already there; otherwise the save would overwrite
        // Vorher instead of adding a section.
        QVERIFY(!file.sectionExists(name));
        save(file, name, sixCodes(2));
    }
    IniFile file(schemePath());
    QCOMPARE(file.readSections(), QStringList({ "Vorher", name }));
    QVERIFY(file.sectionExists(name));
    QCOMPARE(codesOf(file, name), sixCodes(2));

    QVERIFY(!file.eraseSection(name));
    QVERIFY(!file.updateFile());
    IniFile reread(schemePath());
    // The neighbouring section must survive the erasure with all its values, so the end of one
    // section and the start of the next have to be found correctly even with these names.
    QCOMPARE(reread.readSections(), QStringList { "Vorher" });
    QCOMPARE(codesOf(reread, QStringLiteral("Vorher")), sixCodes(1));
}

void TestSchemeFile::blanksInNamesAreKept()
{
    // Opens the fixture itself and not a copy. This works only because the test makes no changes;
    // a pending one would be written into the fixture by the destructor.
    IniFile file(fixturePath(QStringLiteral("scheme/blanks-in-names.ini")));
    // Blanks are part of a name: [ Eins ] and [Eins] are two sections, each with its own value,
    // and a name of three blanks is one too.
    QCOMPARE(file.readSections(), QStringList({ " Eins ", "   ", "Eins" }));
    QCOMPARE(file.readSection(QStringLiteral(" Eins ")), QStringList { "H1=#010203" });
    QCOMPARE(file.readSection(QStringLiteral("   ")), QStringList { "H1=#040506" });
    QCOMPARE(file.readSection(QStringLiteral("Eins")), QStringList { "H1=#070809" });
}

void TestSchemeFile::handEditedCrlfFile()
{
    const QByteArray original
        = readBytes(fixturePath(QStringLiteral("scheme/crlf-hand-edited.ini")));
    QVERIFY(writeBytes(schemePath(), original));

    IniFile file(schemePath());
    QCOMPARE(file.readSections(), QStringList({ "Blau", "Rot" }));
    QCOMPARE(codesOf(file, QStringLiteral("blau")),
             QStringList({ "#0000FF", "#FFFFFF", "#000080", "#FFFF00", "#0000C0", "#FFFFFF" }));
    // Rot has only H1 in this file, so the save replaces one line and adds five. Gelb is not there
    // yet and is appended as a whole.
    save(file, QStringLiteral("Rot"), sixCodes(1));
    save(file, QStringLiteral("Gelb"), sixCodes(2));

    // Splitting at LF leaves the CR at the end of each piece, so line ends are compared along with
    // the text. The file ends with a line end, so the last piece is empty and the last real line,
    // the H1 of Rot, is at size() - 2.
    const QList<QByteArray> before = original.split('\n');
    const QList<QByteArray> after = readBytes(schemePath()).split('\n');
    // Every old line is still there, byte for byte, except the first key of Rot, rewritten where
    // it stands; the new lines end with CRLF too.
    const qsizetype rot = before.size() - 2;
    QCOMPARE(after.mid(0, rot), before.mid(0, rot));
    QCOMPARE(before.at(rot), QByteArray("H1=#FF0000\r"));
    QCOMPARE(after.at(rot), QByteArray("H1=#000010\r"));
    // The five missing keys of Rot come directly after its H1 and before the new header, so they
    // belong to the right section. The final empty piece shows that the file still ends with a
    // line end.
    QCOMPARE(
        after.mid(rot + 1),
        QList<QByteArray>({ "S1=#000011\r", "H2=#000012\r", "S2=#000013\r", "H3=#000014\r",
                            "S3=#000015\r", "[Gelb]\r", "H1=#000020\r", "S1=#000021\r",
                            "H2=#000022\r", "S2=#000023\r", "H3=#000024\r", "S3=#000025\r", "" }));
}

void TestSchemeFile::windows1252File()
{
    const QByteArray original = readBytes(fixturePath(QStringLiteral("scheme/cp1252.ini")));
    QVERIFY(writeBytes(schemePath(), original));
    const QString gruen = QString::fromUtf8("Gr\xC3\xBCn");
    const QString weiss = QString::fromUtf8("Wei\xC3\x9F");

    IniFile file(schemePath());
    QCOMPARE(file.readSections(), QStringList({ gruen, weiss }));
    // The name is stored as Windows-1252 bytes but compared as text, so the upper-case umlaut
    // finds its lower-case form here as well.
    QCOMPARE(codesOf(file, QString::fromUtf8("GR\xC3\x9CN")).first(), QStringLiteral("#00FF00"));

    // Euro sign and umlauts exist in Windows-1252: the file stays in it.
    const QString euro = QString::fromUtf8("Bl\xC3\xBC \xE2\x82\xAC");
    save(file, euro, sixCodes(1));
    const QByteArray written = readBytes(schemePath());
    // The old bytes must be an unchanged prefix. In the new header, ü has to be the single byte FC
    // and the euro sign the byte 80; in UTF-8 they would take two and three bytes.
    QVERIFY(written.startsWith(original));
    QVERIFY(written.mid(original.size()).startsWith("[Bl\xFC \x80]\n"));
    QCOMPARE(IniFile(schemePath()).readSections(), QStringList({ gruen, weiss, euro }));

    // Polish letters do not: the name is refused, and the file stays as it is, byte for byte.
    const QString lodz = QString::fromUtf8("\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA");
    // Only the characters that do not fit are returned, in the order in which they occur. Of the
    // four letters of the name, ó and d exist in Windows-1252, so the first and the last remain.
    const QString refused = QString::fromUtf8("\xC5\x81\xC5\xBA");
    QCOMPARE(file.unstorableCharacters(lodz), refused);
    QCOMPARE(file.unstorableCharacters(QString::fromUtf8("\xC3\x9C"
                                                         "ber \xE2\x82\xAC")),
             QString());
    // Another save after the mere query shows that asking for unstorable characters neither blocks
    // the file nor changes it.
    save(file, weiss, sixCodes(3));
    const QByteArray beforeRefusal = readBytes(schemePath());
    // The refusal comes from writeString and not only from updateFile, so nothing of the name is
    // ever pending.
    const SchemeError error
        = file.writeString(lodz, QStringLiteral("H1"), QStringLiteral("#000020"));
    QVERIFY2(error, "a name Windows-1252 cannot hold was taken");
    QCOMPARE(error.message(), writeErrorFor(schemePath()));
    QCOMPARE(error.reason(),
             QStringLiteral("Der Name enthält Zeichen, die in dieser Datei nicht gespeichert "
                            "werden können: ")
                 + refused);
    // With nothing pending, updateFile succeeds and leaves the file alone. The refused name is not
    // tried again.
    QVERIFY(!file.updateFile());
    QCOMPARE(readBytes(schemePath()), beforeRefusal);
    IniFile reread(schemePath());
    QCOMPARE(reread.readSections(), QStringList({ gruen, weiss, euro }));
    QCOMPARE(codesOf(reread, weiss), sixCodes(3));
}

// UTF-8 and UTF-16 files take any name; a file that does not exist yet becomes UTF-8.
void TestSchemeFile::anyNameInUnicodeFiles_data()
{
    QTest::addColumn<QString>("fixture");
    // An empty fixture name stands for no file at all: the test then skips the copy and the first
    // save creates the file.
    QTest::newRow("new file") << QString();
    QTest::newRow("UTF-8") << "scheme/crlf-hand-edited.ini";
    QTest::newRow("UTF-16LE") << "scheme/utf16le.ini";
    QTest::newRow("UTF-16BE") << "scheme/utf16be.ini";
}

void TestSchemeFile::anyNameInUnicodeFiles()
{
    QFETCH(QString, fixture);
    if (!fixture.isEmpty())
        QVERIFY(writeBytes(schemePath(), readBytes(fixturePath(fixture))));
    // The name mixes characters of two, three or more origins on purpose: Greek, Polish and one
    // beyond U+FFFF, which takes a surrogate pair in a QString. The literal is split before the d
    // because the compiler would otherwise read it as a further digit of the hex escape in front
    // of it.
    const QString omega = QString::fromUtf8("\xCE\xA9 \xC5\x81\xC3\xB3"
                                            "d\xC5\xBA \xF0\x9F\x8E\xA8");
    IniFile file(schemePath());
    QCOMPARE(file.unstorableCharacters(omega), QString());
    // A lone surrogate has no bytes in any encoding.
    QCOMPARE(file.unstorableCharacters(QStringLiteral("a") + QChar(0xD800)),
             QString(QChar(0xD800)));
    save(file, omega, sixCodes(4));
    IniFile reread(schemePath());
    QVERIFY(reread.readSections().contains(omega));
    QCOMPARE(codesOf(reread, omega), sixCodes(4));
}

void TestSchemeFile::utf16File_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("little endian") << "scheme/utf16le.ini"
                                   << "UTF-16LE";
    QTest::newRow("big endian") << "scheme/utf16be.ini"
                                << "UTF-16BE";
}

// A UTF-16 file is read as such and stays UTF-16, with its byte order mark, when saved to.
void TestSchemeFile::utf16File()
{
    QFETCH(QString, fixture);
    QFETCH(QString, encoding);
    const QByteArray original = readBytes(fixturePath(fixture));
    QVERIFY(writeBytes(schemePath(), original));
    const QString gruen = QString::fromUtf8("Gr\xC3\xBCn");
    const QString weiss = QString::fromUtf8("Wei\xC3\x9F");

    IniFile file(schemePath());
    QCOMPARE(file.readSections(), QStringList({ gruen, weiss }));
    QCOMPARE(codesOf(file, QString::fromUtf8("GR\xC3\x9CN")),
             QStringList({ "#00FF00", "#000000", "#008000", "#FFFFFF", "#00C000", "#000000" }));

    // The euro sign and the Japanese character both lie outside Latin-1, so in UTF-16 their high
    // bytes are not zero. Code that merely put zero bytes between Latin-1 ones would fail here.
    const QString blau = QString::fromUtf8("Blau \xE2\x82\xAC \xE6\x97\xA5");
    save(file, blau, sixCodes(1));
    const QByteArray written = readBytes(schemePath());
    QVERIFY(written.startsWith(original));
    // The part behind the original has no byte order mark of its own, so the byte order has to be
    // named. Decoding only this part also shows that no second mark was written in front of the
    // new section.
    QStringDecoder decoder(qPrintable(encoding));
    QVERIFY(decoder.isValid());
    QCOMPARE(decoder.decode(written.mid(original.size())),
             u'[' + blau
                 + QStringLiteral("]\r\nH1=#000010\r\nS1=#000011\r\nH2=#000012\r\nS2=#000013\r\n"
                                  "H3=#000014\r\nS3=#000015\r\n"));

    save(file, weiss, sixCodes(2));
    // Erasing the first section touches the text right behind the byte order mark. The mark
    // belongs to the file and not to that section, so it must still be there at the end.
    QVERIFY(!file.eraseSection(gruen));
    QVERIFY(!file.updateFile());
    IniFile reread(schemePath());
    QCOMPARE(reread.readSections(), QStringList({ weiss, blau }));
    QCOMPARE(codesOf(reread, weiss), sixCodes(2));
    QVERIFY(readBytes(schemePath()).startsWith(original.first(2)));
}

// Bytes after a UTF-16 byte order mark that are no valid UTF-16 are not understood: nothing is
// listed and nothing is written into them.
void TestSchemeFile::brokenUtf16FileIsLeftAlone()
{
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. \0001 is the escape \000 followed by the digit 1. After the equals sign and # comes the
    // unit D800, a high surrogate followed by a line feed instead of its low half, which makes the
    // text invalid UTF-16.
    const QByteArray broken("\xFF\xFE[\0A\0]\0\n\0H\0001\0=\0#\0\x00\xD8\n\0", 22);
    QVERIFY(writeBytes(schemePath(), broken));
    IniFile file(schemePath());
    // The file counts as existing although nothing can be listed from it, so an empty list alone
    // does not mean that there is no file.
    QVERIFY(file.fileExists());
    QVERIFY(file.readSections().isEmpty());
    QVERIFY(
        file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), QStringLiteral("#000000")));
    // The refused change was not kept, so there is nothing to write and no error. The bytes below
    // must be the same as before.
    QVERIFY(!file.updateFile());
    QCOMPARE(readBytes(schemePath()), broken);
}

void TestSchemeFile::misreadFileIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString utf32
        = QStringLiteral("sie ist in UTF-32 geschrieben, das das Programm nicht liest");
    const QString nul = QString::fromUtf8("sie enthält Nullzeichen, ist also keine Textdatei, die "
                                          "das Programm liest (etwa UTF-32 oder UTF-16 ohne "
                                          "Byte-Order-Mark)");
    const QString markAtLineStart = QStringLiteral("eine Zeile beginnt mit einer Byte-Order-Mark "
                                                   "(etwa einer doppelten am Anfang der Datei)");
    const QString loneCr = QString::fromUtf8("sie enthält ein Zeilenende aus einem Wagenrücklauf "
                                             "(CR) ohne Zeilenvorschub, das das Programm nicht "
                                             "liest");
    // Each row pairs the bytes with the one reason expected for them. Lengths are passed wherever
    // a literal contains zero bytes, and they have to be adjusted when such a literal changes.
    QTest::newRow("UTF-32LE with its mark")
        << readBytes(fixturePath("scheme/utf32le.ini")) << utf32;
    QTest::newRow("UTF-32BE with its mark")
        << QByteArray("\0\0\xFE\xFF\0\0\0[\0\0\0A\0\0\0]\0\0\0\n", 20) << utf32;
    QTest::newRow("UTF-32LE without a mark")
        << QByteArray("[\0\0\0A\0\0\0]\0\0\0\n\0\0\0", 16) << nul;
    QTest::newRow("UTF-16LE without a mark") << QByteArray("[\0A\0]\0\n\0", 8) << nul;
    // The last unit is U+0000 as a whole character, that is two zero bytes. The zero high bytes of
    // the ordinary characters in UTF-16 do not count as NUL.
    QTest::newRow("NUL in a UTF-16 text") << QByteArray("\xFF\xFE[\0A\0]\0\n\0\0\0", 12) << nul;
    QTest::newRow("lone CR line ends") << readBytes(fixturePath("scheme/lone-cr.ini")) << loneCr;
    // One CR without LF is enough, even if all other line ends are CRLF. Taken as part of the
    // value, it would swallow the header [B] behind it.
    QTest::newRow("one lone CR among CRLF")
        << QByteArray("[A]\r\nH1=#111111\r[B]\r\nH1=#222222\r\n") << loneCr;
    // No LF can follow at the end of the file, so a final CR counts as a lone one as well.
    QTest::newRow("CR at the very end") << QByteArray("[A]\nH1=#111111\r") << loneCr;
    QTest::newRow("doubled UTF-8 mark")
        << readBytes(fixturePath("scheme/doubled-bom.ini")) << markAtLineStart;
    QTest::newRow("mark inside the file (two files joined)")
        << QByteArray("\xEF\xBB\xBF[A]\nH1=#111111\n\xEF\xBB\xBF[B]\nH1=#222222\n")
        << markAtLineStart;
    QTest::newRow("UTF-16 mark doubled")
        << QByteArray("\xFF\xFE\xFF\xFE[\0A\0]\0\n\0", 12) << markAtLineStart;
    // Read as Windows-1252, the UTF-16 mark would hide the first header, and a save of that
    // name would add a second section of it.
    const QString twoMarks = QStringLiteral("sie beginnt mit den Byte-Order-Marks zweier "
                                            "Kodierungen (UTF-8 und UTF-16)");
    QTest::newRow("UTF-8 mark, then a UTF-16 one")
        << QByteArray("\xEF\xBB\xBF\xFF\xFE[A]\nH1=#111111\n[B]\nH1=#222222\n") << twoMarks;
    QTest::newRow("UTF-8 mark, then a big-endian UTF-16 one")
        << QByteArray("\xEF\xBB\xBF\xFE\xFF[A]\nH1=#111111\n") << twoMarks;
    QTest::newRow("UTF-8 mark, then UTF-16 text with its mark")
        << QByteArray("\xEF\xBB\xBF\xFF\xFE[\0A\0]\0\n\0", 13) << twoMarks;
    // The second line feed makes ten bytes, five whole UTF-16 units without a surrogate. The text
    // is thus valid UTF-16, and the check for broken UTF-16 alone would let it through as one
    // strange line.
    QTest::newRow("UTF-16 mark, then a UTF-8 one")
        << QByteArray("\xFF\xFE\xEF\xBB\xBF[A]\n\n") << twoMarks;
}

// A file that the reader would misread lists nothing, says why, and takes no save: written into,
// it would end as two texts in one.
void TestSchemeFile::misreadFileIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(writeBytes(schemePath(), bytes));
    IniFile file(schemePath());
    // The reason is asked for after the listing; an empty list together with a non-empty reason is
    // what tells this file from one without sections.
    QVERIFY(file.readSections().isEmpty());
    QCOMPARE(file.readFailure(), reason);
    QCOMPARE(
        file.readError().message(),
        QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.").arg(schemePath(), reason));
    // The test leaves open whether the change itself or only updateFile reports the problem, so
    // the second call is made just when the first one passed. Either way the error must contain
    // the same reason that reading gives.
    SchemeError error
        = file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), QStringLiteral("#000000"));
    if (!error)
        error = file.updateFile();
    QVERIFY2(error, "a file that is not understood was written into");
    QVERIFY2(error.reason().contains(reason), qPrintable(error.reason()));
    // The same holds for erasing: one of the two calls has to fail. The short-circuit skips
    // updateFile if eraseSection has already refused.
    QVERIFY(file.eraseSection(QStringLiteral("A")) || file.updateFile());
    QCOMPARE(readBytes(schemePath()), bytes);
}

namespace {

// Repeats one header count times, with no keys. Equal names are listed separately, so the number
// of listed sections is the number of headers.
QByteArray sections(int count, const QByteArray &name = "a")
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += '[' + name + "]\n";
    return bytes;
}

// Gives the keys K0 to K(count - 1), all different, so that the limit on keys is reached by
// distinct ones in a single section.
QByteArray sectionOfKeys(int count)
{
    QByteArray bytes("[A]\n");
    for (int i = 0; i < count; ++i)
        bytes += "K" + QByteArray::number(i) + "=#000000\n";
    return bytes;
}

} // namespace

void TestSchemeFile::limitsOfTheReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("reason");
    // The constants come from ProfileDocument, but the numbers in the expected messages are
    // written out. Changing a limit therefore means changing these texts too.
    const int most = ProfileDocument::maximumSections;
    const int longest = ProfileDocument::maximumNameLength;
    QTest::newRow("sections at the limit") << sections(most) << most << QString();
    QTest::newRow("one section more")
        << sections(most + 1) << 0 << QString::fromUtf8("sie enthält mehr als 200.000 Abschnitte");
    // 2000 lines would be past the limit of 1.000 keys if they were counted for a section. Lines
    // ahead of the first header belong to none.
    QTest::newRow("keys before any section do not count")
        << QByteArray("K=1\n").repeated(2000) + sections(1) << 1 << QString();
    QTest::newRow("longest name") << sections(1, QByteArray(longest, 'x')) << 1 << QString();
    // Limits count characters and not bytes: this name takes twice as many bytes as the one in the
    // row before and is still accepted.
    QTest::newRow("longest name, two bytes a character")
        << sections(1, QByteArray("\xC3\xBC").repeated(longest)) << 1 << QString();
    QTest::newRow("name one character longer")
        << sections(1, QByteArray(longest + 1, 'x')) << 0
        << QString::fromUtf8("ein Abschnittsname ist länger als 32.767 Zeichen");
    QTest::newRow("name of 10 MiB")
        << sections(1, QByteArray(10 * 1024 * 1024, 'x')) << 0
        << QString::fromUtf8("ein Abschnittsname ist länger als 32.767 Zeichen");
    const int namesLength = ProfileDocument::maximumNamesLength;
    // At a limit of 4.000.000 characters this makes 200 names of 20,000 characters each. Every
    // name is well below the limit for a single one, so only the sum is tested. The division must
    // leave no remainder, or the next row would not be past the limit.
    QTest::newRow("names at the limit together")
        << sections(namesLength / 20000, QByteArray(20000, 'x')) << namesLength / 20000
        << QString();
    QTest::newRow("names one character longer together")
        << sections(namesLength / 20000, QByteArray(20000, 'x')) + "[y]\n"
        << 0
        << QString::fromUtf8("die Namen der Abschnitte sind zusammen länger als 4.000.000 "
                             "Zeichen");
    // Each of these characters takes four bytes in UTF-8 and two units in UTF-16. 5000 of them
    // count as 10,000, so 400 names reach 4.000.000. Counted as whole characters they would come
    // to only half of that, and the row below would not be refused.
    QTest::newRow("names at the limit, in UTF-16 code units")
        << sections(namesLength / 10000, QByteArray("\xF0\x9F\x98\x80").repeated(5000))
        << namesLength / 10000 << QString();
    QTest::newRow("names past the limit in UTF-16 code units")
        << sections(namesLength / 10000, QByteArray("\xF0\x9F\x98\x80").repeated(5000))
            + "[\xC3\xBC]\n"
        << 0
        << QString::fromUtf8("die Namen der Abschnitte sind zusammen länger als 4.000.000 "
                             "Zeichen");
    const int value = ProfileDocument::maximumValueLength;
    QTest::newRow("longest value") << "[A]\nH1=" + QByteArray(value, '#') + '\n' << 1 << QString();
    QTest::newRow("longest value, three bytes a character")
        << "[A]\nH1=" + QByteArray("\xE2\x82\xAC").repeated(value) + '\n'
        << 1 << QString();
    QTest::newRow("value one character longer")
        << "[A]\nH1=" + QByteArray(value + 1, '#') + '\n'
        << 0 << QString::fromUtf8("ein Schlüssel oder Wert ist länger als 32.767 Zeichen");
    // Keys have the same maximum length as values and share the message with them.
    QTest::newRow("key one character longer")
        << "[A]\n" + QByteArray(value + 1, 'K') + "=#000000\n"
        << 0 << QString::fromUtf8("ein Schlüssel oder Wert ist länger als 32.767 Zeichen");
    QTest::newRow("value of 10 MiB")
        << "[A]\nH1=" + QByteArray(10 * 1024 * 1024, '0') + '\n'
        << 0 << QString::fromUtf8("ein Schlüssel oder Wert ist länger als 32.767 Zeichen");
    QTest::newRow("long values before any section do not count")
        << "K=" + QByteArray(value + 1, 'v') + '\n' + sections(1) << 1 << QString();
    QTest::newRow("keys at the limit")
        << sectionOfKeys(ProfileDocument::maximumKeys) << 1 << QString();
    QTest::newRow("one key more") << sectionOfKeys(ProfileDocument::maximumKeys + 1) << 0
                                  << QString::fromUtf8("ein Abschnitt enthält mehr als 1.000 "
                                                       "Schlüssel");
}

// What the reader accepts opens in bounded time and memory: a file with more sections, a longer
// name or more keys in a section is refused with the reason, one at the limit opens.
void TestSchemeFile::limitsOfTheReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, listed);
    QFETCH(QString, reason);
    QVERIFY(writeBytes(schemePath(), bytes));
    IniFile file(schemePath());
    // At the limit all sections must be listed; past it none are, not even the ones before the
    // place where the limit was crossed.
    QCOMPARE(file.readSections().size(), listed);
    QCOMPARE(file.readFailure(), reason);
    if (!reason.isEmpty()) {
        // The change is refused at once, so the file is compared without any call of updateFile.
        QVERIFY(file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"),
                                 QStringLiteral("#000000")));
        QCOMPARE(readBytes(schemePath()), bytes);
    }
}

// No save makes a file that the program would refuse: a new scheme in a file that holds the most
// sections fails and leaves it as it was; another scheme can still be saved again.
void TestSchemeFile::noSaveBeyondTheSectionLimit()
{
    // The limit minus one headers named a, plus Rot, make a file that is exactly full and can
    // still be read.
    const QByteArray full = sections(ProfileDocument::maximumSections - 1) + "[Rot]\nH1=#FF0000\n";
    QVERIFY(writeBytes(schemePath(), full));
    IniFile file(schemePath());
    QVERIFY(
        !file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), QStringLiteral("#000000")));
    // writeString accepts the change because the file is readable and writable. That the result
    // would have one section too many shows only when it is put together for writing.
    const SchemeError error = file.updateFile();
    QVERIFY2(error, "a save past the section limit was written");
    QCOMPARE(error.message(), writeErrorFor(schemePath()));
    QCOMPARE(error.reason(),
             QString::fromUtf8("Die Datei %1 könnte danach nicht mehr gelesen werden: sie "
                               "enthält mehr als 200.000 Abschnitte.")
                 .arg(schemePath()));
    QCOMPARE(readBytes(schemePath()), full);
    // Saving an existing scheme adds no header and is still possible. It also shows that the
    // failed new section was dropped; if it were still pending, this save would go past the limit
    // again.
    save(file, QStringLiteral("rot"), sixCodes(3));
    QCOMPARE(codesOf(file, QStringLiteral("Rot")), sixCodes(3));
    QCOMPARE(file.readSections().size(), ProfileDocument::maximumSections);
}

void TestSchemeFile::readsSeeOtherWriters()
{
    IniFile dialog(schemePath());
    // The first read comes before the other object writes, so an answer remembered from it would
    // be wrong in the checks that follow.
    QVERIFY(dialog.readSections().isEmpty());

    IniFile other(schemePath());
    save(other, QStringLiteral("Fremd"), sixCodes(1));
    QCOMPARE(dialog.readSections(), QStringList { "Fremd" });
    QVERIFY(dialog.sectionExists(QStringLiteral("Fremd")));

    // The two sets of codes are equally long, so the file keeps its size between these saves. A
    // reader that looked only at the size would go on showing the old values.
    save(other, QStringLiteral("Fremd"), sixCodes(2));
    QCOMPARE(codesOf(dialog, QStringLiteral("Fremd")), sixCodes(2));
    QVERIFY(!other.eraseSection(QStringLiteral("Fremd")));
    QVERIFY(!other.updateFile());
    QVERIFY(dialog.readSections().isEmpty());
}

void TestSchemeFile::pendingChangesMergeWithOtherWriters()
{
    IniFile dialog(schemePath());
    IniFile other(schemePath());
    save(other, QStringLiteral("Alt"), sixCodes(1));
    QCOMPARE(dialog.readSections(), QStringList { "Alt" });

    for (int k = 0; k < 6; ++k)
        QVERIFY(!dialog.writeString(QStringLiteral("Mein"), keys.at(k), sixCodes(2).at(k)));
    // Both kinds of change are now pending against a file that is about to change underneath them.
    QVERIFY(!dialog.eraseSection(QStringLiteral("Alt")));
    // Another process saves in between.
    save(other, QStringLiteral("Fremd"), sixCodes(3));
    // The pending changes are applied to the file as it is now and not as it was when they were
    // made. Fremd is already in it, so Mein is appended after it, and Alt stays erased.
    QCOMPARE(dialog.readSections(), QStringList({ "Fremd", "Mein" }));
    QVERIFY(!dialog.updateFile());

    IniFile reread(schemePath());
    // Had updateFile written out its own older picture of the file, Fremd would be missing here.
    QCOMPARE(reread.readSections(), QStringList({ "Fremd", "Mein" }));
    QCOMPARE(codesOf(reread, QStringLiteral("Fremd")), sixCodes(3));
    QCOMPARE(codesOf(reread, QStringLiteral("Mein")), sixCodes(2));
}

void TestSchemeFile::symbolicLinkStaysALink()
{
    const QString real = m_dir->filePath(QStringLiteral("real.ini"));
    QVERIFY(writeBytes(real, "[Alt]\nH1=#000001\n"));
    // The link has the scheme's name and points to the real file. Renaming a new file onto that
    // name would replace the link and leave real.ini as it was.
    QVERIFY(QFile::link(real, schemePath()));

    IniFile file(schemePath());
    save(file, QStringLiteral("Neu"), sixCodes(1));

    QVERIFY(QFileInfo(schemePath()).isSymLink());
    QCOMPARE(IniFile(real).readSections(), QStringList({ "Alt", "Neu" }));
}

void TestSchemeFile::permissionsAreKept()
{
    QVERIFY(writeBytes(schemePath(), "[Alt]\nH1=#000001\n"));
    // 0640 is neither the 0600 of a typical temporary file nor the 0644 common for new files, so a
    // mode that was not carried over to the saved file shows up.
    QCOMPARE(::chmod(QFile::encodeName(schemePath()).constData(), 0640), 0);

    IniFile file(schemePath());
    save(file, QStringLiteral("Neu"), sixCodes(1));

    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(schemePath()).constData(), &info), 0);
    // st_mode also holds the file type; the mask leaves only the permission bits and the set-id
    // and sticky bits.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void TestSchemeFile::pathIsADirectory_data()
{
    QTest::addColumn<bool>("erase");
    QTest::newRow("write") << false;
    QTest::newRow("erase") << true;
}

void TestSchemeFile::pathIsADirectory()
{
    QFETCH(bool, erase);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sub/schema.ini")));
    // A relative path: the message names the full one.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // The current directory belongs to the whole process. The guard sets it back on every way out
    // of the function, so later tests do not start in a directory that is about to be deleted.
    const auto restore = qScopeGuard([&cwd] { QDir::setCurrent(cwd); });

    IniFile file(QStringLiteral("sub/schema.ini"));
    // A directory of that name does not count as an existing scheme file, yet it makes every
    // change fail at the first call and must not be removed to make room.
    QVERIFY(!file.fileExists());
    QVERIFY(file.readSections().isEmpty());
    const SchemeError error = erase
        ? file.eraseSection(QStringLiteral("Test"))
        : file.writeString(QStringLiteral("Test"), QStringLiteral("H1"), QStringLiteral("#000000"));
    QVERIFY(error);
    QCOMPARE(error.message(),
             QStringLiteral("Unable to write to ") + m_dir->path()
                 + QStringLiteral("/sub/schema.ini"));
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("sub/schema.ini"))).isDir());
}

void TestSchemeFile::failedFlush_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("disk full while writing") << true;
    QTest::newRow("file replaced by a directory") << false;
}

// Writability passes when the change is made, the write itself fails: updateFile reports it, the
// file stays as it was, and the change is dropped: nothing tries it again.
void TestSchemeFile::failedFlush()
{
    QFETCH(bool, diskFull);
    const QByteArray original("[Alt]\nH1=#000001\n");
    QVERIFY(writeBytes(schemePath(), original));

    IniFile file(schemePath());
    // Far more than the file size limit set below, and as long as a value may be.
    const QString longValue(ProfileDocument::maximumValueLength, u'x');
    // The change must be accepted here while the file is still writable; the obstacle is set up
    // only afterwards.
    QVERIFY(!file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), longValue));

    rlimit oldLimit {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead, much as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const QString moved = schemePath() + QStringLiteral(".moved");
    if (diskFull) {
        // Only the soft limit is lowered. The hard limit keeps its value, because a process
        // without privileges could not raise it again afterwards. 4096 bytes are far too few for
        // the value of 32.767 characters.
        const rlimit small { 4096, oldLimit.rlim_max };
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    } else {
        // The real file is moved aside, so that its content can be compared later, and a directory
        // with something in it takes its place.
        QVERIFY(QFile::rename(schemePath(), moved));
        QVERIFY(QDir().mkpath(schemePath() + QStringLiteral("/inside")));
    }
    // Limit and signal handler hold for the whole process and would otherwise affect the tests
    // that follow.
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    });

    const SchemeError error = file.updateFile();
    QVERIFY(error);
    QCOMPARE(error.message(), writeErrorFor(schemePath()));

    if (diskFull) {
        QCOMPARE(readBytes(schemePath()), original);
        // The destructor of an object with changes that cannot be written stays quiet.
        {
            // The limit is still in force, so the destructor at the end of this block tries to
            // write and fails. It cannot return an error, and the file must be unchanged.
            IniFile doomed(schemePath());
            QVERIFY(!doomed.writeString(QStringLiteral("Auch"), QStringLiteral("H1"), longValue));
        }
        QCOMPARE(readBytes(schemePath()), original);
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    } else {
        // The obstacle has to go before the checks below, which need the original file back at its
        // place and a write that can succeed.
        QVERIFY(QDir(schemePath()).removeRecursively());
        QVERIFY(QFile::rename(moved, schemePath()));
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
             QStringList());

    // The object no longer shows Neu, and updateFile finds nothing to do although a write would
    // now succeed.
    QCOMPARE(file.readSections(), QStringList { "Alt" });
    QVERIFY(!file.updateFile());
    QCOMPARE(readBytes(schemePath()), original);

    // The same change made anew goes through, so the failure has not left the object unusable.
    QVERIFY(!file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), longValue));
    QVERIFY(!file.updateFile());
    IniFile reread(schemePath());
    QCOMPARE(reread.readSections(), QStringList({ "Alt", "Neu" }));
    QCOMPARE(IniFile::valueOf(reread.readSection(QStringLiteral("Neu")), QStringLiteral("H1")),
             longValue);
}

void TestSchemeFile::unwritable_data()
{
    QTest::addColumn<bool>("readOnlyDirectory");
    QTest::addColumn<QStringList>("change");
    // The first entry is the command of the helper and the rest are its arguments. The path is
    // missing because the temporary directory exists only once the test runs.
    const QStringList write = { "write", "Neu", "H1", "#000000" };
    const QStringList erase = { "erase", "Alt" };
    QTest::newRow("read-only file, write") << false << write;
    QTest::newRow("read-only file, erase") << false << erase;
    QTest::newRow("read-only directory, write") << true << write;
    QTest::newRow("read-only directory, erase") << true << erase;
}

// Permission bits do not stop root, so as root the change runs in a helper process as nobody.
void TestSchemeFile::unwritable()
{
    QFETCH(bool, readOnlyDirectory);
    QFETCH(QStringList, change);

    QString program
        = QCoreApplication::applicationDirPath() + QStringLiteral("/helper_schemewriter");
    QStringList arguments = change;
    // The path goes between the command and the other arguments, for example write, path, Neu, H1,
    // #000000.
    arguments.insert(1, schemePath());
    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    if (root) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            // QSKIP with a single argument trips clang's -Wgnu-zero-variadic-macro-arguments.
            QTest::qSkip("running as root without setpriv: cannot drop privileges for this test",
                         __FILE__, __LINE__);
            return;
        }
        // setpriv becomes the program, and the helper with its arguments follows the options. The
        // user id in these options must stay the same as the value of nobody, which is used for
        // the ownership below.
        arguments = QStringList { "--reuid=65534", "--regid=65534", "--clear-groups", program }
            + arguments;
        program = setpriv;
    }

    const QByteArray original("[Alt]\nH1=#000001\n");
    QVERIFY(writeBytes(schemePath(), original));
    const QByteArray dir = QFile::encodeName(m_dir->path());
    const QByteArray file = QFile::encodeName(schemePath());
    if (root) {
        // The temporary directory can be entered only by its owner, here root. Without the change
        // of owner the helper would not even reach the file, and the test would not be about the
        // bits set below.
        QCOMPARE(::chown(dir.constData(), nobody, nobody), 0);
        QCOMPARE(::chown(file.constData(), nobody, nobody), 0);
    }
    // Just one of the two is locked in each row. With a directory of mode 0555 the file itself is
    // writable, so the refusal must come from the save needing to create something beside it.
    QCOMPARE(::chmod(file.constData(), readOnlyDirectory ? 0644 : 0444), 0);
    QCOMPARE(::chmod(dir.constData(), readOnlyDirectory ? 0555 : 0755), 0);
    // The contents of a directory can be deleted only if it is writable, so without this the
    // temporary directory would be left behind.
    const auto restore = qScopeGuard([dir] { ::chmod(dir.constData(), 0700); });

    QProcess helper;
    helper.start(program, arguments);
    QVERIFY2(helper.waitForFinished(60000), qPrintable(helper.errorString()));
    const QStringList output
        = QString::fromUtf8(helper.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The first line is the message, the second the reason. The prefix is expected for the erase
    // rows as well.
    QCOMPARE(output.value(0), QStringLiteral("writeString: ") + writeErrorFor(schemePath()));
    QCOMPARE(output.value(1),
             readOnlyDirectory
                 ? QStringLiteral("Im Ordner %1 darf nichts angelegt werden: keine Berechtigung.")
                       .arg(m_dir->path())
                 : QStringLiteral("Die Datei %1 darf nicht geschrieben werden: keine "
                                  "Berechtigung.")
                       .arg(schemePath()));
    // Exit code 2 goes with a change that was refused at once; heldLockIsReported expects 3 where
    // updateFile failed.
    QCOMPARE(helper.exitCode(), 2);
    QCOMPARE(readBytes(schemePath()), original);
    // A save that gets as far as locking leaves schema.ini.lock behind. Its absence, even where
    // the directory is writable, means that the refusal came first.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList { "schema.ini" });
}

void TestSchemeFile::onlyRegularFilesAreUsed_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("listed");
    // The expected lines are those of the list command: first that the file exists, then its
    // sections. Only the row with the pipe as lock file has a readable scheme, so only that one
    // lists Alt.
    QTest::newRow("named pipe") << "fifo" << QStringList { "exists" };
    QTest::newRow("link to a named pipe") << "link to fifo" << QStringList { "exists" };
    QTest::newRow("link to a device") << "link to /dev/zero" << QStringList { "exists" };
    QTest::newRow("named pipe as lock file") << "fifo lock" << QStringList { "exists", "Alt" };
    QTest::newRow("file above the size limit") << "too large" << QStringList { "exists" };
}

// Nothing but a regular file is read or written, and nothing blocks on the way: a named pipe or a
// device counts as a file that cannot be read or written, and so does a file too large to hold.
void TestSchemeFile::onlyRegularFilesAreUsed()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, listed);

    const QByteArray path = QFile::encodeName(schemePath());
    const QByteArray pipe = QFile::encodeName(m_dir->filePath(QStringLiteral("pipe")));
    // The path whose type is compared at the end. For the links it is the target, since fileType
    // does not follow links.
    QString special = schemePath();
    mode_t type = S_IFIFO;
    if (setup == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else if (setup == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(pipe.constData(), 0644), 0);
        QCOMPARE(::symlink(pipe.constData(), path.constData()), 0);
        special = QFile::decodeName(pipe);
    } else if (setup == QLatin1String("link to /dev/zero")) {
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        special = QStringLiteral("/dev/zero");
        type = S_IFCHR;
    } else if (setup == QLatin1String("fifo lock")) {
        QVERIFY(writeBytes(schemePath(), "[Alt]\nH1=#000001\n"));
        special = schemePath() + QStringLiteral(".lock");
        QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0644), 0);
    } else {
        QVERIFY(writeBytes(schemePath(), "[Alt]\nH1=#000001\n"));
        const int fd = ::open(path.constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        // Growing the file with ftruncate sets the size without writing the data. 256 MiB plus one
        // byte is the smallest size past the limit.
        QCOMPARE(::ftruncate(fd, off_t(256) * 1024 * 1024 + 1), 0);
        ::close(fd);
        type = S_IFREG;
    }

    // Opening a pipe without a partner can block for ever, and reading /dev/zero never ends. The
    // helper is killed after its time limit, which turns both into a failed check.
    const HelperRun list = runHelper({ "list", schemePath() });
    QVERIFY2(list.finished, "listing hangs");
    QCOMPARE(list.output, listed);

    for (const QStringList &change :
         { QStringList { "write", schemePath(), "Neu", "H1", "#000000" },
           QStringList { "erase", schemePath(), "Alt" } }) {
        const HelperRun run = runHelper(change);
        QVERIFY2(run.finished, qPrintable(change.first() + QStringLiteral(" hangs")));
        QCOMPARE(run.output.size(), 2);
        // Cuts off the name of the call in front of the message, as it may be writeString,
        // eraseSection or updateFile depending on where the setup is noticed. For the same reason
        // both exit codes are accepted below.
        QCOMPARE(run.output.first().section(QStringLiteral(": "), 1), writeErrorFor(schemePath()));
        QVERIFY(run.exitCode == 2 || run.exitCode == 3);
    }
    // The special file must still be what it was: a save that put a regular file in place of the
    // pipe or device would change the type.
    QCOMPARE(fileType(special), type);
    if (setup == QLatin1String("too large"))
        QCOMPARE(QFileInfo(schemePath()).size(), qint64(256) * 1024 * 1024 + 1);
    if (setup == QLatin1String("fifo lock"))
        QCOMPARE(readBytes(schemePath()), QByteArray("[Alt]\nH1=#000001\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"),
             QStringList());
}

// A lock held elsewhere fails the write after a short wait; the message names the scheme file,
// the reason (also on standard error) the lock file.
void TestSchemeFile::heldLockIsReported()
{
    QVERIFY(writeBytes(schemePath(), "[Alt]\nH1=#000001\n"));
    // The lock is held by this process and wanted by the helper, so two processes compete as two
    // running programs would. It stays held until the function returns.
    HeldSchemeLock lock(schemePath());
    QVERIFY(lock.isHeld());

    const HelperRun run = runHelper({ "erase", schemePath(), "Alt" });
    // The helper gives up after about two seconds, far below the time limit of runHelper, so an
    // unfinished run means that it waits without end.
    QVERIFY(run.finished);
    const QString reason = QStringLiteral("Ein anderes Programm hält die Sperrdatei %1.lock seit "
                                          "mehr als 2 Sekunden.")
                               .arg(schemePath());
    // The prefix shows that eraseSection went through and that the lock is needed only in
    // updateFile, hence exit code 3.
    QCOMPARE(run.output, QStringList({ "updateFile: " + writeErrorFor(schemePath()), reason }));
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
    QCOMPARE(readBytes(schemePath()), QByteArray("[Alt]\nH1=#000001\n"));
}

void TestSchemeFile::readFailureIsSaid_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("readable") << "plain" << QString();
    // A missing file has no reason and counts as readable, since it is simply an empty list of
    // schemes that the first save will create.
    QTest::newRow("missing") << "missing" << QString();
    QTest::newRow("too large") << "too large" << QString::fromUtf8("sie ist größer als 256 MiB");
    QTest::newRow("broken UTF-16")
        << "broken UTF-16"
        << QString::fromUtf8("sie beginnt wie eine UTF-16-Datei, enthält danach aber kein "
                             "gültiges UTF-16");
    QTest::newRow("named pipe") << "fifo" << QString::fromUtf8("sie ist keine gewöhnliche Datei");
    QTest::newRow("no permission") << "mode 000" << QStringLiteral("keine Berechtigung");
}

// Why a file cannot be read, in German, from a process of its own; as root, the one without
// permission runs as nobody.
void TestSchemeFile::readFailureIsSaid()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    const QByteArray path = QFile::encodeName(schemePath());
    if (setup == QLatin1String("fifo")) {
        // The pipe has to be created in place of the file, so no scheme is written in this case.
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else if (setup != QLatin1String("missing")) {
        // The eight bytes are a big-endian mark, an opening bracket, the unit DC00 and a closing
        // bracket. DC00 is a low surrogate without its high half, which no valid UTF-16 text
        // contains.
        QVERIFY(writeBytes(schemePath(),
                           setup == QLatin1String("broken UTF-16")
                               ? QByteArray("\xFE\xFF\0[\xDC\x00\0]", 8)
                               : QByteArray("[Alt]\nH1=#000001\n")));
    }
    if (setup == QLatin1String("too large"))
        QCOMPARE(::truncate(path.constData(), off_t(256) * 1024 * 1024 + 1), 0);

    QString program
        = QCoreApplication::applicationDirPath() + QStringLiteral("/helper_schemewriter");
    QStringList arguments { "why", schemePath() };
    if (setup == QLatin1String("mode 000")) {
        QCOMPARE(::chmod(path.constData(), 0), 0);
        if (::geteuid() == 0) {
            // The directory must be open for nobody, or the search in it would fail before the
            // mode of the file itself is tested.
            QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
            arguments = QStringList { "--reuid=65534", "--regid=65534", "--clear-groups", program }
                + arguments;
            program = QStringLiteral("setpriv");
        }
    }
    QProcess helper;
    helper.start(program, arguments);
    QVERIFY(helper.waitForFinished(30000));
    const QString said = QString::fromUtf8(helper.readAllStandardOutput()).trimmed();
    QCOMPARE(said,
             reason.isEmpty() ? QStringLiteral("readable")
                              : QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.")
                                    .arg(schemePath(), reason));
    IniFile file(schemePath());
    // The same reason is expected without the helper. The case without permission is left out
    // because this process may be root, whom the mode does not stop.
    if (setup != QLatin1String("mode 000"))
        QCOMPARE(file.readFailure(), reason);
}

void TestSchemeFile::noSaveBeyondTheSizeLimit_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("factor"); // bytes per character of the file
    QTest::newRow("UTF-8") << "scheme/crlf-hand-edited.ini" << 1;
    QTest::newRow("UTF-16") << "scheme/utf16le.ini" << 2;
}

// A save never makes a file that the program would refuse to read: one past the limit fails and
// leaves the file as it was; one that reaches the limit exactly is written and read back.
void TestSchemeFile::noSaveBeyondTheSizeLimit()
{
    QFETCH(QString, fixture);
    QFETCH(int, factor);
    const QByteArray original = readBytes(fixturePath(fixture));
    QVERIFY(writeBytes(schemePath(), original));
    const QString line = QStringLiteral("[Neu]\r\nH1=");
    const QString value(50, u'x');
    // The size after the save, to the byte. The new text is 10 characters for header, line end and
    // H1=, 50 for the value and 2 for the last CRLF, together 62: 62 bytes more in UTF-8 and 124
    // in UTF-16. This relies on the added text being ASCII.
    const qint64 grown = original.size() + factor * (line.size() + value.size() + 2);

    {
        // The second argument sets the size limit, here one byte less than the save needs. The
        // fixture itself is below it, so reading works and only the save fails.
        IniFile file(schemePath(), grown - 1);
        QCOMPARE(file.readSections().size(), 2);
        QVERIFY(!file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), value));
        const SchemeError error = file.updateFile();
        QVERIFY2(error, "a save past the size limit was written");
        QCOMPARE(error.message(), writeErrorFor(schemePath()));
        QCOMPARE(error.reason(),
                 QString::fromUtf8("Die Datei %1 würde größer als %2 Bytes und könnte dann "
                                   "nicht mehr gelesen werden.")
                     .arg(schemePath())
                     .arg(grown - 1));
        QCOMPARE(readBytes(schemePath()), original);
        // Both old sections are listed and Neu is not, so the failed change is gone from the
        // object too.
        QCOMPARE(file.readSections().size(), 2);
    }
    // With one byte more the same save fits exactly. The limit is inclusive for writing and for
    // reading, and the readers below use it again.
    IniFile file(schemePath(), grown);
    QVERIFY(!file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), value));
    QVERIFY(!file.updateFile());
    QCOMPARE(QFileInfo(schemePath()).size(), grown);
    QCOMPARE(IniFile(schemePath(), grown).readFailure(), QString());
    QCOMPARE(IniFile::valueOf(IniFile(schemePath(), grown).readSection(QStringLiteral("Neu")),
                              QStringLiteral("H1")),
             value);
}

void TestSchemeFile::failedUpdateIsNotCarriedOutLater_data()
{
    QTest::addColumn<bool>("erase");
    QTest::newRow("erase") << true;
    QTest::newRow("save") << false;
}

// A change whose write failed is dropped: the object reads what is on the disk, and neither the
// next write nor the destructor carries it out after all.
void TestSchemeFile::failedUpdateIsNotCarriedOutLater()
{
    QFETCH(bool, erase);
    const QByteArray original("[Alt]\nH1=#000001\n");
    QVERIFY(writeBytes(schemePath(), original));
    {
        // The block makes sure that the destructor has run before the file is read at the end,
        // since it too could carry out a change that was kept by mistake.
        IniFile file(schemePath());
        QCOMPARE(file.readSections(), QStringList { "Alt" });
        // Held through a pointer so that it can be released in the middle of the test, while the
        // IniFile lives on.
        auto lock = std::make_unique<HeldSchemeLock>(schemePath());
        QVERIFY(lock->isHeld());
        if (erase) {
            QVERIFY(!file.eraseSection(QStringLiteral("Alt")));
        } else {
            for (int k = 0; k < 6; ++k)
                QVERIFY(!file.writeString(QStringLiteral("Neu"), keys.at(k), sixCodes(1).at(k)));
        }
        // The changes above were accepted despite the lock; this is the call that needs it and
        // gives up.
        QVERIFY(file.updateFile());
        lock.reset();

        QCOMPARE(readBytes(schemePath()), original);
        QCOMPARE(file.readSections(), QStringList { "Alt" });
        QVERIFY(!file.sectionExists(QStringLiteral("Neu")));

        // A successful write would take a leftover change along with it. Alt must still be there
        // afterwards in the erase row, and Neu must be missing in the save row.
        save(file, QStringLiteral("Danach"), sixCodes(2));
        QCOMPARE(IniFile(schemePath()).readSections(), QStringList({ "Alt", "Danach" }));
        QCOMPARE(file.readSections(), QStringList({ "Alt", "Danach" }));
    }
    IniFile reread(schemePath());
    QCOMPARE(reread.readSections(), QStringList({ "Alt", "Danach" }));
    QCOMPARE(codesOf(reread, QStringLiteral("Alt")).first(), QStringLiteral("#000001"));
}

// A write that fails part-way through a save drops the values written before it too, so no half
// scheme reaches the file later.
void TestSchemeFile::failedWriteDropsTheUnfinishedSave()
{
    const QByteArray original("[Alt]\nH1=#000001\n");
    QVERIFY(writeBytes(schemePath(), original));
    const QString moved = schemePath() + QStringLiteral(".moved");
    {
        IniFile file(schemePath());
        QVERIFY(!file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"),
                                  QStringLiteral("#000002")));
        // With a directory in place of the file the next writeString is refused. The first value
        // is pending at that moment, as in a save that breaks off after one of its six keys.
        QVERIFY(QFile::rename(schemePath(), moved));
        QVERIFY(QDir().mkdir(schemePath()));
        QVERIFY(file.writeString(QStringLiteral("Neu"), QStringLiteral("S1"),
                                 QStringLiteral("#000003")));
        // The original goes back before the object is destroyed. The destructor could then write
        // without hindrance, so a pending H1 would show up in the final comparison.
        QVERIFY(QDir().rmdir(schemePath()));
        QVERIFY(QFile::rename(moved, schemePath()));
        QCOMPARE(file.readSections(), QStringList { "Alt" });
    }
    QCOMPARE(readBytes(schemePath()), original);
}

// Starts the tests with a QCoreApplication, so no display is needed, and applicationDirPath can
// find the helper beside the test program. The moc file is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchemeFile)

#include "tst_schemefile.moc"
