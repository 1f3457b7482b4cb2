/*
 * Exercises SchemeStore on files in a fresh temporary folder: listing, loading, previewing,
 * saving, deleting, checking names and the optional dark page. Tests write exact bytes, call the
 * store and compare its answer and often, through fileBytes(), what the file then holds. Errors
 * are values: a SchemeError converts to true when something went wrong, so
 * QVERIFY(!store.save(...)) means that saving worked. Several tests change the file after a store
 * has read it, since the store must answer from what the file holds now. handWritten is shared, so
 * changing its bytes affects the tests for loading, previewing, deleting and stale reads.
 */
#include "colour/htmlcolour.h"
#include "fixtures.h"
#include "model/colourscheme.h"
#include "scheme/inifile.h"
#include "scheme/schemestore.h"
#include "scheme/storedcode.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SchemeError::Kind)

// SchemeStore: the saved schemes of one file as the scheme dialog sees them, and every failure
// as a returned value.
class TestSchemeStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() by its name before each test and each row of a table, so no row sees
    // the file of another.
    void init();

    void load_data();
    void load();
    void preview_data();
    void preview();
    void saveThenLoad_data();
    void saveThenLoad();
    void remove();
    void removingAVanishedSchemeIsSaid_data();
    void removingAVanishedSchemeIsSaid();
    void staleReadIsNotUsed_data();
    void staleReadIsNotUsed();
    void namesInMessagesStayOnOneLine_data();
    void namesInMessagesStayOnOneLine();
    void namesDifferingInCaseListOnce();
    void loadAllGivesWhatEachLoadGives();
    void failedSaveIsAValue();
    void nameProblem_data();
    void nameProblem();
    void darkPageRoundTripsByteForByte();
    void darkPageIsReadAfterTheSixKeys();
    void savingWithoutADarkPageDropsIt();
    void damagedDarkPageIsNamed_data();
    void damagedDarkPageIsNamed();

private:
    // The store gets the folder alone and adds the same file name itself, which
    // failedSaveIsAValue() compares.
    QString schemePath() const { return m_dir->filePath(QStringLiteral("schema.ini")); }
    void writeFile(const QByteArray &bytes) const;
    QByteArray fileBytes() const;

    // Owns the folder of the current row; replacing or destroying the object deletes the folder
    // with its content.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

QStringList codesOf(const ColourScheme::Colours &colours)
{
    QStringList codes;
    for (const auto &colour : colours)
        codes << HtmlColour::fromColour(colour);
    return codes;
}

// Needs at least six codes, and each of the six must be a colour: at() and value() have no
// fallback for a wrong one.
ColourScheme::Colours coloursOf(const QStringList &codes)
{
    ColourScheme::Colours colours {};
    for (int part = 0; part < ColourScheme::partCount; ++part)
        colours[size_t(part)] = StoredCode::toColour(codes.at(part)).colour.value();
    return colours;
}

// Eins is complete. Roh has codes in loose notations and keys in mixed case. Halb has an empty H2
// and no S3, Wort has two text codes that are no colours but good backgrounds, and Leer has no
// keys. remove() compares the first and last bytes of this text, so the comments, the order and
// the line ends count as well.
const QByteArray handWritten = "; von Hand\n[Eins]\nH1=#112233\nS1=#445566\nH2=#778899\n"
                               "S2=#AABBCC\nH3=#DDEEFF\nS3=#001122\n"
                               "[Roh]\nh1 = 0a0b0c\nS1='#0D0E0F'\nH2=\"#102030\"\nS2=#405060\n"
                               "H3=##708090\ns3=#A0B0C0ff\n"
                               "[Halb]\nH1=#112233\nS1=#445566\nH2=\nS2=#000000\nH3=#000000\n"
                               "[Wort]\nH1=#112233\nS1=xyz\nH2=#778899\nS2=-\nH3=#778899\n"
                               "S3=#000000\n"
                               "[Leer]\n; nichts\n";

} // namespace

void TestSchemeStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSchemeStore::writeFile(const QByteArray &bytes) const
{
    QFile file(schemePath());
    // These checks return from this helper alone: the test is marked as failed, but its caller
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestSchemeStore::fileBytes() const
{
    QFile file(schemePath());
    // Tells a missing file from an empty one, so that comparing before and after also notices a
    // file created or deleted.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void TestSchemeStore::load_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<SchemeError::Kind>("kind");
    QTest::addColumn<QString>("error");

    const QStringList none;
    QTest::newRow("good scheme") << "Eins" << QStringList { "#112233", "#445566", "#778899",
                                                            "#AABBCC", "#DDEEFF", "#001122" }
                                 << SchemeError::Kind::None << QString();
    QTest::newRow("name in other case")
        << "EINS"
        << QStringList { "#112233", "#445566", "#778899", "#AABBCC", "#DDEEFF", "#001122" }
        << SchemeError::Kind::None << QString();
    // The codes are brought into one form: a missing # is added, a doubled one reduced, quotes go,
    // digits become upper case, and of A0B0C0ff the first six digits count. The keys h1 and s3
    // show that key names ignore case.
    QTest::newRow("hand-written codes")
        << "Roh" << QStringList { "#0A0B0C", "#0D0E0F", "#102030", "#405060", "#708090", "#A0B0C0" }
        << SchemeError::Kind::None << QString();
    // The first key in part order whose code is no colour is named.
    QTest::newRow("empty code") << "Halb" << none << SchemeError::Kind::InvalidValue
                                << QString::fromUtf8("Das Schema „Halb“ hat keinen gültigen Wert "
                                                     "für H2");
    QTest::newRow("code of letters") << "Wort" << none << SchemeError::Kind::InvalidValue
                                     << QString::fromUtf8("Das Schema „Wort“ hat keinen gültigen "
                                                          "Wert für S1");
    QTest::newRow("scheme without codes")
        << "Leer" << none << SchemeError::Kind::InvalidValue
        << QString::fromUtf8("Das Schema „Leer“ hat keinen gültigen Wert für H1");
    // Deleted by another program since it was listed.
    QTest::newRow("vanished scheme") << "Keins" << none << SchemeError::Kind::Vanished
                                     << QString::fromUtf8("Das Schema „Keins“ gibt es nicht mehr.");
}

void TestSchemeStore::load()
{
    QFETCH(QString, name);
    QFETCH(QStringList, codes);
    QFETCH(SchemeError::Kind, kind);
    QFETCH(QString, error);
    writeFile(handWritten);
    SchemeStore store(m_dir->path());
    // Broken schemes are listed as well, in file order; their errors come up on loading.
    QCOMPARE(store.names(), QStringList({ "Eins", "Roh", "Halb", "Wort", "Leer" }));

    const SchemeStore::Loaded loaded = store.load(name);
    QCOMPARE(loaded.isValid(), error.isEmpty());
    QCOMPARE(bool(loaded.error()), !error.isEmpty());
    QCOMPARE(loaded.error().kind(), kind);
    QCOMPARE(loaded.error().message(), error);
    QVERIFY(loaded.error().reason().isEmpty());
    // A failed result holds no colours, so value() must not be asked for below.
    if (!error.isEmpty())
        return;
    QCOMPARE(codesOf(loaded.value()), codes);
}

void TestSchemeStore::preview_data()
{
    QTest::addColumn<QString>("name");
    // Per area shown: background code and text code.
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<SchemeError::Kind>("kind");
    QTest::addColumn<QString>("error");

    QTest::newRow("whole scheme") << "Eins" << QStringList { "#112233", "#445566", "#778899",
                                                             "#AABBCC", "#DDEEFF", "#001122" }
                                  << SchemeError::Kind::None << QString();
    // The text codes that are no colour are left out, the backgrounds are all shown.
    QTest::newRow("text that is no colour")
        << "Wort" << QStringList { "#112233", "", "#778899", "", "#778899", "#000000" }
        << SchemeError::Kind::None << QString();
    // The middle background is no colour: the preview stops there.
    QTest::newRow("background that is no colour")
        << "Halb" << QStringList { "#112233", "#445566" } << SchemeError::Kind::InvalidValue
        << QString::fromUtf8("Das Schema „Halb“ hat keinen gültigen Wert für H2");
    QTest::newRow("scheme without codes")
        << "Leer" << QStringList() << SchemeError::Kind::InvalidValue
        << QString::fromUtf8("Das Schema „Leer“ hat keinen gültigen Wert für H1");
    QTest::newRow("vanished scheme") << "Keins" << QStringList() << SchemeError::Kind::Vanished
                                     << QString::fromUtf8("Das Schema „Keins“ gibt es nicht mehr.");
}

void TestSchemeStore::preview()
{
    QFETCH(QString, name);
    QFETCH(QStringList, areas);
    QFETCH(SchemeError::Kind, kind);
    QFETCH(QString, error);
    writeFile(handWritten);
    SchemeStore store(m_dir->path());

    const SchemeStore::Preview preview = store.preview(name);
    QStringList shown;
    for (const SchemeStore::PreviewArea &area : preview.areas) {
        QCOMPARE(HtmlColour::fromColour(area.background), area.backgroundCode);
        // Flattened to background, text, background, text and so on, to match the areas column. A
        // text that is no colour gives an empty string, so the pairs stay aligned.
        shown << area.backgroundCode << area.textCode;
    }
    QCOMPARE(shown, areas);
    // Areas and error do not exclude each other: Halb yields one area and the error for H2.
    QCOMPARE(bool(preview.error), !error.isEmpty());
    QCOMPARE(preview.error.kind(), kind);
    QCOMPARE(preview.error.message(), error);
}

void TestSchemeStore::saveThenLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("codes");

    QTest::newRow("start colours") << "Blau" << codesOf(ColourScheme::startColours());
    QTest::newRow("mixed") << "Größe ÄÖÜ" << QStringList { "#000000", "#FFFFFF", "#12ABEF",
                                                           "#0A0B0C", "#FEDCBA", "#010203" };
    // The blanks and the bracket are part of the name: the section line has both, and the name
    // must come back unchanged.
    QTest::newRow("blanks and brackets")
        << "  a]b  "
        << QStringList { "#101010", "#202020", "#303030", "#404040", "#505050", "#606060" };
}

void TestSchemeStore::saveThenLoad()
{
    QFETCH(QString, name);
    QFETCH(QStringList, codes);
    {
        // Its own block, so that the second store below knows the schemes from the file alone.
        SchemeStore store(m_dir->path());
        QVERIFY(!store.fileExists());
        QVERIFY(!store.exists(name));
        QVERIFY(!store.save(QStringLiteral("Davor"), ColourScheme::startColours()));
        QVERIFY(!store.save(name, coloursOf(codes)));
        QVERIFY(store.exists(name));
    }
    // The codes as the file has always held them, after the scheme before.
    QByteArray section = "[" + name.toUtf8() + "]\n";
    // mid() cuts the two-letter key out of the list: part 2 starts at 4 and gives H2.
    for (int part = 0; part < ColourScheme::partCount; ++part)
        section
            += QByteArray("H1S1H2S2H3S3").mid(2 * part, 2) + '=' + codes.at(part).toLatin1() + '\n';
    QVERIFY(fileBytes().startsWith("[Davor]\nH1=#DDDDDD\nS1=#000000\nH2=#999999\n"));
    QVERIFY(fileBytes().endsWith(section));

    SchemeStore again(m_dir->path());
    QCOMPARE(again.names(), QStringList({ "Davor", name }));
    const SchemeStore::Loaded loaded = again.load(name);
    QVERIFY(loaded.isValid());
    QCOMPARE(codesOf(loaded.value()), codes);

    // Saving again replaces the scheme in its place.
    QVERIFY(!again.save(name, ColourScheme::startColours()));
    QCOMPARE(again.names(), QStringList({ "Davor", name }));
    QCOMPARE(codesOf(again.load(name).value()), codesOf(ColourScheme::startColours()));
}

void TestSchemeStore::remove()
{
    writeFile(handWritten);
    SchemeStore store(m_dir->path());
    QVERIFY(!store.remove(QStringLiteral("roh")));
    QCOMPARE(store.names(), QStringList({ "Eins", "Halb", "Wort", "Leer" }));
    QVERIFY(!store.exists(QStringLiteral("Roh")));
    QCOMPARE(store.load(QStringLiteral("Roh")).error().kind(), SchemeError::Kind::Vanished);
    // 0a0b0c occurs in that section alone, so its absence shows that the keys went along with the
    // section line.
    QVERIFY(!fileBytes().contains("0a0b0c"));
    // The other schemes keep their bytes.
    QVERIFY(fileBytes().startsWith("; von Hand\n[Eins]\nH1=#112233\n"));
    QVERIFY(fileBytes().endsWith("[Wort]\nH1=#112233\nS1=xyz\nH2=#778899\nS2=-\nH3=#778899\n"
                                 "S3=#000000\n[Leer]\n; nichts\n"));
}

void TestSchemeStore::removingAVanishedSchemeIsSaid_data()
{
    QTest::addColumn<bool>("wholeFile");
    QTest::newRow("the scheme removed") << false;
    QTest::newRow("the file removed") << true;
}

// Another program removes a listed scheme before this one deletes it: the delete says the scheme
// is gone, as a load would, rather than that it deleted it, and the file stays as it is.
void TestSchemeStore::removingAVanishedSchemeIsSaid()
{
    QFETCH(bool, wholeFile);
    writeFile(handWritten);
    SchemeStore store(m_dir->path());
    // Makes the store read the file while Roh is still in it; from the next step on, what it read
    // is out of date.
    QVERIFY(store.names().contains(QStringLiteral("Roh")));
    if (wholeFile) {
        QVERIFY(QFile::remove(schemePath()));
    } else {
        SchemeStore other(m_dir->path());
        QVERIFY(!other.remove(QStringLiteral("Roh")));
    }
    // Taken after the outside change. With the whole file gone this is the marker for a missing
    // file, so the failed delete must not create one either.
    const QByteArray before = fileBytes();

    const SchemeError error = store.remove(QStringLiteral("roh"));
    QCOMPARE(error.kind(), SchemeError::Kind::Vanished);
    // The message quotes roh as it was asked for, not Roh as the file had it.
    QCOMPARE(error.text(), QString::fromUtf8("Das Schema „roh“ gibt es nicht mehr."));
    QCOMPARE(fileBytes(), before);
    // A scheme that is there is deleted as before.
    if (!wholeFile)
        QVERIFY(!store.remove(QStringLiteral("Eins")));
}

namespace {

// Without root's rights for its lifetime, so that the permissions of files count as they do for
// a user; nothing changes for a process that is no root.
class WithoutRoot
{
public:
    WithoutRoot()
        : m_root(::geteuid() == 0)
    {
        // The group goes first: once the user id is no longer 0, the process may not change its
        // group freely. The effective ids alone change, so the saved user id stays 0 and the way
        // back is open.
        if (m_root && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            qFatal("cannot drop root's rights");
    }
    ~WithoutRoot()
    {
        // Undone in reverse order, user first and then group. Going on with half the rights would
        // spoil later tests, hence the abort.
        if (m_root && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot take root's rights back");
    }
    // A copy would take the rights back at the end of its own life, while the first object still
    // counts on them being gone.
    WithoutRoot(const WithoutRoot &) = delete;
    WithoutRoot &operator=(const WithoutRoot &) = delete;

private:
    // Remembered from the start, because geteuid() no longer gives 0 once the rights are dropped.
    bool m_root;
};

} // namespace

void TestSchemeStore::staleReadIsNotUsed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QString::fromUtf8("sie ist keine gewöhnliche Datei");
    QTest::newRow("a named pipe") << "fifo" << notRegular;
    QTest::newRow("a link to /dev/zero") << "zero" << notRegular;
    QTest::newRow("a link in a loop")
        << "loop" << QStringLiteral("ein symbolischer Verweis, dem nicht gefolgt wird");
    QTest::newRow("no permission") << "file 000" << QStringLiteral("keine Berechtigung");
    QTest::newRow("its folder without permission")
        << "folder 000" << QStringLiteral("keine Berechtigung");
}

// Once listed, the file turns into something that cannot be read: preview and load read it again
// and say so, never showing the colours read before, and nothing blocks or reads without end.
void TestSchemeStore::staleReadIsNotUsed()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    const QByteArray folder = QFile::encodeName(m_dir->path());
    const QByteArray path = QFile::encodeName(schemePath());
    // QTemporaryDir makes a folder that its owner alone may enter. Once root's rights are dropped,
    // the file would be out of reach for that reason, whatever the row changes.
    QCOMPARE(::chmod(folder.constData(), 0755), 0);
    writeFile(handWritten);
    SchemeStore store(m_dir->path());
    // Good reads come first, so that the store has something old it could wrongly fall back on.
    QCOMPARE(store.names().size(), 5);
    QVERIFY(store.load(QStringLiteral("Eins")).isValid());
    QCOMPARE(store.preview(QStringLiteral("Eins")).areas.size(), size_t(3));

    if (change == QLatin1String("fifo")) {
        // The old file has to go first, as mkfifo() and symlink() fail on a name that exists.
        // Opening a pipe for reading normally waits for a writer, so a plain open would hang here.
        QCOMPARE(::unlink(path.constData()), 0);
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else if (change == QLatin1String("zero")) {
        QCOMPARE(::unlink(path.constData()), 0);
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
    } else if (change == QLatin1String("loop")) {
        QCOMPARE(::unlink(path.constData()), 0);
        // The target is relative to the link's folder, so the link points at itself.
        QCOMPARE(::symlink("schema.ini", path.constData()), 0);
    } else if (change == QLatin1String("file 000")) {
        QCOMPARE(::chmod(path.constData(), 0), 0);
    } else {
        // The file keeps its own permissions, but without the right to enter the folder it cannot
        // be opened.
        QCOMPARE(::chmod(folder.constData(), 0), 0);
    }

    // Both values go into one arg() call, so a % in the path is not taken for the place of the
    // reason.
    const QString expected
        = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.").arg(schemePath(), reason);
    {
        // The rights come back at the closing brace, before the chmod() below: a folder owned by
        // root can be changed back by root alone.
        const WithoutRoot asUser;
        const SchemeStore::Loaded loaded = store.load(QStringLiteral("Eins"));
        QVERIFY(!loaded.isValid());
        QCOMPARE(loaded.error().kind(), SchemeError::Kind::File);
        QCOMPARE(loaded.error().text(), expected);
        const SchemeResult<SchemeStore::Pages> pages = store.loadPages(QStringLiteral("Eins"));
        QVERIFY(!pages.isValid());
        QCOMPARE(pages.error().text(), expected);
        const SchemeStore::Preview preview = store.preview(QStringLiteral("Eins"));
        QVERIFY(preview.areas.empty());
        QCOMPARE(preview.error.kind(), SchemeError::Kind::File);
        QCOMPARE(preview.error.text(), expected);
        // The list, too, shows what the file holds now: nothing that can be read.
        QCOMPARE(store.names(), QStringList());
        QVERIFY(!store.exists(QStringLiteral("Eins")));
        // An empty list by itself would look like a file without schemes; readFailure() tells the
        // difference.
        QCOMPARE(store.readFailure().text(), expected);
    }
    // Opens the folder again so that QTemporaryDir can enter it and delete it.
    QCOMPARE(::chmod(folder.constData(), 0755), 0);
}

void TestSchemeStore::namesInMessagesStayOnOneLine_data()
{
    // The name as bytes of the file: U+0085 is C2 85 in UTF-8, U+2028 is E2 80 A8. The column
    // after it holds a backslash and the code in plain letters.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("vertical tab") << QByteArray("Ke\x0Bins") << QStringLiteral("Ke\\u000Bins");
    QTest::newRow("form feed") << QByteArray("Ke\x0Cins") << QStringLiteral("Ke\\u000Cins");
    QTest::newRow("next line") << QByteArray("Ke\xC2\x85ins") << QStringLiteral("Ke\\u0085ins");
    QTest::newRow("line separator")
        << QByteArray("Ke\xE2\x80\xA8ins") << QStringLiteral("Ke\\u2028ins");
    QTest::newRow("terminal escape") << QByteArray("\x1B[2JRot") << QStringLiteral("\\u001B[2JRot");
}

// A name written by another editor may hold what other programs take for a line break or a
// command: the messages that quote it show it escaped, on one line.
void TestSchemeStore::namesInMessagesStayOnOneLine()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    writeFile("[" + name + "]\nH1=kaputt\n");
    SchemeStore store(m_dir->path());
    // Names are handed out as they are; the escaping belongs to the messages.
    QCOMPARE(store.names(), QStringList { QString::fromUtf8(name) });
    const SchemeStore::Loaded loaded = store.load(QString::fromUtf8(name));
    // text() ends with a full stop, while message() for the same kind of error has none, as
    // load_data() shows.
    QCOMPARE(loaded.error().text(),
             QString::fromUtf8("Das Schema „%1“ hat keinen gültigen Wert für H1.").arg(shown));
    // The same store is kept while the file changes, so that the second message, for a vanished
    // scheme, is seen to escape the name as well.
    writeFile("[Andere]\nH1=#000000\n");
    QCOMPARE(store.preview(QString::fromUtf8(name)).error.text(),
             QString::fromUtf8("Das Schema „%1“ gibt es nicht mehr.").arg(shown));
}

// Sections whose names differ only in case (written by hand or by another program) are one
// scheme: the list shows the first, and that is the one loaded and deleted.
void TestSchemeStore::namesDifferingInCaseListOnce()
{
    // Five sections for two names. They differ in the case of ü too, so comparing without regard
    // to case must go beyond ASCII.
    writeFile("[Grün]\nH1=#111111\n[Blau]\nH1=#0000FF\n[GRÜN]\nH1=#222222\n[grün]\nH1=#333333\n"
              "[Blau]\nH1=#000099\n");
    SchemeStore store(m_dir->path());
    QCOMPARE(store.names(), QStringList({ "Grün", "Blau" }));
    QCOMPARE(store.preview(QStringLiteral("Grün")).areas.at(0).backgroundCode,
             QStringLiteral("#111111"));

    // Deleting the first brings the next to light, and it is the one that is then listed.
    QVERIFY(!store.remove(QStringLiteral("Grün")));
    // One section was deleted, not the three that share the name. [GRÜN] stands behind [Blau], so
    // the name moves to second place.
    QCOMPARE(store.names(), QStringList({ "Blau", "GRÜN" }));
    QCOMPARE(store.preview(QStringLiteral("GRÜN")).areas.at(0).backgroundCode,
             QStringLiteral("#222222"));
}

// One read of a file named by its path gives every listed scheme as load() gives it by name,
// the first of names differing in case included, and the broken ones with their errors.
void TestSchemeStore::loadAllGivesWhatEachLoadGives()
{
    const QString path = m_dir->filePath(QStringLiteral("farben.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // [eins] repeats Eins in another case and with a single key; as the later one it must neither
    // be listed nor replace the first.
    file.write(handWritten
               + "[eins]\nH1=#FFFFFF\n[Zwei]\nH1=#010203\nS1=#040506\nH2=#070809\n"
                 "S2=#0A0B0C\nH3=#0D0E0F\nS3=#101112\n");
    // QFile buffers what is written; without closing, the store could read a file that is still
    // empty or cut short.
    file.close();
    const std::unique_ptr<SchemeStore> store = SchemeStore::ofFile(path);
    QCOMPARE(store->path(), path);
    QVERIFY(!store->readFailure());

    const std::vector<SchemeStore::Saved> all = store->loadAll();
    QStringList names;
    for (const SchemeStore::Saved &saved : all)
        names << saved.name;
    QCOMPARE(names, QStringList({ "Eins", "Roh", "Halb", "Wort", "Leer", "Zwei" }));
    QCOMPARE(names, store->names());
    for (const SchemeStore::Saved &saved : all) {
        const SchemeStore::Loaded loaded = store->load(saved.name);
        QCOMPARE(saved.loaded.error().message(), loaded.error().message());
        QCOMPARE(saved.loaded.error().kind(), loaded.error().kind());
        // loadAll() goes through what is in the file, so a broken scheme must not come out as a
        // vanished one.
        QVERIFY(saved.loaded.error().kind() != SchemeError::Kind::Vanished);
        QCOMPARE(saved.loaded.isValid(), loaded.isValid());
        if (loaded.isValid())
            QCOMPARE(codesOf(saved.loaded.value()), codesOf(loaded.value()));
    }
    QCOMPARE(codesOf(all.back().loaded.value()),
             QStringList({ "#010203", "#040506", "#070809", "#0A0B0C", "#0D0E0F", "#101112" }));
}

// A save that fails says why, as the dialog shows it; nothing is thrown, nothing written.
void TestSchemeStore::failedSaveIsAValue()
{
    // A folder in the file's place makes writing fail for root too, which a missing permission
    // would not.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("schema.ini")));
    SchemeStore store(m_dir->path());
    QCOMPARE(store.path(), schemePath());
    QVERIFY(!store.fileExists());
    // Both calls run before the first check, as the list is built before the loop starts.
    for (const SchemeError &error :
         { store.save(QStringLiteral("Blau"), ColourScheme::startColours()),
           store.remove(QStringLiteral("Blau")) }) {
        QCOMPARE(error.kind(), SchemeError::Kind::File);
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + schemePath());
        QCOMPARE(error.reason(), schemePath() + QStringLiteral(" ist ein Ordner, keine Datei."));
    }
    QVERIFY(QFileInfo(schemePath()).isDir());
}

void TestSchemeStore::nameProblem_data()
{
    // Empty means that there is no file yet. Otherwise its bytes decide the encoding, and with it
    // which characters a name may hold.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");

    QTest::newRow("empty") << QByteArray() << QString() << "Bitte einen Namen eingeben !";
    QTest::newRow("line break") << QByteArray() << "a\nb"
                                << "Der Name darf keinen Zeilenumbruch enthalten !";
    QTest::newRow("line separator") << QByteArray() << QString::fromUtf8("a\u2028b")
                                    << "Der Name darf keinen Zeilenumbruch enthalten !";
    // The single byte FC is no valid UTF-8, so the file counts as Windows-1252, which has no
    // omega; the problem lists the character in question.
    QTest::newRow("omega in Windows-1252")
        << QByteArray("[Gr\xFCn]\nH1=#000000\n") << QString::fromUtf8("Gr\u00FCn \u03A9")
        << QString::fromUtf8("Der Name enthält Zeichen, die in dieser Datei nicht gespeichert "
                             "werden können: \u03A9");
    // The euro sign is in Windows-1252, as byte 80, so it can be stored there.
    QTest::newRow("euro in Windows-1252") << QByteArray("[Gr\xFCn]\nH1=#000000\n")
                                          << QString::fromUtf8("Bl\u00FC \u20AC") << QString();
    QTest::newRow("omega in UTF-8")
        << QByteArray("[Gr\xC3\xBCn]\nH1=#000000\n") << QString::fromUtf8("\u03A9") << QString();
    QTest::newRow("blanks only") << QByteArray() << "   "
                                 << "Bitte einen Namen eingeben !";
    QTest::newRow("blanks around") << QByteArray() << "  Rot  " << QString();
    // Names that show as nothing would be blank rows of the list.
    const std::pair<const char *, const char *> invisible[] = {
        { "zero width space", "\u200B" },
        { "zero width joiner", "\u200D" },
        { "byte order mark", "\uFEFF" },
        { "Hangul filler", "\u3164" },
        { "braille blank", "\u2800" },
        { "soft hyphen", "\u00AD" },
        { "right-to-left mark", "\u200F" },
        { "lone combining mark", "\u0301" },
        { "invisible among blanks", " \u200B\u2800 \u00AD" },
    };
    for (const auto &[row, text] : invisible) {
        QTest::newRow(row) << QByteArray() << QString::fromUtf8(text)
                           << "Bitte einen Namen eingeben !";
    }
    // One visible character is enough for a name, and the invisible ones around it are no
    // objection.
    QTest::newRow("a letter with invisible ones")
        << QByteArray() << QString::fromUtf8("\u200BRot\u200D") << QString();
    QTest::newRow("a letter with a combining mark")
        << QByteArray() << QString::fromUtf8("e\u0301") << QString();
    // The x behind the NUL would be lost to a reader that stops there, as C string functions do.
    QTest::newRow("NUL character") << QByteArray() << QStringLiteral("Rot") + QChar(0) + u'x'
                                   << "Der Name darf kein Nullzeichen enthalten !";
    // This row and the next test both sides of the limit: 32767 characters pass, one more does
    // not.
    QTest::newRow("longest") << QByteArray() << QString(SchemeStore::maximumNameLength, u'x')
                             << QString();
    QTest::newRow("one too long") << QByteArray()
                                  << QString(SchemeStore::maximumNameLength + 1, u'x')
                                  << QString::fromUtf8(
                                         "Der Name darf höchstens 32.767 Zeichen lang sein !");
}

void TestSchemeStore::nameProblem()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    if (!file.isEmpty())
        writeFile(file);
    SchemeStore store(m_dir->path());
    const SchemeError error = store.nameProblem(name);
    QCOMPARE(error.message(), problem);
    QCOMPARE(error.kind(),
             problem.isEmpty() ? SchemeError::Kind::None : SchemeError::Kind::InvalidName);
}

namespace {
QByteArray fixtureBytes(const QString &relative)
{
    QFile file(fixturePath(relative));
    // qFatal() ends the whole run, unlike a failed check: without the fixture the byte comparisons
    // would mean nothing.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(relative));
    return file.readAll();
}

// The codes of the scheme Tag in two-pages.ini, in part order; the fixture and these lists have to
// change together. darkPageIsReadAfterTheSixKeys() also builds a scheme of its own from them.
const QStringList dayCodes { "#FFFFFF", "#000000", "#EEEEEE", "#333333", "#DDDDDD", "#222222" };
const QStringList nightCodes { "#111111", "#F0F0F0", "#222222", "#E0E0E0", "#333333", "#D0D0D0" };
} // namespace

// A scheme with a dark page loads both pages and, saved as it was loaded, leaves every byte of
// the file as it was; a scheme without the dark keys has no dark page.
void TestSchemeStore::darkPageRoundTripsByteForByte()
{
    const QByteArray original = fixtureBytes(QStringLiteral("scheme/two-pages.ini"));
    writeFile(original);
    SchemeStore store(m_dir->path());
    const SchemeResult<SchemeStore::Pages> day = store.loadPages(QStringLiteral("Tag"));
    QVERIFY(day.isValid());
    QCOMPARE(codesOf(day.value().light), dayCodes);
    QVERIFY(day.value().dark);
    QCOMPARE(codesOf(*day.value().dark), nightCodes);
    const SchemeResult<SchemeStore::Pages> light = store.loadPages(QStringLiteral("Nur hell"));
    QVERIFY(light.isValid());
    QVERIFY(!light.value().dark);
    QVERIFY(!store.save(QStringLiteral("Tag"), day.value().light, day.value().dark));
    QVERIFY(!store.save(QStringLiteral("Nur hell"), light.value().light, light.value().dark));
    // Both schemes were saved, so a changed line end, blank or key order in either would show
    // here.
    QCOMPARE(fileBytes(), original);
    // The light page alone, as load() and every reader of the six keys give it.
    QCOMPARE(codesOf(store.load(QStringLiteral("Tag")).value()), dayCodes);
    // The preview shows the page asked for, where the scheme has it.
    const auto backgrounds = [&store](const QString &name, bool dark) {
        QStringList codes;
        for (const SchemeStore::PreviewArea &area : store.preview(name, dark).areas)
            codes << area.backgroundCode;
        return codes;
    };
    QCOMPARE(backgrounds(QStringLiteral("Tag"), true),
             QStringList({ "#111111", "#222222", "#333333" }));
    QCOMPARE(backgrounds(QStringLiteral("Tag"), false),
             QStringList({ "#FFFFFF", "#EEEEEE", "#DDDDDD" }));
    // Asked for a dark page that the scheme lacks, preview() shows the light one instead of
    // nothing.
    QCOMPARE(backgrounds(QStringLiteral("Nur hell"), true),
             QStringList({ "#FFFFFF", "#FFFFFF", "#FFFFFF" }));
}

// A new scheme with a dark page holds the six keys first and the dark page's after them, so that
// the profile functions' reading of H1 ... S3 gives the light page.
void TestSchemeStore::darkPageIsReadAfterTheSixKeys()
{
    SchemeStore store(m_dir->path());
    QVERIFY(!store.save(QStringLiteral("Neu"), coloursOf(dayCodes), coloursOf(nightCodes)));
    // Read through IniFile directly, to see the order of the keys, which the store's results do
    // not show.
    IniFile file(schemePath());
    const QStringList entries = file.readSection(QStringLiteral("Neu"));
    QStringList keys;
    for (const QString &entry : entries)
        keys << entry.section(u'=', 0, 0);
    QCOMPARE(keys,
             QStringList(
                 { "H1", "S1", "H2", "S2", "H3", "S3", "DH1", "DS1", "DH2", "DS2", "DH3", "DS3" }));
    QStringList light;
    // H1 has to be found as a whole name: DH1 ends in the same letters and must not answer for it.
    for (const char *key : { "H1", "S1", "H2", "S2", "H3", "S3" })
        light << IniFile::valueOf(entries, QLatin1String(key));
    QCOMPARE(light, dayCodes);
    const std::vector<SchemeStore::Saved> all = store.loadAll();
    QCOMPARE(all.size(), size_t(1));
    QVERIFY(all.front().loaded.isValid());
    QVERIFY(all.front().dark);
    QCOMPARE(codesOf(*all.front().dark), nightCodes);
}

// Saved again without a dark page, a scheme loses the one it had: no dark key stays behind.
void TestSchemeStore::savingWithoutADarkPageDropsIt()
{
    writeFile(fixtureBytes(QStringLiteral("scheme/two-pages.ini")));
    SchemeStore store(m_dir->path());
    QVERIFY(!store.save(QStringLiteral("Tag"), coloursOf(dayCodes)));
    const SchemeResult<SchemeStore::Pages> day = store.loadPages(QStringLiteral("Tag"));
    QVERIFY(day.isValid());
    QVERIFY(!day.value().dark);
    // The other scheme of the fixture has no dark page, so DH1 anywhere in the file would be a
    // leftover.
    QVERIFY(!fileBytes().contains("DH1"));
    // The scheme that was not saved keeps its CR LF line ends.
    QVERIFY(fileBytes().contains("[Nur hell]\r\nH1=#FFFFFF"));
}

void TestSchemeStore::damagedDarkPageIsNamed_data()
{
    // These lines follow six good light keys. One dark key is enough to make the scheme claim a
    // dark page, which then has to be complete.
    QTest::addColumn<QByteArray>("darkKeys");
    QTest::addColumn<QString>("key");
    QTest::newRow("one dark key missing")
        << QByteArray("DH1=#111111\nDS1=#F0F0F0\nDH2=#222222\nDH3=#333333\nDS3=#D0D0D0\n")
        << QStringLiteral("DS2");
    // The four keys after DS1 are missing too, but DS1 comes first in part order.
    QTest::newRow("no colour") << QByteArray("DH1=#111111\nDS1=xyz\n") << QStringLiteral("DS1");
    QTest::newRow("only the last") << QByteArray("DS3=#D0D0D0\n") << QStringLiteral("DH1");
}

// A dark page that cannot be read is named by its key, and neither page is loaded; the light page
// still reads for a reader of the six keys.
void TestSchemeStore::damagedDarkPageIsNamed()
{
    QFETCH(QByteArray, darkKeys);
    QFETCH(QString, key);
    writeFile("[Tag]\nH1=#FFFFFF\nS1=#000000\nH2=#EEEEEE\nS2=#333333\nH3=#DDDDDD\nS3=#222222\n"
              + darkKeys);
    SchemeStore store(m_dir->path());
    const SchemeResult<SchemeStore::Pages> loaded = store.loadPages(QStringLiteral("Tag"));
    QVERIFY(!loaded.isValid());
    QCOMPARE(loaded.error().kind(), SchemeError::Kind::InvalidValue);
    QCOMPARE(loaded.error().message(),
             QStringLiteral("Das Schema „Tag“ hat keinen gültigen Wert für ") + key);
    QVERIFY(store.load(QStringLiteral("Tag")).isValid());
    // loadAll() judges a scheme by both pages, as loadPages() does, whereas load() looks at the
    // six light keys.
    QVERIFY(!store.loadAll().front().loaded.isValid());
}

QTEST_GUILESS_MAIN(TestSchemeStore)
#include "tst_schemestore.moc"
