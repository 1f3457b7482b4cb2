/*
 * Checks which path is chosen for schema.ini and what a save or a look leaves on disk. Tests run
 * in a fresh temporary folder made by init(), with a bin folder in it that stands for the
 * program's own. Tests of the choice hand SchemeLocation::path() an environment and mostly a
 * lambda that answers whether a path is writable, so the outcome does not depend on the machine.
 * Other tests set real variables, modes, owners and links and let the real checks answer. Tests of
 * saving go on through IniFile, where writeString() comes first and updateFile() puts the change
 * on disk; FolderHandle is tested directly on a small tree of links.
 */
#include "scheme/folderhandle.h"
#include "scheme/inifile.h"
#include "scheme/nativepath.h"
#include "scheme/schemelocation.h"

#include <QtTest>

#include <cstdio>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// Which schema.ini the program uses, and the folder of a scheme file that is made on the first
// save only.
class TestSchemeLocation : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void choice_data();
    void choice();
    void asksAboutTheProgramDirectory();
    void writableDirectory();
    void programFolders_data();
    void programFolders();
    void installFolderIsCompiledIn();
    void installedElsewhere_data();
    void installedElsewhere();
    void noPlaceAtAll();
    void rootLeavesAnotherUsersFoldersAlone();
    void nativePathRoundTrip_data();
    void nativePathRoundTrip();
    void environmentPathsKeepTheirBytes();
    void homeFallsBackToTheAccount_data();
    void homeFallsBackToTheAccount();

    void readingCreatesNoFolder();
    void firstSaveMakesTheFolders();
    void folderBlockedByAFile();
    void folderHandle_data();
    void folderHandle();

private:
    // Needs m_dir, so it may be called only after init() has run, not from a _data function.
    QString root() const { return m_dir->path(); }
    QString program() const { return m_dir->filePath(QStringLiteral("bin")); }

    // Null until the first init(). Qt Test calls a _data function before init() runs for its rows,
    // which is why the rows write $T instead of the real folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Takes the text by value because replace() changes it in place. With root /tmp/x, "$T/config"
// becomes "/tmp/x/config", while "config" and "" come back unchanged, so relative and empty
// settings reach the tested code as they are.
QString expand(QString text, const QString &root)
{
    return text.replace(QLatin1String("$T"), root);
}

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Gives the permission bits without the file type: 040700 & 07777 is 0700. A path that cannot be
// examined gives 0, which differs from the modes the tests expect. Links are followed.
mode_t modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Sets the process's umask for the lifetime of the object.
class ScopedUmask
{
public:
    // umask() sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so it has to be put back before the next test.
    explicit ScopedUmask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(m_old); }
    // A copy would restore the mask a second time, at a moment nobody expects.
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_old;
};

// Callback for nftw(). A result other than 0 ends the walk and becomes the result of nftw(), so a
// failed removal shows there. remove() deletes a folder only when it is empty, hence the walk must
// use FTW_DEPTH to reach the contents first, and FTW_PHYS so as not to leave the tree through a
// link.
int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return ::remove(path);
}

// Asks for the effective user, since that is the one the system checks for access.
bool isRoot()
{
    return ::geteuid() == 0;
}

// Sets an environment variable for the lifetime of the object.
class ScopedVariable
{
public:
    // The old state is read in the initialisers, before the body overwrites the variable. The name
    // is kept as a pointer only, so it must outlive the object, as a string literal does.
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        // qgetenv() gives an empty array for an unset variable and for an empty one. m_had tells
        // them apart, so a variable that was unset is removed again instead of being left empty.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

void TestSchemeLocation::init()
{
    // Qt Test calls init() before each test function and each data row. Assigning the new folder
    // destroys the previous QTemporaryDir, which removes its folder, so no row sees files of an
    // earlier one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(root()).mkdir(QStringLiteral("bin")));
}

void TestSchemeLocation::choice_data()
{
    // The answer the write check gives for whatever path it is asked about, not the real mode of
    // the folder.
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("beside"); // "file", "folder" (a directory named schema.ini) or ""
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    // These three are the possible outcomes in this table: beside the program, below
    // XDG_CONFIG_HOME, and below .config in HOME.
    const QString besideProgram = QStringLiteral("$T/bin/schema.ini");
    const QString inConfig = QStringLiteral("$T/config/tintvane/schema.ini");
    const QString inHome = QStringLiteral("$T/home/.config/tintvane/schema.ini");

    // A writable program folder wins although both other places are named too.
    QTest::newRow("writable, no file") << true << ""
                                       << "$T/config"
                                       << "$T/home" << besideProgram;
    QTest::newRow("writable, file") << true << "file"
                                    << "$T/config"
                                    << "$T/home" << besideProgram;
    // A file beside the program that this user may not write is left alone.
    QTest::newRow("unwritable, file") << false << "file"
                                      << "$T/config"
                                      << "$T/home" << inConfig;
    QTest::newRow("unwritable, XDG set") << false << ""
                                         << "$T/config"
                                         << "$T/home" << inConfig;
    // The paths are compared as text, so the trailing slash must not turn up as a double one:
    // "$T/config/" has to give "$T/config/tintvane/schema.ini".
    QTest::newRow("unwritable, XDG set with a slash") << false << ""
                                                      << "$T/config/"
                                                      << "$T/home" << inConfig;
    QTest::newRow("unwritable, XDG unset") << false << ""
                                           << ""
                                           << "$T/home" << inHome;
    // A relative XDG_CONFIG_HOME counts as unset. Used as it stands, it would depend on the
    // current folder of the process.
    QTest::newRow("unwritable, XDG relative") << false << ""
                                              << "config"
                                              << "$T/home" << inHome;
    QTest::newRow("unwritable, XDG dot-relative") << false << ""
                                                  << "./config"
                                                  << "$T/home" << inHome;
    // With an absolute XDG_CONFIG_HOME, HOME is not needed at all.
    QTest::newRow("unwritable, XDG set, no HOME") << false << ""
                                                  << "$T/config"
                                                  << "" << inConfig;
    QTest::newRow("unwritable, directory named schema.ini") << false << "folder"
                                                            << "$T/config"
                                                            << "$T/home" << inConfig;
    // With no absolute path to go to, the choice falls back to the program's folder even though it
    // is unwritable. For an installed program the result is an empty path instead, see
    // programFolders().
    QTest::newRow("unwritable, neither absolute") << false << ""
                                                  << "config"
                                                  << "home" << besideProgram;
}

void TestSchemeLocation::choice()
{
    QFETCH(bool, writable);
    QFETCH(QString, beside);
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, expected);

    const QString besidePath = QDir(program()).filePath(QStringLiteral("schema.ini"));
    // Opening the temporary QFile for writing creates an empty file, and its destructor closes it
    // at the end of the statement.
    if (beside == QLatin1String("file"))
        QVERIFY(QFile(besidePath).open(QIODevice::WriteOnly));
    else if (beside == QLatin1String("folder"))
        QVERIFY(QDir(program()).mkdir(QStringLiteral("schema.ini")));

    // The order is XDG_CONFIG_HOME first, then HOME. Both are strings, so swapping them would
    // still compile.
    const SchemeLocation::Environment environment { expand(configHome, root()),
                                                    expand(home, root()) };
    // The lambda ignores its argument, so folder and file get the same answer. That is how the
    // "unwritable, file" row refuses a file which the test itself could write.
    const QString chosen = SchemeLocation::path(program(), environment,
                                                [writable](const QString &) { return writable; });
    QCOMPARE(chosen, expand(expected, root()));
    // Deciding creates nothing.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));
    // The two exists() checks hold only because no row makes these folders beforehand; the
    // expected paths below them are names, not files.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("home"))));
}

void TestSchemeLocation::asksAboutTheProgramDirectory()
{
    // Collects the paths the write check is asked about, in order.
    QStringList asked;
    SchemeLocation::path(program(), { root() + QStringLiteral("/config"), root() },
                         [&asked](const QString &directory) {
                             asked << directory;
                             return true;
                         });
    // One question, and it is about the folder handed in. No schema.ini lies there, so there is no
    // file to ask about. Repeated questions would fail the comparison as well.
    QCOMPARE(asked, QStringList { program() });
}

void TestSchemeLocation::writableDirectory()
{
    QVERIFY(SchemeLocation::isWritable(program()));
    // A folder that does not exist is not writable, although its parent would allow it to be made.
    QVERIFY(!SchemeLocation::isWritable(root() + QStringLiteral("/missing")));
    // A file counts when it may be replaced; a named pipe never does.
    const QString file = m_dir->filePath(QStringLiteral("plain"));
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QVERIFY(SchemeLocation::isWritable(file));
    const QString pipe = m_dir->filePath(QStringLiteral("pipe"));
    // The mode asks for write access for everybody, so what remains to refuse the pipe is its
    // type.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    QVERIFY(!SchemeLocation::isWritable(pipe));

    // What the user may do, not what the mode bits say: root may write a directory of mode 0555.
    const QString readOnly = m_dir->filePath(QStringLiteral("readonly"));
    QVERIFY(QDir(root()).mkdir(QStringLiteral("readonly")));
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    // The expected value depends on who runs the test: true for root, false for an ordinary user.
    QCOMPARE(SchemeLocation::isWritable(readOnly), ::geteuid() == 0);
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0755), 0);
}

void TestSchemeLocation::programFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("fileBeside");
    // The rows come from the program's own list, so a folder added there is tested without a
    // change here. Each folder gets two rows, without and with a writable schema.ini.
    for (const QString &folder : SchemeLocation::programFolders()) {
        QTest::addRow("%s", qPrintable(folder)) << folder << false;
        QTest::addRow("%s with a schema.ini there", qPrintable(folder)) << folder << true;
    }
    // The path is not in the list as text; it counts only if the link is resolved to /usr/bin. The
    // link is made in the test, as the temporary folder does not exist yet.
    QTest::newRow("link to /usr/bin") << "$T/usrbin" << false;
}

// An installed copy never keeps its schemes beside itself, even when it may write there (root
// may) or a schema.ini lies there: that file would be every user's.
void TestSchemeLocation::programFolders()
{
    QFETCH(QString, folder);
    QFETCH(bool, fileBeside);
    folder = expand(folder, root());
    // Only the row with $T lies below the temporary folder and needs its link made. The other rows
    // name real system folders, which the test leaves untouched.
    if (folder.startsWith(root()))
        QVERIFY(QFile::link(QStringLiteral("/usr/bin"), folder));
    QVERIFY(SchemeLocation::isProgramFolder(folder));
    const SchemeLocation::Environment environment { QString(), root() + QStringLiteral("/home") };
    const QString chosen
        = SchemeLocation::path(folder, environment, [fileBeside](const QString &path) {
              // Stands in for root, who may write the folder itself. With fileBeside false,
              // "/usr/bin" gives true and "/usr/bin/schema.ini" gives false; with fileBeside true,
              // both give true.
              return !path.endsWith(QLatin1String("/schema.ini")) || fileBeside;
          });
    QCOMPARE(chosen, root() + QStringLiteral("/home/.config/tintvane/schema.ini"));
    // The counterpart: an ordinary folder must not be taken for a program folder, or a copy
    // unpacked there would lose its schemes beside it.
    QVERIFY(!SchemeLocation::isProgramFolder(program()));
    // Without any home, there is no place at all rather than one beside the program.
    QCOMPARE(SchemeLocation::path(folder, {}, [](const QString &) { return true; }), QString());
}

void TestSchemeLocation::installFolderIsCompiledIn()
{
    // The build has to define TINTVANE_EXPECTED_BINDIR as a string literal, because QStringLiteral
    // accepts nothing else.
    QCOMPARE(SchemeLocation::installFolder(), QStringLiteral(TINTVANE_EXPECTED_BINDIR));
    // Being in the list also brings the folder into the rows of programFolders().
    QVERIFY(SchemeLocation::programFolders().contains(SchemeLocation::installFolder()));
}

void TestSchemeLocation::installedElsewhere_data()
{
    QTest::addColumn<QString>("marker"); // "file", "folder" (a directory of that name) or ""
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("installed");
    QTest::newRow("marker") << "file" << false << true;
    // The marker is put into the real prefix while the program is asked about through another
    // path, so this row fails if the marker is looked for without following the link.
    QTest::newRow("marker, program folder reached through a link") << "file" << true << true;
    QTest::newRow("no marker") << "" << false << false;
    // The name alone is not enough; a folder of that name does not make the copy an installed one.
    QTest::newRow("folder in the marker's place") << "folder" << false << false;
}

// A copy installed with cmake --install --prefix into any folder counts as installed, as the
// marker file the install puts there says: its schemes go into the configuration folder even
// when the program's folder may be written (as root may write it).
void TestSchemeLocation::installedElsewhere()
{
    QFETCH(QString, marker);
    QFETCH(bool, throughLink);
    QFETCH(bool, installed);
    const QString prefix = m_dir->filePath(QStringLiteral("prefix"));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/bin")));
    // The marker is given relative to the program's folder. cleanPath() works on the text only and
    // folds ".." away: a marker "../share/m" would turn "prefix/bin/../share/m" into
    // "prefix/share/m".
    const QString markerPath
        = QDir::cleanPath(prefix + QStringLiteral("/bin/") + SchemeLocation::installMarker());
    // The slash belongs to the comparison, so that a sibling such as "prefix2" is not taken as
    // being inside "prefix".
    QVERIFY2(markerPath.startsWith(prefix + u'/'), qPrintable(markerPath));
    // The marker's folder need not be the program's, so it is made before the marker.
    QVERIFY(QDir().mkpath(NativePath::folderOf(markerPath)));
    if (marker == QLatin1String("file"))
        QVERIFY(QFile(markerPath).open(QIODevice::WriteOnly));
    else if (marker == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(markerPath));
    QString programFolder = prefix + QStringLiteral("/bin");
    if (throughLink) {
        QVERIFY(QFile::link(programFolder, m_dir->filePath(QStringLiteral("linked"))));
        programFolder = m_dir->filePath(QStringLiteral("linked"));
    }

    QCOMPARE(SchemeLocation::isProgramFolder(programFolder), installed);
    const QString home = m_dir->filePath(QStringLiteral("home"));
    // The lambda allows writing everywhere, so the marker alone decides between the two expected
    // paths.
    QCOMPARE(SchemeLocation::path(programFolder, { QString(), home },
                                  [](const QString &) { return true; }),
             installed ? home + QStringLiteral("/.config/tintvane/schema.ini")
                       : programFolder + QStringLiteral("/schema.ini"));
    // The real folder is writable too, so an installed copy is sent away because of its marker and
    // not for want of permission.
    QVERIFY(SchemeLocation::isWritable(programFolder));
}

// No folder for the schemes at all: nothing is listed, and a save says why it fails.
void TestSchemeLocation::noPlaceAtAll()
{
    // The empty path is what SchemeLocation::path() gives for an installed program without any
    // home.
    IniFile file { QString() };
    QVERIFY(!file.fileExists());
    QVERIFY(file.readSections().isEmpty());
    // Having no file counts as having no schemes, not as a failure to read.
    QCOMPARE(file.readFailure(), QString());
    const SchemeError error
        = file.writeString(QStringLiteral("Blau"), QStringLiteral("H1"), QStringLiteral("#0000FF"));
    // A SchemeError is true when something went wrong. Here writeString() itself reports it,
    // before any updateFile().
    QVERIFY2(error, "a save without any place");
    QCOMPARE(error.message(), QStringLiteral("Unable to write to schema.ini"));
    QCOMPARE(error.reason(),
             QStringLiteral("Es gibt keinen Ordner für die Schemadatei: weder "
                            "XDG_CONFIG_HOME noch HOME nennen einen absoluten Pfad."));
}

// Run as root with the HOME of another user (sudo -E), the program makes no folder and no file
// there, reads what is there, and a save says why it fails.
void TestSchemeLocation::rootLeavesAnotherUsersFoldersAlone()
{
    // Handing a folder to another user with chown() takes root, so for others there is nothing to
    // test.
    if (!isRoot()) {
        QTest::qSkip("SKIPPED: needs root to own a folder of another user", __FILE__, __LINE__);
        return;
    }
    const uid_t nobody = 65534;
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkdir(home));
    QCOMPARE(::chown(QFile::encodeName(home).constData(), nobody, nobody), 0);
    // The lambda refuses the program's folder, which leaves HOME as the only place.
    const QString path = SchemeLocation::path(program(), { QString(), home },
                                              [](const QString &) { return false; });
    QCOMPARE(path, home + QStringLiteral("/.config/tintvane/schema.ini"));

    // The order matters, since the .config made in the second pass stays. First root must not
    // create .config in a home that is not its own, then it must not go on below a .config that
    // belongs to the other user.
    for (const bool configExists : { false, true }) {
        if (configExists) {
            const QString config = home + QStringLiteral("/.config");
            QVERIFY(QDir().mkdir(config));
            QCOMPARE(::chown(QFile::encodeName(config).constData(), nobody, nobody), 0);
        }
        IniFile file(path);
        QVERIFY(file.readSections().isEmpty());
        const SchemeError error = file.writeString(QStringLiteral("Blau"), QStringLiteral("H1"),
                                                   QStringLiteral("#0000FF"));
        QVERIFY2(error, "root saved below another user's HOME");
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + path);
        QVERIFY2(error.reason().contains(QStringLiteral("gehört einem anderen Benutzer")),
                 qPrintable(error.reason()));
        // Hidden is needed for .config to be listed at all. Without it, the first pass would
        // succeed even if root had made that folder.
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 configExists ? QStringList { ".config" } : QStringList());
    }

    // Nor beside a program in a folder of another user, though root may write there.
    QCOMPARE(::chown(QFile::encodeName(program()).constData(), nobody, nobody), 0);
    // Mode bits alone would let root write here, so the refusal has to come from the owner.
    QVERIFY(!SchemeLocation::isWritable(program()));
    // No lambda is passed, so the real state of the program's folder decides. HOME is the
    // temporary folder, which root owns here.
    QCOMPARE(SchemeLocation::path(program(), { QString(), root() }),
             root() + QStringLiteral("/.config/tintvane/schema.ini"));
    // A schema.ini of that user's there changes nothing: root could not save into it.
    const QString beside = program() + QStringLiteral("/schema.ini");
    {
        // The inner block closes the file, so its contents are written out before the owner
        // changes.
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("[Blau]\nH1=#0000FF\n") > 0);
    }
    QCOMPARE(::chown(QFile::encodeName(beside).constData(), nobody, nobody), 0);
    QVERIFY(!SchemeLocation::isWritable(beside));
    QCOMPARE(SchemeLocation::path(program(), { QString(), root() }),
             root() + QStringLiteral("/.config/tintvane/schema.ini"));
}

void TestSchemeLocation::nativePathRoundTrip_data()
{
    // File names on Unix are bytes and need not be valid UTF-8, so the rows mix valid paths with
    // ones that a plain conversion to text would damage.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << QByteArray("/home/user");
    QTest::newRow("UTF-8") << QByteArray("/home/J\xC3\xBCrgen/\xE6\x97\xA5/\xF0\x9F\x8E\xA8");
    QTest::newRow("Latin-1 byte") << QByteArray("/home/h\xFF");
    QTest::newRow("lone continuation bytes") << QByteArray("/\x80\xBF/x");
    QTest::newRow("cut sequence") << QByteArray("/a\xE6\x97");
    QTest::newRow("overlong slash") << QByteArray("/a\xC0\xAF");
    QTest::newRow("encoded surrogate") << QByteArray("/a\xED\xA0\x80");
    QTest::newRow("above U+10FFFF") << QByteArray("/a\xF4\x90\x80\x80");
    QTest::newRow("bytes that look escaped") << QByteArray("/\xED\xB3\xBF");
}

void TestSchemeLocation::nativePathRoundTrip()
{
    QFETCH(QByteArray, bytes);
    const QString decoded = NativePath::decode(bytes);
    // The rule the class keeps: decode() followed by encode() gives back the same bytes, whatever
    // they were.
    QCOMPARE(NativePath::encode(decoded), bytes);
    // Stateless makes the decoder judge a sequence cut off at the end at once, instead of holding
    // it back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString qtText = utf8.decode(bytes);
    if (!utf8.hasError())
        QCOMPARE(decoded, qtText); // valid UTF-8 reads as Qt reads it
    // Checks text that did not come from decode(). For "/home/user" the result is "/home/user/x";
    // for invalid input, appending "/x" before or after encoding must give the same bytes, so the
    // end of the text does not affect what follows it.
    QCOMPARE(NativePath::encode(qtText + QStringLiteral("/x")),
             utf8.hasError() ? NativePath::encode(qtText) + "/x" : bytes + "/x");
}

// HOME=/home/h\xFF: the folder made is that one, not /home/h\xEF\xBF\xBD.
void TestSchemeLocation::environmentPathsKeepTheirBytes()
{
    // Built from bytes and made with mkdir(), because a QString passed through QFile::encodeName()
    // would not keep the byte \xFF.
    const QByteArray home = QFile::encodeName(root()) + "/h\xFF";
    QCOMPARE(::mkdir(home.constData(), 0700), 0);
    // The variables are restored by destructors, so this happens even when a failing check returns
    // early.
    const ScopedVariable homeVariable("HOME", home);
    // Set but empty, so that a value from the caller's session cannot replace HOME as the source
    // of the path.
    const ScopedVariable configVariable("XDG_CONFIG_HOME", QByteArray());
    const SchemeLocation::Environment environment = SchemeLocation::processEnvironment();
    QCOMPARE(NativePath::encode(environment.home), home);

    const QString path
        = SchemeLocation::path(program(), environment, [](const QString &) { return false; });
    QCOMPARE(NativePath::encode(path), home + "/.config/tintvane/schema.ini");
    {
        IniFile file(path);
        // Follows the path through a whole save: a folder name altered anywhere between decoding
        // and creating would show up in the two stat() calls below.
        QVERIFY(!file.writeString(QStringLiteral("Blau"), QStringLiteral("H1"),
                                  QStringLiteral("#0000FF")));
        QVERIFY(!file.updateFile());
        QCOMPARE(file.readSections(), QStringList { "Blau" });
    }
    struct stat info;
    QCOMPARE(::stat((home + "/.config/tintvane/schema.ini").constData(), &info), 0);
    const QByteArray replaced = QFile::encodeName(root()) + "/h\xEF\xBF\xBD";
    // -1 means there is no such folder, so nothing was made under the replacement character.
    QCOMPARE(::stat(replaced.constData(), &info), -1);
    // Qt cannot name the folder to remove it.
    QCOMPARE(::nftw(home.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS), 0);
}

void TestSchemeLocation::homeFallsBackToTheAccount_data()
{
    QTest::addColumn<QByteArray>("home");
    // HOME is set but empty here, not unset.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("relative") << QByteArray("somewhere");
}

void TestSchemeLocation::homeFallsBackToTheAccount()
{
    QFETCH(QByteArray, home);
    const ScopedVariable variable("HOME", home);
    const QString found = SchemeLocation::processEnvironment().home;
    // The value in HOME is empty or relative, so an absolute path must come from somewhere else.
    // The test cannot know the account's real folder and checks only this.
    QVERIFY2(QDir::isAbsolutePath(found), qPrintable(found));
}

void TestSchemeLocation::readingCreatesNoFolder()
{
    const QString folder = m_dir->filePath(QStringLiteral("config/tintvane"));
    {
        // The block destroys the IniFile before the folder is looked for, so its destructor is
        // covered as well.
        IniFile file(folder + QStringLiteral("/schema.ini"));
        QVERIFY(!file.fileExists());
        QVERIFY(file.readSections().isEmpty());
        QVERIFY(!file.sectionExists(QStringLiteral("Blau")));
        QVERIFY(file.readSection(QStringLiteral("Blau")).isEmpty());
        // Without a pending change, updateFile() succeeds and still makes no folder.
        QVERIFY(!file.updateFile());
    }
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));
}

void TestSchemeLocation::firstSaveMakesTheFolders()
{
    // With umask 022 an ordinary mkdir() would give 0755. The 0700 expected below therefore shows
    // that the narrower mode was asked for, whatever umask the caller had.
    const ScopedUmask mask(022);
    const QString config = m_dir->filePath(QStringLiteral("config"));
    const QString path = config + QStringLiteral("/tintvane/schema.ini");
    {
        IniFile file(path);
        QVERIFY(!file.writeString(QStringLiteral("Blau"), QStringLiteral("H1"),
                                  QStringLiteral("#0000FF")));
        QVERIFY(!QFileInfo::exists(config)); // kept in memory until updateFile()
        QVERIFY(!file.updateFile());
    }
    QCOMPARE(readBytes(path), QByteArray("[Blau]\nH1=#0000FF\n"));
    // Both missing levels get the private mode, not just the last one.
    QCOMPARE(modeOf(config), mode_t(0700));
    QCOMPARE(modeOf(config + QStringLiteral("/tintvane")), mode_t(0700));

    // An existing folder keeps its mode.
    QCOMPARE(::chmod(QFile::encodeName(config).constData(), 0755), 0);
    // A second object has to find the section in the file, as it shares no memory with the first.
    IniFile again(path);
    QVERIFY(!again.eraseSection(QStringLiteral("Blau")));
    QVERIFY(!again.updateFile());
    QCOMPARE(modeOf(config), mode_t(0755));
    // Erasing the only section leaves no header or blank line behind.
    QCOMPARE(readBytes(path), QByteArray());
}

void TestSchemeLocation::folderBlockedByAFile()
{
    const QString blocker = m_dir->filePath(QStringLiteral("config"));
    // An ordinary file takes the name of the folder, so config/tintvane cannot be made.
    QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
    const QString path = blocker + QStringLiteral("/tintvane/schema.ini");
    IniFile file(path);
    // The obstacle is reported by writeString() already, so the caller learns of it before
    // updateFile().
    const SchemeError error
        = file.writeString(QStringLiteral("Blau"), QStringLiteral("H1"), QStringLiteral("#0000FF"));
    QVERIFY2(error, "no error for a folder that cannot be made");
    QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + path);
    // The file in the way is neither filled nor written over.
    QCOMPARE(readBytes(blocker), QByteArray());
}

void TestSchemeLocation::folderHandle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("target"); // the folder opened; empty when none is
    QTest::addColumn<QString>("failure"); // part of the reason
    QTest::addColumn<QString>("absent"); // what must not exist afterwards

    QTest::newRow("folder") << "real/sub" << false << "real/sub"
                            << ""
                            << "";
    QTest::newRow("through a link") << "link/sub" << false << "real/sub"
                                    << ""
                                    << "";
    // The link text is real/../real, so the ".." inside it has to be resolved on the way before
    // sub is opened.
    QTest::newRow("through a relative link with ..") << "up/sub" << false << "real/sub"
                                                     << ""
                                                     << "";
    // The link points to itself; following it has to end with a reason instead of going on
    // forever.
    QTest::newRow("link loop") << "loop/sub" << false << ""
                               << "dem nicht gefolgt werden kann"
                               << "";
    // The reason names the part of the path that is in the way, here "file", and not the whole
    // path.
    QTest::newRow("file on the way") << "file/sub" << false << ""
                                     << "file ist kein Ordner."
                                     << "";
    // Without Create, even the first missing level, real/new, must stay missing.
    QTest::newRow("missing") << "real/new/deeper" << false << ""
                             << "nicht vorhanden"
                             << "real/new";
    QTest::newRow("missing, made") << "real/new/deeper" << true << "real/new/deeper"
                                   << ""
                                   << "";
    // Creating is asked for, yet the missing end of the link is not made: the folder named nowhere
    // must not appear.
    QTest::newRow("missing behind a dangling link") << "dangling/sub" << true << ""
                                                    << "nicht vorhanden"
                                                    << "nowhere";
}

// A folder is found one name at a time; links are followed (as anyone but root follows every
// link), and missing folders are made only where asked and never at the end of a link.
void TestSchemeLocation::folderHandle()
{
    QFETCH(QString, path);
    QFETCH(bool, create);
    QFETCH(QString, target);
    QFETCH(QString, failure);
    QFETCH(QString, absent);
    // Fixes the umask so that the modes checked below do not depend on the caller's.
    const ScopedUmask mask(022);
    QVERIFY(QDir(root()).mkpath(QStringLiteral("real/sub")));
    QVERIFY(QFile(m_dir->filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("real")),
                        m_dir->filePath(QStringLiteral("link"))));
    // symlink() stores the text as given, and a relative target counts from the folder the link
    // lies in.
    QCOMPARE(::symlink("real/../real", QFile::encodeName(m_dir->filePath("up")).constData()), 0);
    QCOMPARE(::symlink("loop", QFile::encodeName(m_dir->filePath("loop")).constData()), 0);
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere")),
                        m_dir->filePath(QStringLiteral("dangling"))));

    // The constructor does the whole walk. It reports the outcome through isOpen() and failure(),
    // so a handle must be asked before it is used.
    const FolderHandle folder(m_dir->filePath(path),
                              create ? FolderHandle::Missing::Create : FolderHandle::Missing::Fail);
    // path() keeps the path as it was asked for, links included, also when opening failed.
    QCOMPARE(folder.path(), m_dir->filePath(path));
    QCOMPARE(folder.isOpen(), !target.isEmpty());
    if (folder.isOpen()) {
        QCOMPARE(folder.failure(), QString());
        struct stat opened;
        struct stat expected;
        QVERIFY(folder.stat(opened));
        QCOMPARE(::stat(QFile::encodeName(m_dir->filePath(target)).constData(), &expected), 0);
        // Inode and device together identify a folder. Comparing them shows that the handle has
        // the link's target open, which comparing names could not.
        QCOMPARE(opened.st_ino, expected.st_ino);
        QCOMPARE(opened.st_dev, expected.st_dev);
        // Only the "missing, made" row gets here, as the other row that creates ends without an
        // open folder.
        if (create) {
            QCOMPARE(modeOf(m_dir->filePath(QStringLiteral("real/new"))), mode_t(0700));
            QCOMPARE(modeOf(m_dir->filePath(target)), mode_t(0700));
        }
    } else {
        QVERIFY2(folder.failure().contains(failure), qPrintable(folder.failure()));
    }
    if (!absent.isEmpty())
        QVERIFY(!QFileInfo::exists(m_dir->filePath(absent)));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file follows because
// the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSchemeLocation)
#include "tst_schemelocation.moc"
