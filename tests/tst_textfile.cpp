/*
 * Checks how text files are read and replaced by running TextFile::read and TextFile::write on
 * real files in a temporary folder that init() makes anew for each test function and data row. The
 * reading tests store raw bytes and compare the decoded text or the full German reason for a
 * refusal. The writing tests look at what is left on disk: contents, mode, owner, inode and stray
 * temporary files. Rows about other users need root, in part also setpriv and a helper program,
 * and are skipped otherwise. Process-wide settings that a test changes, such as the umask or the
 * file size limit, are put back by scope guards.
 */
#include "scheme/atomicfilewriter.h"
#include "scheme/folderhandle.h"
#include "scheme/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString cannotRead = QStringLiteral("Die Datei kann nicht gelesen werden: ");
const QString cannotWrite = QStringLiteral("Die Datei kann nicht geschrieben werden: ");

// Opening with WriteOnly truncates an existing file in place, so its inode, owner and mode stay as
// they were and only the contents change.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives an empty array for a file that cannot be opened as well as for an empty one, so the tests
// compare with non-empty contents to tell the two apart.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Follows symbolic links, so for a link this describes the file it names. The result of stat is
// not checked; the structure starts zeroed so that a missing path does not yield random values.
struct stat statOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The effective user counts, because the kernel goes by it when it checks permissions and gives
// new files an owner.
bool isRoot()
{
    return ::geteuid() == 0;
}

constexpr uid_t nobody = 65534;

// Exports text to path as the user uid with the group gid and the supplementary group
// extraGroup (none when 0), from helper_schemewriter run through setpriv; "ok" or the reason.
QString exportAs(uid_t uid, gid_t gid, gid_t extraGroup, const QString &path, const QString &text)
{
    QProcess process;
    // setpriv takes on the ids and then runs the helper, so only the child loses its rights; the
    // test process stays root and can inspect the result. Clearing or setting the supplementary
    // groups keeps the child from using those of root.
    process.start(QStringLiteral("setpriv"),
                  { QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                    extraGroup ? QStringLiteral("--groups=%1").arg(extraGroup)
                               : QStringLiteral("--clear-groups"),
                    QCoreApplication::applicationDirPath() + QStringLiteral("/helper_schemewriter"),
                    QStringLiteral("export"), path, text });
    // False when setpriv could not be started as well as after 30 seconds. The marker equals
    // neither "ok" nor an expected reason, so the caller's comparison fails and shows it.
    if (!process.waitForFinished(30000))
        return QStringLiteral("<no answer>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Being root is not enough: setpriv must also be found in PATH, or the rows that need another user
// are skipped.
bool canRunAsOthers()
{
    return isRoot() && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

} // namespace

// Qt Test runs the private slots as tests, takes the rows for a test from the slot of the same
// name with _data appended, and calls init() before each row. A new test has to be declared among
// these slots, or it is never run.
class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsText_data();
    void readsText();
    void refusesWhatIsNoText_data();
    void refusesWhatIsNoText();
    void namedPipeReturnsAtOnce();
    void refusesFolderAndMissingFile();
    void refusesTooLargeFile();

    void writesUtf8WithoutByteOrderMark();
    void replacesInOneStepAndKeepsMode();
    void newFileGetsModeOfUmask();
    void failedWriteLeavesOldFile();
    void writeIntoMissingFolderFails();
    void linksAreFollowedOnlyToTheUsersOwnFiles_data();
    void linksAreFollowedOnlyToTheUsersOwnFiles();
    void ownerGroupAndModeAreKept_data();
    void ownerGroupAndModeAreKept();
    void leftoversOfKilledWritesAreCleared();
    void readOnlyFolderIsNamed();
    void unwritableFileIsNotReplaced();
    void rootReplacesNoFilePlantedInASharedFolder();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The temporary files have names that start with a dot, so QDir::Hidden is needed to see them.
    // Only the top folder is listed, not folders that a test makes inside it.
    QStringList leftovers() const
    {
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp-");
    }

    // Destroying the QTemporaryDir removes the folder and its contents, so a test must leave its
    // subfolders writable enough for that.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextFile::init()
{
    // Assigning the new folder destroys the previous one, so no file, mode or owner is carried
    // over from one row to the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextFile::readsText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("UTF-8") << QByteArray("$oben-schrift: #000000; // gr\xC3\xBCn\n")
                           << QStringLiteral("$oben-schrift: #000000; // grün\n");
    // Only the mark is dropped; the line end CR LF must come through unchanged.
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBF{\"oben\": 1}\r\n") << QStringLiteral("{\"oben\": 1}\r\n");
    // The length is given because the bytes contain NULs, at which a plain C string would end.
    // After the mark FF FE, E4 00 is U+00E4 and 0A 00 the line feed.
    QTest::newRow("UTF-16 little endian")
        << QByteArray("\xFF\xFE\xE4\x00\n\x00", 6) << QStringLiteral("ä\n");
    // D83D DE00 is a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, one character made
    // of two UTF-16 units.
    QTest::newRow("UTF-16 big endian, outside the BMP")
        << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6) << QStringLiteral("\U0001F600");
}

void TestTextFile::readsText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(writeBytes(path("a.css"), bytes));
    const SchemeResult<QString> read = TextFile::read(path("a.css"));
    QVERIFY2(read.isValid(), qPrintable(read.error().reason()));
    QCOMPARE(read.value(), text);
}

void TestTextFile::refusesWhatIsNoText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString notUtf8 = QStringLiteral("sie ist kein gültiger UTF-8-Text.");
    // FC is ü in Windows-1252 but can start no UTF-8 sequence. The rows below are refused for
    // subtler reasons: C3 lacks its second byte, C0 AF spells "/" in two bytes instead of one, ED
    // A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last
    // code point.
    QTest::newRow("Windows-1252") << QByteArray("gr\xFCn") << notUtf8;
    QTest::newRow("cut sequence at the end") << QByteArray("gr\xC3") << notUtf8;
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << notUtf8;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << notUtf8;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << notUtf8;
    // NUL is valid UTF-8, so this needs a check of its own beside the decoding.
    QTest::newRow("NUL") << QByteArray("a\0b", 3)
                         << QStringLiteral("sie enthält Nullzeichen, ist also keine Textdatei.");
    QTest::newRow("UTF-16 without byte order mark")
        << QByteArray("a\0b\0", 4)
        << QStringLiteral("sie enthält Nullzeichen, ist also keine Textdatei.");
    // The literal is split because the "a" would otherwise be read as another hex digit of \xFE.
    // Three bytes follow the mark: one whole unit and half of a second.
    QTest::newRow("UTF-16 of odd length")
        << QByteArray("\xFF\xFE"
                      "a\0b",
                      5)
        << QStringLiteral("sie endet mitten in einem UTF-16-Zeichen.");
    // 3D D8 is the high surrogate D83D, and the text ends before the low one that must follow it.
    QTest::newRow("UTF-16 ending in half a pair")
        << QByteArray("\xFF\xFE\x3D\xD8", 4)
        << QStringLiteral("sie ist kein gültiger UTF-16-Text.");
    // Read as big endian, DE 00 is the low surrogate DE00 with no high one before it.
    QTest::newRow("UTF-16 with a lone low surrogate")
        << QByteArray("\xFE\xFF\xDE\x00\x00a", 6)
        << QStringLiteral("sie ist kein gültiger UTF-16-Text.");
    const QString twoMarks = QStringLiteral("sie beginnt mit den Byte-Order-Marks zweier "
                                            "Kodierungen (UTF-8 und UTF-16).");
    // These bytes are also invalid UTF-8 and contain NULs. The expected reason is the one about
    // the two marks, so that check has to come before the others.
    QTest::newRow("UTF-8 mark, then a UTF-16 one")
        << QByteArray("\xEF\xBB\xBF\xFF\xFE:\0r\0", 9) << twoMarks;
    QTest::newRow("UTF-8 mark, then a big-endian UTF-16 one")
        << QByteArray("\xEF\xBB\xBF\xFE\xFF\0:\0r", 9) << twoMarks;
    // Without a check for the second mark this would pass as text: the six bytes after FF FE form
    // the units BBEF, 3ABF and 0A72, which are no surrogates and no NULs.
    QTest::newRow("UTF-16 mark, then a UTF-8 one")
        << QByteArray("\xFF\xFE\xEF\xBB\xBF:r\n") << twoMarks;
    const QString doubled = QStringLiteral("sie beginnt mit zwei Byte-Order-Marks.");
    // A second mark decodes without error to U+FEFF, so decoding alone would let it through as an
    // invisible first character.
    QTest::newRow("UTF-8 mark doubled")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF:root {}") << doubled;
    QTest::newRow("UTF-16 mark doubled") << QByteArray("\xFF\xFE\xFF\xFE:\0r\0", 8) << doubled;
}

void TestTextFile::refusesWhatIsNoText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(writeBytes(path("a.css"), bytes));
    const SchemeResult<QString> read = TextFile::read(path("a.css"));
    QVERIFY(!read.isValid());
    QCOMPARE(read.error().kind(), SchemeError::Kind::File);
    // The caller says what failed; the file says why.
    QCOMPARE(read.error().message(), QString());
    QCOMPARE(read.error().reason(), cannotRead + reason);
}

void TestTextFile::namedPipeReturnsAtOnce()
{
    const QString fifo = path("pipe.css");
    // Mode 0600 lets the user read the pipe, so the refusal must come from the kind of file and
    // not from missing permission.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opened for reading, a pipe without a writer would block: the test would hang.
    const SchemeResult<QString> read = TextFile::read(fifo);
    QCOMPARE(read.error().reason(),
             cannotRead + QStringLiteral("sie ist keine gewöhnliche Datei."));
}

void TestTextFile::refusesFolderAndMissingFile()
{
    QCOMPARE(TextFile::read(m_dir->path()).error().reason(),
             cannotRead + QStringLiteral("das ist ein Ordner."));
    QCOMPARE(TextFile::read(path("fehlt.css")).error().reason(),
             cannotRead + QStringLiteral("nicht vorhanden."));
}

void TestTextFile::refusesTooLargeFile()
{
    // The limit is inclusive: 10 bytes pass a limit of 10 and 11 do not. The last line reads the
    // same 11 bytes under a larger limit, which shows that only the limit stood in the way.
    QVERIFY(writeBytes(path("a.css"), QByteArray(10, 'x')));
    QCOMPARE(TextFile::read(path("a.css"), 10).value(), QString(10, u'x'));
    QVERIFY(writeBytes(path("a.css"), QByteArray(11, 'x')));
    const SchemeResult<QString> read = TextFile::read(path("a.css"), 10);
    QCOMPARE(read.error().reason(), cannotRead + QStringLiteral("sie ist größer als 10 Bytes."));
    QVERIFY(!read.isValid());
    QCOMPARE(TextFile::read(path("a.css"), 2 * 1024 * 1024).value(), QString(11, u'x'));
}

void TestTextFile::writesUtf8WithoutByteOrderMark()
{
    // A SchemeError converts to true when there is an error, so the negation means that the write
    // succeeded.
    QVERIFY(!TextFile::write(path("a.scss"), QStringLiteral("// Grün\n")));
    QCOMPARE(readBytes(path("a.scss")), QByteArray("// Gr\xC3\xBCn\n"));
    QCOMPARE(leftovers(), QStringList());
}

void TestTextFile::replacesInOneStepAndKeepsMode()
{
    const QString file = path("a.css");
    QVERIFY(writeBytes(file, "alt\n"));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    // A reader that holds the old file open keeps reading the old contents whole.
    QFile reader(file);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    // The open reader keeps the old inode in use, so its number cannot be given to the new file
    // and the comparison below is reliable.
    const ino_t oldInode = statOf(file).st_ino;

    QVERIFY(!TextFile::write(file, QStringLiteral("neu\n")));
    QCOMPARE(readBytes(file), QByteArray("neu\n"));
    QCOMPARE(reader.readAll(), QByteArray("alt\n"));
    QVERIFY(statOf(file).st_ino != oldInode);
    // The mask 07777 drops the bits for the file type and keeps the permissions with the set-ID
    // and sticky bits.
    QCOMPARE(statOf(file).st_mode & 07777, mode_t(0640));
    QCOMPARE(leftovers(), QStringList());

    // Through a link, the file it names is replaced and the link stays.
    const QString link = path("link.css");
    QVERIFY(QFile::link(file, link));
    QVERIFY(!TextFile::write(link, QStringLiteral("verlinkt\n")));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(file), QByteArray("verlinkt\n"));
    QCOMPARE(statOf(file).st_mode & 07777, mode_t(0640));
}

void TestTextFile::newFileGetsModeOfUmask()
{
    // A new file starts from 0666, and 0666 without the bits of 027 is 0640. The umask belongs to
    // the whole process, and a failing QVERIFY returns at once, hence the guard.
    const mode_t oldMask = ::umask(027);
    const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });
    QVERIFY(!TextFile::write(path("neu.css"), QStringLiteral("x")));
    QCOMPARE(statOf(path("neu.css")).st_mode & 07777, mode_t(0640));
}

void TestTextFile::failedWriteLeavesOldFile()
{
    const QString file = path("a.css");
    QVERIFY(writeBytes(file, "alt\n"));
    rlimit oldLimit {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write call fail with an error that can be reported.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    });
    // Only the soft limit is lowered. An unprivileged process could not raise the hard limit
    // again, and the guard would then be unable to restore the old state.
    const rlimit small { 4096, oldLimit.rlim_max };
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // 10000 characters of one byte each exceed the 4096 allowed, so the write breaks off partway
    // through the new contents.
    const SchemeError error = TextFile::write(file, QString(10000, u'x'));
    QCOMPARE(error.kind(), SchemeError::Kind::File);
    QCOMPARE(error.reason(), cannotWrite + QStringLiteral("die Datei würde zu groß."));
    QCOMPARE(readBytes(file), QByteArray("alt\n"));
    QCOMPARE(leftovers(), QStringList());

    // A folder in the file's place stays too.
    QVERIFY(QDir().mkpath(path("ordner.css")));
    QCOMPARE(TextFile::write(path("ordner.css"), QStringLiteral("x")).reason(),
             cannotWrite + QStringLiteral("das ist ein Ordner."));
    QVERIFY(QFileInfo(path("ordner.css")).isDir());
}

void TestTextFile::writeIntoMissingFolderFails()
{
    const QString file = path("fehlt/a.css");
    QCOMPARE(TextFile::write(file, QStringLiteral("x")).reason(),
             cannotWrite + QStringLiteral("ihr Ordner ist nicht vorhanden."));
    QVERIFY(!QFileInfo::exists(path("fehlt")));
    // A plain file where the folder should be is reported in the same way as a missing folder.
    QVERIFY(writeBytes(path("datei"), "x"));
    QCOMPARE(TextFile::write(path("datei/a.css"), QStringLiteral("x")).reason(),
             cannotWrite + QStringLiteral("ihr Ordner ist nicht vorhanden."));
}

void TestTextFile::linksAreFollowedOnlyToTheUsersOwnFiles_data()
{
    QTest::addColumn<QString>("link"); // how gui.css is made
    QTest::addColumn<QString>("reason"); // a part of the refusal; empty: written through
    QTest::addColumn<bool>("needsRoot");
    QTest::newRow("link to the user's own file") << "own"
                                                 << "" << false;
    QTest::newRow("dangling link") << "dangling"
                                   << "ist ein symbolischer Verweis auf fehlt.css, das es nicht "
                                      "gibt; über einen solchen Verweis wird keine Datei angelegt"
                                   << false;
    // Both links and the file at the end belong to the user, yet this is refused: only a single
    // link is followed.
    QTest::newRow("link to a link") << "chain"
                                    << "auf einen weiteren Verweis, between.css" << false;
    QTest::newRow("link to a folder") << "folder"
                                      << "das ist ein Ordner" << false;
    QTest::newRow("another user's link to a root-only file")
        << "planted"
        << "ist ein symbolischer Verweis eines anderen Benutzers" << true;
    QTest::newRow("root's link to another user's file")
        << "to other's file"
        << "das einem anderen Benutzer gehört" << true;
    QTest::newRow("root's link into another user's folder") << "into other's folder"
                                                            << "in dessen Ordner liegt" << true;
}

// Exporting onto gui.css -> /root-only/file as root must not replace the root-only file, nor
// make another user's file root's; a link of the user's own to their own file is written
// through and stays a link. Whatever is refused is left as it was, and nothing appears.
void TestTextFile::linksAreFollowedOnlyToTheUsersOwnFiles()
{
    QFETCH(QString, link);
    QFETCH(QString, reason);
    QFETCH(bool, needsRoot);
    if (needsRoot && !isRoot())
        QSKIP("needs root to give files to another user");
    const QString gui = path("gui.css");
    const QString own = path("own.css");
    QVERIFY(writeBytes(own, "alt\n"));
    const QString other = path("other");
    QVERIFY(QDir().mkdir(other));
    const QString othersFile = other + QStringLiteral("/theirs.css");
    QVERIFY(writeBytes(othersFile, "alt\n"));
    // The file that must either get the new text or stay untouched, depending on the row.
    QString target = own;
    if (link == QLatin1String("own")) {
        QCOMPARE(::symlink("own.css", encoded(gui).constData()), 0);
    } else if (link == QLatin1String("dangling")) {
        QCOMPARE(::symlink("fehlt.css", encoded(gui).constData()), 0);
        target = path("fehlt.css");
    } else if (link == QLatin1String("chain")) {
        QCOMPARE(::symlink("own.css", encoded(path("between.css")).constData()), 0);
        QCOMPARE(::symlink("between.css", encoded(gui).constData()), 0);
    } else if (link == QLatin1String("folder")) {
        QCOMPARE(::symlink("other", encoded(gui).constData()), 0);
        // A file inside the linked folder is watched, to show that nothing in there was changed.
        target = othersFile;
    } else if (link == QLatin1String("planted")) {
        QCOMPARE(::chmod(encoded(own).constData(), 0600), 0);
        QCOMPARE(::symlink(encoded(own).constData(), encoded(gui).constData()), 0);
        // lchown gives away the link itself; chown would follow it and change the owner of the
        // file it names.
        QCOMPARE(::lchown(encoded(gui).constData(), nobody, nobody), 0);
    } else if (link == QLatin1String("to other's file")) {
        QCOMPARE(::chown(encoded(own).constData(), nobody, nobody), 0);
        QCOMPARE(::symlink("own.css", encoded(gui).constData()), 0);
    } else {
        // Only the folder changes hands. The file in it still belongs to root, so the refusal
        // rests on the owner of the folder alone.
        QCOMPARE(::chown(encoded(other).constData(), nobody, nobody), 0);
        QCOMPARE(::symlink("other/theirs.css", encoded(gui).constData()), 0);
        target = othersFile;
    }
    // Taken after the changes of owner above, so that the later comparison shows only what the
    // write did.
    const struct stat before = statOf(target);

    const SchemeError error = TextFile::write(gui, QStringLiteral("neu\n"));
    QVERIFY(QFileInfo(gui).isSymLink());
    QCOMPARE(leftovers(), QStringList());
    if (reason.isEmpty()) {
        QVERIFY2(!error, qPrintable(error.reason()));
        QCOMPARE(readBytes(target), QByteArray("neu\n"));
        return;
    }
    QVERIFY2(error.reason().startsWith(cannotWrite) && error.reason().contains(reason),
             qPrintable(error.reason()));
    // A refused link is named; a folder at its end is said to be one, as without a link.
    QVERIFY2(link == QLatin1String("folder") || error.reason().contains(gui),
             qPrintable(error.reason()));
    // The dangling link must not have caused its missing target to be created.
    QCOMPARE(QFileInfo::exists(target), link != QLatin1String("dangling"));
    if (QFileInfo::exists(target) && !QFileInfo(target).isDir()) {
        QCOMPARE(readBytes(target), QByteArray("alt\n"));
        QCOMPARE(statOf(target).st_uid, before.st_uid);
        // An unchanged inode shows that the file was not even replaced by a copy with equal
        // contents.
        QCOMPARE(statOf(target).st_ino, before.st_ino);
    }
}

void TestTextFile::ownerGroupAndModeAreKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("othersFile"); // the file belongs to another user
    QTest::addColumn<bool>("byMember"); // a member of the file's group exports, not root
    // With a common umask of 022 a new file would get 0644, so 0604 can only come from the old
    // file.
    QTest::newRow("mode of the user's own file") << 0604 << false << false;
    QTest::newRow("another user's file exported onto by root") << 0640 << true << false;
    QTest::newRow("a group's file exported onto by a member") << 0664 << true << true;
}

// Root exporting onto a user's file must not lock the user out, and a group's shared file must
// stay the group's. The owner can be kept only by root: a member keeps the group and the mode.
void TestTextFile::ownerGroupAndModeAreKept()
{
    QFETCH(int, mode);
    QFETCH(bool, othersFile);
    QFETCH(bool, byMember);
    if (othersFile && !(byMember ? canRunAsOthers() : isRoot()))
        QSKIP("needs root (and setpriv) to give files to other users");
    // Plain numbers suffice for chown, so no accounts with these ids have to exist.
    const uid_t owner = 64001;
    const uid_t member = 64002;
    const gid_t team = 64000;
    const QString file = path("gui.css");
    QVERIFY(writeBytes(file, "alt\n"));
    if (othersFile) {
        // The member must reach and write the folder; without the set-group-ID bit, which
        // would give the new file the group by itself.
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0775), 0);
        QCOMPARE(::chown(encoded(m_dir->path()).constData(), owner, team), 0);
        QCOMPARE(::chown(encoded(file).constData(), owner, team), 0);
    }
    QCOMPARE(::chmod(encoded(file).constData(), mode_t(mode)), 0);

    // The member's primary group is 64002 and the team only a supplementary one. The new file
    // therefore starts in the wrong group and has to be moved to group 64000 explicitly.
    if (byMember)
        QCOMPARE(exportAs(member, member, team, file, QStringLiteral("neu")), QStringLiteral("ok"));
    else
        QVERIFY(!TextFile::write(file, QStringLiteral("neu")));
    QCOMPARE(readBytes(file), QByteArray("neu"));
    const struct stat info = statOf(file);
    QCOMPARE(info.st_mode & 07777, mode_t(mode));
    // Only root can give a file away, so after a member's export the new file belongs to 64002
    // instead of 64001.
    QCOMPARE(info.st_uid, othersFile ? (byMember ? member : owner) : ::geteuid());
    QCOMPARE(info.st_gid, othersFile ? team : ::getegid());
    QCOMPARE(leftovers(), QStringList());
}

// A write killed before its rename leaves its temporary file; the next export to that file
// clears it away, but not the temporary file of a write still at work (it holds its lock) and not
// those of other files.
void TestTextFile::leftoversOfKilledWritesAreCleared()
{
    const QString file = path("gui.css");
    QVERIFY(writeBytes(file, "alt\n"));
    const QString dead = path(".gui.css.tmp-tot");
    const QString live = path(".gui.css.tmp-lebt");
    const QString otherFile = path(".andere.css.tmp-tot");
    for (const QString &leftover : { dead, live, otherFile })
        QVERIFY(writeBytes(leftover, "halb"));
    const int held = ::open(encoded(live).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    const auto release = qScopeGuard([held] { ::close(held); });
    // A flock lock belongs to the open file description. Another open of the same file conflicts
    // with it even within this process, so the writer sees the file as in use until the descriptor
    // is closed.
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    // A clearing that runs while this write's own temporary file exists leaves it alone.
    bool cleared = false;
    AtomicFileWriter::setTemporaryHook([&](const QString &) {
        const FolderHandle folder(m_dir->path());
        AtomicFileWriter::removeLeftovers(folder, "gui.css");
        cleared = true;
    });
    // The hook is static and refers to local variables of this test, so it must be removed before
    // they go out of scope.
    const auto restore = qScopeGuard([] { AtomicFileWriter::setTemporaryHook({}); });
    const SchemeError error = TextFile::write(file, QStringLiteral("neu"));
    QVERIFY2(!error, qPrintable(error.reason()));
    // Without this the test would also pass if the hook had never been called.
    QVERIFY(cleared);
    QCOMPARE(readBytes(file), QByteArray("neu"));
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(live));
    QVERIFY(QFileInfo::exists(otherFile));
}

// A writable file in a folder that may not be written: the replacement needs a new file beside
// it, and the reason names the folder.
void TestTextFile::readOnlyFolderIsNamed()
{
    const QString folder = path("nurlesen");
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/gui.css");
    QVERIFY(writeBytes(file, "alt\n"));
    QCOMPARE(::chmod(encoded(file).constData(), 0666), 0);
    QCOMPARE(::chmod(encoded(folder).constData(), 0555), 0);
    // Without write permission on the folder, QTemporaryDir could not delete the file in it
    // afterwards.
    const auto restore = qScopeGuard([&] { ::chmod(encoded(folder).constData(), 0755); });
    const QString expected = cannotWrite
        + QStringLiteral("der Ordner %1 erlaubt kein Schreiben, und die Datei wird über eine neue "
                         "Datei in diesem Ordner ersetzt.")
              .arg(folder);
    QString reason;
    if (isRoot()) {
        // Root may write anywhere: another user tries.
        if (!canRunAsOthers())
            QSKIP("needs setpriv to run as another user");
        // QTemporaryDir makes its folder accessible to its owner only; the other user has to be
        // let through to reach the path at all.
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
        QCOMPARE(::chown(encoded(folder).constData(), nobody, nobody), 0);
        reason = exportAs(nobody, nobody, 0, file, QStringLiteral("neu"));
    } else {
        reason = TextFile::write(file, QStringLiteral("neu")).reason();
    }
    QCOMPARE(reason, expected);
    QCOMPARE(readBytes(file), QByteArray("alt\n"));
}

// As the scheme file: a file the user may not write is not replaced, though the folder allows it.
void TestTextFile::unwritableFileIsNotReplaced()
{
    const QString file = path("gui.css");
    QVERIFY(writeBytes(file, "alt\n"));
    // Replacing by rename needs write permission on the folder only, so the system would allow it
    // here. The refusal depends on the writer looking at the mode of the old file.
    QCOMPARE(::chmod(encoded(file).constData(), 0444), 0);
    QString reason;
    if (isRoot()) {
        if (!canRunAsOthers())
            QSKIP("needs setpriv to run as another user");
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
        // The other user owns both the folder and the file, which leaves the file's mode 0444 as
        // the only obstacle.
        QCOMPARE(::chown(encoded(m_dir->path()).constData(), nobody, nobody), 0);
        QCOMPARE(::chown(encoded(file).constData(), nobody, nobody), 0);
        reason = exportAs(nobody, nobody, 0, file, QStringLiteral("neu"));
    } else {
        reason = TextFile::write(file, QStringLiteral("neu")).reason();
    }
    QCOMPARE(reason, cannotWrite + QStringLiteral("keine Berechtigung."));
    QCOMPARE(readBytes(file), QByteArray("alt\n"));
}

// In a sticky folder that everyone may write (like /tmp), root does not replace a file that
// another user put there under the export's name; a new file of its own it makes.
void TestTextFile::rootReplacesNoFilePlantedInASharedFolder()
{
    if (!isRoot())
        QSKIP("needs root");
    const QString shared = path("tmp");
    QVERIFY(QDir().mkdir(shared));
    // Set by chmod because the mode of a newly made folder is cut down by the umask.
    QCOMPARE(::chmod(encoded(shared).constData(), 01777), 0);
    const QString planted = shared + QStringLiteral("/gui.css");
    QVERIFY(writeBytes(planted, "fremd\n"));
    QCOMPARE(::chown(encoded(planted).constData(), nobody, nobody), 0);
    const SchemeError error = TextFile::write(planted, QStringLiteral("neu"));
    QCOMPARE(error.reason(),
             cannotWrite
                 + QStringLiteral("%1 gehört einem anderen Benutzer und liegt in einem Ordner, in "
                                  "dem auch andere Benutzer schreiben dürfen; mit "
                                  "Administratorrechten benutzt das Programm sie nicht.")
                       .arg(planted));
    QCOMPARE(readBytes(planted), QByteArray("fremd\n"));
    QCOMPARE(statOf(planted).st_uid, nobody);

    // Success in the same folder shows that the refusal above was due to the owner of the file and
    // not to the folder being shared.
    const QString fresh = shared + QStringLiteral("/neu.css");
    QVERIFY(!TextFile::write(fresh, QStringLiteral("neu")));
    QCOMPARE(statOf(fresh).st_uid, uid_t(0));
}

// Creates a QCoreApplication, which applicationDirPath() needs to find the helper, and requires no
// display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
