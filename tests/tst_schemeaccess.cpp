#include "heldschemelock.h"

#include "scheme/atomicfilewriter.h"
#include "scheme/folderhandle.h"
#include "scheme/inifile.h"
#include "scheme/profilelock.h"
#include "scheme/schemelocation.h"

#include <QtTest>

#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Who may use which scheme file: links, the lock file, files shared by a group, hard links. The
// cases of other users run as root, with helper processes started as those users (setpriv); run
// as anyone else they print SKIPPED.
class TestSchemeAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void lockFileLinkIsNotFollowed_data();
    void lockFileLinkIsNotFollowed();
    void lockFileGetsTheSchemeFilesBits();
    void hardLinkIsReplaced();
    void rootFollowsLinksOnlyToTheLinkOwnersFiles_data();
    void rootFollowsLinksOnlyToTheLinkOwnersFiles();
    void rootKeepsTheOwnerOfAFollowedLink();
    void groupKeepsItsSharedFile();
    void replacementIsNeverMoreOpenThanTheFile_data();
    void replacementIsNeverMoreOpenThanTheFile();
    void rootCreatesNothingInASwappedFolder_data();
    void rootCreatesNothingInASwappedFolder();
    void rootLeavesAFolderOfOthersAlone_data();
    void rootLeavesAFolderOfOthersAlone();
    void rootTakesNoLockOfAnotherUsersFolder();

private:
    QString schemePath() const { return m_dir->filePath(QStringLiteral("schema.ini")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QByteArray original("[Alt]\nH1=#000001\n");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

struct stat statOf(const QString &path)
{
    struct stat info
    {
    };
    ::lstat(encoded(path).constData(), &info);
    return info;
}

bool isRoot()
{
    return ::geteuid() == 0;
}

// One save through IniFile; the reason when it failed.
QString saveOnce(const QString &path)
{
    IniFile file(path);
    SchemeError error
        = file.writeString(QStringLiteral("Neu"), QStringLiteral("H1"), QStringLiteral("#000002"));
    if (!error)
        error = file.updateFile();
    if (!error)
        return QString();
    return error.reason().isEmpty() ? error.message() : error.reason();
}

struct HelperRun
{
    int exitCode = -1;
    QStringList output;
};

// Runs helper_schemewriter as the user uid with the group gid and the supplementary group
// extraGroup (none when 0), under umask 077.
HelperRun runAs(uid_t uid, gid_t gid, gid_t extraGroup, const QStringList &arguments)
{
    const QString helper
        = QCoreApplication::applicationDirPath() + QStringLiteral("/helper_schemewriter");
    QStringList setpriv { QStringLiteral("--reuid=%1").arg(uid),
                          QStringLiteral("--regid=%1").arg(gid) };
    setpriv << (extraGroup ? QStringLiteral("--groups=%1").arg(extraGroup)
                           : QStringLiteral("--clear-groups"));
    setpriv << helper;
    QProcess process;
    // The strictest umask, so what the helper creates gets only the bits the program gives it.
    // setpriv starts the helper itself: a shell started as the other user could not reach a
    // build folder that only root may enter.
    process.setChildProcessModifier([] { ::umask(077); });
    process.start(QStringLiteral("setpriv"), setpriv + arguments);
    HelperRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.output
        = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

bool canRunAsOthers()
{
    return isRoot() && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// Whether the user uid may open the file for reading.
bool mayRead(uid_t uid, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("setpriv"),
                  { QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                    QStringLiteral("--clear-groups"), QStringLiteral("cat"), path });
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Every entry below folder, links not followed, with the owner of the folder it lies in.
struct Entry
{
    QString path;
    uid_t owner;
    uid_t folderOwner;
};

void collectEntries(const QString &folder, QList<Entry> &entries)
{
    const struct stat folderInfo = statOf(folder);
    const QFileInfoList found = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden
                                                           | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : found) {
        const struct stat info = statOf(entry.filePath());
        entries.append({ entry.filePath(), info.st_uid, folderInfo.st_uid });
        if (S_ISDIR(info.st_mode))
            collectEntries(entry.filePath(), entries);
    }
}

} // namespace

void TestSchemeAccess::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSchemeAccess::lockFileLinkIsNotFollowed_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a missing file") << false;
    QTest::newRow("link to an existing file") << true;
}

// A link in the lock file's place fails the save: it neither creates nor opens the file it leads
// to (schema.ini.lock -> /etc/nologin created /etc/nologin).
void TestSchemeAccess::lockFileLinkIsNotFollowed()
{
    QFETCH(bool, targetExists);
    QVERIFY(writeBytes(schemePath(), original));
    const QString victim = m_dir->filePath(QStringLiteral("victim"));
    if (targetExists)
        QVERIFY(writeBytes(victim, "keep"));
    QVERIFY(QFile::link(victim, schemePath() + QStringLiteral(".lock")));

    const QString reason = saveOnce(schemePath());
    QCOMPARE(reason,
             QStringLiteral("Die Sperrdatei %1.lock ist ein symbolischer Verweis; ihm wird nicht "
                            "gefolgt.")
                 .arg(schemePath()));
    QCOMPARE(readBytes(schemePath()), original);
    QCOMPARE(QFileInfo::exists(victim), targetExists);
    if (targetExists)
        QCOMPARE(readBytes(victim), QByteArray("keep"));
}

// Under umask 077 a new lock file would be 0600, and no other user who may write the scheme file
// could take its lock. It gets the scheme file's bits instead, and one of this user's that lacks
// them gets them back.
void TestSchemeAccess::lockFileGetsTheSchemeFilesBits()
{
    QVERIFY(writeBytes(schemePath(), original));
    QCOMPARE(::chmod(encoded(schemePath()).constData(), 0664), 0);
    const mode_t oldMask = ::umask(077);
    const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });

    QCOMPARE(saveOnce(schemePath()), QString());
    const QString lock = schemePath() + QStringLiteral(".lock");
    QCOMPARE(statOf(lock).st_mode & 07777, mode_t(0664));
    QCOMPARE(statOf(schemePath()).st_mode & 07777, mode_t(0664));

    QCOMPARE(::chmod(encoded(lock).constData(), 0600), 0);
    QCOMPARE(saveOnce(schemePath()), QString());
    QCOMPARE(statOf(lock).st_mode & 07777, mode_t(0664));
}

// A save replaces the file: another hard link to it keeps the old text, as with editors that
// save atomically.
void TestSchemeAccess::hardLinkIsReplaced()
{
    QVERIFY(writeBytes(schemePath(), original));
    const QString other = m_dir->filePath(QStringLiteral("other.ini"));
    QCOMPARE(::link(encoded(schemePath()).constData(), encoded(other).constData()), 0);
    QCOMPARE(saveOnce(schemePath()), QString());
    QCOMPARE(readBytes(other), original);
    QCOMPARE(IniFile(schemePath()).readSections(), QStringList({ "Alt", "Neu" }));
    QCOMPARE(statOf(schemePath()).st_nlink, nlink_t(1));
}

void TestSchemeAccess::rootFollowsLinksOnlyToTheLinkOwnersFiles_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("schema.ini is the link") << "file";
    QTest::newRow("a folder on the way is the link") << "folder";
    QTest::newRow("schema.ini is a dangling link") << "dangling";
}

// Run as root with a user's HOME (sudo -E), ~/.config/tintvane/schema.ini -> /etc/passwd must not
// make root's save write /etc/passwd: a link of another user to a file that is not that user's
// is not followed, for reading or writing, and nothing appears beside its target.
void TestSchemeAccess::rootFollowsLinksOnlyToTheLinkOwnersFiles()
{
    QFETCH(QString, link);
    const bool folderLink = link == QLatin1String("folder");
    const bool dangling = link == QLatin1String("dangling");
    if (!isRoot()) {
        QTest::qSkip("SKIPPED: needs root", __FILE__, __LINE__);
        return;
    }
    const uid_t nobody = 65534;
    const QString system = m_dir->filePath(QStringLiteral("etc"));
    QVERIFY(QDir().mkdir(system));
    const QString passwd = system + QStringLiteral("/schema.ini");
    if (!dangling)
        QVERIFY(writeBytes(passwd, original));
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkdir(home));
    QCOMPARE(::chown(encoded(home).constData(), nobody, nobody), 0);
    QString path;
    if (folderLink) {
        QCOMPARE(::symlink(encoded(system).constData(), encoded(home + "/config").constData()), 0);
        QCOMPARE(::lchown(encoded(home + "/config").constData(), nobody, nobody), 0);
        path = home + QStringLiteral("/config/schema.ini");
    } else {
        path = home + QStringLiteral("/schema.ini");
        QCOMPARE(::symlink(encoded(passwd).constData(), encoded(path).constData()), 0);
        QCOMPARE(::lchown(encoded(path).constData(), nobody, nobody), 0);
    }

    IniFile file(path);
    QVERIFY(file.readSections().isEmpty());
    QVERIFY2(file.readFailure().contains(QStringLiteral("symbolischer Verweis")),
             qPrintable(file.readFailure()));
    // A dangling link lies in the user's folder, where root creates nothing either.
    const QString reason = saveOnce(path);
    QVERIFY2(dangling ? reason.contains(QStringLiteral("gehört einem anderen Benutzer"))
                      : reason.startsWith(
                          QStringLiteral("Die Datei %1 kann nicht gelesen werden: ").arg(path)),
             qPrintable(reason));
    QCOMPARE(readBytes(passwd), dangling ? QByteArray("<missing>") : original);
    QCOMPARE(QDir(system).entryList(QDir::Files | QDir::Hidden),
             dangling ? QStringList() : QStringList { "schema.ini" });
    if (dangling) {
        QVERIFY(QFileInfo(path).isSymLink());
        return;
    }

    // The same link made by root itself is root's own, and followed.
    QCOMPARE(::lchown(encoded(folderLink ? home + "/config" : path).constData(), 0, 0), 0);
    QCOMPARE(IniFile(path).readSections(), QStringList { "Alt" });
}

// A link of a user to that user's own file (a synced folder) is followed by root, and the file
// stays the user's; root still writes only into a folder of its own.
void TestSchemeAccess::rootKeepsTheOwnerOfAFollowedLink()
{
    if (!isRoot()) {
        QTest::qSkip("SKIPPED: needs root", __FILE__, __LINE__);
        return;
    }
    const uid_t nobody = 65534;
    const QString synced = m_dir->filePath(QStringLiteral("synced.ini"));
    QVERIFY(writeBytes(synced, original));
    QCOMPARE(::chown(encoded(synced).constData(), nobody, nobody), 0);
    QCOMPARE(::chmod(encoded(synced).constData(), 0640), 0);
    QCOMPARE(::symlink(encoded(synced).constData(), encoded(schemePath()).constData()), 0);
    QCOMPARE(::lchown(encoded(schemePath()).constData(), nobody, nobody), 0);

    QCOMPARE(IniFile(schemePath()).readSections(), QStringList { "Alt" });
    QCOMPARE(saveOnce(schemePath()), QString());
    QVERIFY(QFileInfo(schemePath()).isSymLink());
    QCOMPARE(IniFile(synced).readSections(), QStringList({ "Alt", "Neu" }));
    const struct stat info = statOf(synced);
    QCOMPARE(info.st_uid, uid_t(nobody));
    QCOMPARE(info.st_gid, gid_t(nobody));
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

// Two members of a group save in turn into a group-writable schema.ini in a group-writable
// folder, each under umask 077: the file keeps its group and mode (its owner cannot be kept), the
// lock file gets the same bits and group, and so the second member may save after the first.
void TestSchemeAccess::groupKeepsItsSharedFile()
{
    if (!canRunAsOthers()) {
        QTest::qSkip("SKIPPED: needs root and setpriv to run as other users", __FILE__, __LINE__);
        return;
    }
    const uid_t owner = 64001;
    const uid_t first = 64002;
    const uid_t second = 64003;
    const gid_t team = 64000;
    const gid_t own = 64010;
    QCOMPARE(::chown(encoded(m_dir->path()).constData(), owner, team), 0);
    QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 02775), 0);
    QVERIFY(writeBytes(schemePath(), original));
    QCOMPARE(::chown(encoded(schemePath()).constData(), owner, team), 0);
    QCOMPARE(::chmod(encoded(schemePath()).constData(), 0664), 0);

    const QString lock = schemePath() + QStringLiteral(".lock");
    for (const uid_t member : { first, second }) {
        const QString name = QStringLiteral("Von%1").arg(member);
        const HelperRun run
            = runAs(member, own, team, { "write", schemePath(), name, "H1", "#000003" });
        QCOMPARE(run.output, QStringList { "ok" });
        const struct stat file = statOf(schemePath());
        QCOMPARE(file.st_uid, member);
        QCOMPARE(file.st_gid, team);
        QCOMPARE(file.st_mode & 07777, mode_t(0664));
        const struct stat lockInfo = statOf(lock);
        QCOMPARE(lockInfo.st_gid, team);
        QCOMPARE(lockInfo.st_mode & 07777, mode_t(0664));
    }
    QCOMPARE(IniFile(schemePath()).readSections(),
             QStringList({ "Alt", QStringLiteral("Von%1").arg(first),
                           QStringLiteral("Von%1").arg(second) }));
    ::chmod(encoded(m_dir->path()).constData(), 0700);
}

void TestSchemeAccess::replacementIsNeverMoreOpenThanTheFile_data()
{
    QTest::addColumn<int>("oldMode"); // -1: no file yet
    QTest::addColumn<int>("mask");
    QTest::newRow("private file") << 0600 << 022;
    QTest::newRow("private file, no umask") << 0600 << 0;
    QTest::newRow("file for the group") << 0640 << 022;
    QTest::newRow("new file") << -1 << 022;
    QTest::newRow("new file, strict umask") << -1 << 077;
}

// A save of a private schema.ini makes the replacement beside it: from the moment it exists, no
// one may open it with rights the finished file does not give, and another user cannot read the
// schemes in it.
void TestSchemeAccess::replacementIsNeverMoreOpenThanTheFile()
{
    QFETCH(int, oldMode);
    QFETCH(int, mask);
    if (oldMode >= 0) {
        QVERIFY(writeBytes(schemePath(), original));
        QCOMPARE(::chmod(encoded(schemePath()).constData(), mode_t(oldMode)), 0);
    }
    const mode_t oldMask = ::umask(mode_t(mask));
    const auto restore = qScopeGuard([oldMask] {
        ::umask(oldMask);
        AtomicFileWriter::setTemporaryHook({});
    });
    const mode_t finalMode = oldMode >= 0 ? mode_t(oldMode) : (0666 & ~mode_t(mask));
    // Other users must reach the folder to try.
    QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
    const bool othersTry = canRunAsOthers() && (finalMode & 0004) == 0;

    QStringList seen;
    AtomicFileWriter::setTemporaryHook([&](const QString &temporary) {
        const mode_t mode = statOf(temporary).st_mode & 07777;
        seen << QStringLiteral("%1 %2").arg(temporary).arg(mode, 4, 8, QLatin1Char('0'));
        if ((mode & ~finalMode) != 0)
            seen << QStringLiteral("more open than %1").arg(finalMode, 4, 8, QLatin1Char('0'));
        if (othersTry && mayRead(65534, temporary))
            seen << QStringLiteral("read by another user");
    });
    QCOMPARE(saveOnce(schemePath()), QString());
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().startsWith(m_dir->filePath(QStringLiteral(".schema.ini.tmp-"))),
             qPrintable(seen.first()));
    QCOMPARE(statOf(schemePath()).st_mode & 07777, finalMode);
    if (othersTry)
        QVERIFY(!mayRead(65534, schemePath()));
}

void TestSchemeAccess::rootCreatesNothingInASwappedFolder_data()
{
    QTest::addColumn<bool>("decoyIsLink");
    // When it is swapped: right after the save has opened a folder, the first (the read before
    // the first change), the second (the save's own folder) or each; or once the temporary file
    // is made, between the look at the old file and the rename.
    QTest::addColumn<int>("swapAt"); // 1, 2: that opening; 0: each; -1: the temporary file

    for (const bool link : { false, true }) {
        const char *decoy = link ? "a link to a folder of root's" : "a folder of the user's";
        for (int at = 1; at <= 2; ++at)
            QTest::addRow("%s, after opening %d", decoy, at) << link << at;
        QTest::addRow("%s, after each opening", decoy) << link << 0;
        QTest::addRow("%s, after making the temporary file", decoy) << link << -1;
    }
}

// Root saves into a folder of its own that lies in a user's ~/.config, and the user swaps that
// folder with one of theirs or with a link to another folder of root's (renameat2() with
// RENAME_EXCHANGE) while the save runs. The swap happens right after the save has opened a folder
// or made its temporary file, that is between a check and the use: whatever the moment, root
// creates nothing in the user's folder and nothing in the folder behind the link, and what it
// writes is what it read in its own folder.
void TestSchemeAccess::rootCreatesNothingInASwappedFolder()
{
    QFETCH(bool, decoyIsLink);
    QFETCH(int, swapAt);
    if (!isRoot()) {
        QTest::qSkip("SKIPPED: needs root", __FILE__, __LINE__);
        return;
    }
    const uid_t nobody = 65534;
    const QString home = m_dir->filePath(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config");
    const QString folder = config + QStringLiteral("/tintvane");
    const QString decoy = config + QStringLiteral("/decoy");
    const QString system = m_dir->filePath(QStringLiteral("system"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(system));
    for (const QString &own : { home, config })
        QCOMPARE(::chown(encoded(own).constData(), nobody, nobody), 0);
    QVERIFY(writeBytes(folder + QStringLiteral("/schema.ini"), original));
    if (decoyIsLink) {
        QCOMPARE(::symlink(encoded(system).constData(), encoded(decoy).constData()), 0);
        QCOMPARE(::lchown(encoded(decoy).constData(), nobody, nobody), 0);
    } else {
        QVERIFY(QDir().mkdir(decoy));
        QVERIFY(writeBytes(decoy + QStringLiteral("/schema.ini"), "[Fremd]\nH1=#0000FF\n"));
        QCOMPARE(
            ::chown(encoded(decoy + QStringLiteral("/schema.ini")).constData(), nobody, nobody), 0);
        QCOMPARE(::chown(encoded(decoy).constData(), nobody, nobody), 0);
    }

    int openings = 0;
    int swaps = 0;
    const auto swap = [&] {
        if (::renameat2(AT_FDCWD, encoded(folder).constData(), AT_FDCWD, encoded(decoy).constData(),
                        RENAME_EXCHANGE)
            == 0)
            ++swaps;
    };
    if (swapAt >= 0) {
        FolderHandle::setOpenedHook([&](const QString &) {
            ++openings;
            if (swapAt == 0 || openings == swapAt)
                swap();
        });
    } else {
        AtomicFileWriter::setTemporaryHook([&](const QString &) { swap(); });
    }
    const auto restore = qScopeGuard([] {
        FolderHandle::setOpenedHook({});
        AtomicFileWriter::setTemporaryHook({});
    });
    const QString reason = saveOnce(folder + QStringLiteral("/schema.ini"));
    FolderHandle::setOpenedHook({});
    AtomicFileWriter::setTemporaryHook({});
    QVERIFY2(swaps >= 1 && openings >= swapAt, qPrintable(reason));

    QList<Entry> entries;
    collectEntries(home, entries);
    for (const Entry &entry : entries) {
        QVERIFY2(entry.owner != 0 || entry.folderOwner == 0 || entry.path == folder
                     || entry.path == decoy,
                 qPrintable(QStringLiteral("%1 is root's (%2)").arg(entry.path, reason)));
    }
    QVERIFY2(
        QDir(system).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        qPrintable(QDir(system).entryList(QDir::AllEntries | QDir::Hidden).join(u' ')));
    // Where the save went through, it went into root's own folder, with what it read there: no
    // scheme of the user's folder.
    const QString rootFolder
        = statOf(folder).st_uid == 0 && !QFileInfo(folder).isSymLink() ? folder : decoy;
    const QByteArray rootFile = readBytes(rootFolder + QStringLiteral("/schema.ini"));
    if (reason.isEmpty())
        QCOMPARE(rootFile, original + "[Neu]\nH1=#000002\n");
    else
        QCOMPARE(rootFile, original);
}

void TestSchemeAccess::rootLeavesAFolderOfOthersAlone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("planted"); // a schema.ini of another user's, else a link of theirs
    for (const int mode : { 01777, 0777, 01775 }) {
        QTest::addRow("%o, another user's file", mode) << mode << true;
        QTest::addRow("%o, another user's link to root's file", mode) << mode << false;
    }
}

// A folder of root's that others may write (like /tmp, or a sticky one of a group's) holds what
// anyone put there: root neither lists nor saves into a schema.ini another user planted there,
// follows no link of theirs there, and a copy of the program there does not keep its schemes
// beside itself.
void TestSchemeAccess::rootLeavesAFolderOfOthersAlone()
{
    QFETCH(int, mode);
    QFETCH(bool, planted);
    if (!isRoot()) {
        QTest::qSkip("SKIPPED: needs root", __FILE__, __LINE__);
        return;
    }
    const uid_t nobody = 65534;
    const QString shared = m_dir->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chown(encoded(shared).constData(), 0, 64000), 0);
    QCOMPARE(::chmod(encoded(shared).constData(), mode_t(mode)), 0);
    const QString file = shared + QStringLiteral("/schema.ini");
    const QString rootsFile = m_dir->filePath(QStringLiteral("roots.ini"));
    QVERIFY(writeBytes(rootsFile, original));
    if (planted) {
        QVERIFY(writeBytes(file, original));
        QCOMPARE(::chown(encoded(file).constData(), nobody, nobody), 0);
    } else {
        QCOMPARE(::symlink(encoded(rootsFile).constData(), encoded(file).constData()), 0);
        QCOMPARE(::lchown(encoded(file).constData(), nobody, nobody), 0);
    }

    IniFile scheme(file);
    QCOMPARE(scheme.readSections(), QStringList());
    const QString expected = planted
        ? QStringLiteral("%1 gehört einem anderen Benutzer und liegt in einem Ordner, in dem auch "
                         "andere Benutzer schreiben dürfen; mit Administratorrechten benutzt das "
                         "Programm sie nicht")
              .arg(file)
        : QStringLiteral("%1 ist ein symbolischer Verweis in einem Ordner, in dem auch andere "
                         "Benutzer schreiben dürfen; mit Administratorrechten folgt das Programm "
                         "ihm nicht")
              .arg(file);
    QCOMPARE(scheme.readFailure(), expected);
    QCOMPARE(saveOnce(file),
             QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.").arg(file, expected));
    QCOMPARE(readBytes(file), original);
    QCOMPARE(readBytes(rootsFile), original);
    QCOMPARE(statOf(file).st_uid, nobody);

    // A file of root's own there is read, but nothing is saved beside it.
    QVERIFY(QFile::remove(file));
    QVERIFY(writeBytes(file, original));
    QCOMPARE(IniFile(file).readSections(), QStringList { "Alt" });
    QCOMPARE(saveOnce(file),
             QStringLiteral("Im Ordner %1 dürfen auch andere Benutzer schreiben; mit "
                            "Administratorrechten legt das Programm darin nichts an.")
                 .arg(shared));
    QCOMPARE(readBytes(file), original);
    QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList { "schema.ini" });
    QCOMPARE(SchemeLocation::path(shared, { QString(), QStringLiteral("/home/nutzer") }),
             QStringLiteral("/home/nutzer/.config/tintvane/schema.ini"));
}

// Root saves nothing into a folder of another user's, and takes no lock there either, not even
// on a lock file that is already there: it could be anything that user put in its place.
void TestSchemeAccess::rootTakesNoLockOfAnotherUsersFolder()
{
    if (!isRoot()) {
        QTest::qSkip("SKIPPED: needs root", __FILE__, __LINE__);
        return;
    }
    QVERIFY(writeBytes(schemePath(), original));
    QVERIFY(writeBytes(schemePath() + QStringLiteral(".lock"), QByteArray()));
    QCOMPARE(::chown(encoded(m_dir->path()).constData(), 65534, 65534), 0);
    const FolderHandle folder(m_dir->path());
    const ProfileLock lock(folder, QStringLiteral("schema.ini"));
    QVERIFY(!lock.isLocked());
    QCOMPARE(lock.failure(),
             QStringLiteral("Die Sperrdatei %1.lock wird nicht benutzt. Der Ordner %2 gehört einem "
                            "anderen Benutzer; mit Administratorrechten legt das Programm darin "
                            "nichts an.")
                 .arg(schemePath(), m_dir->path()));
}

QTEST_GUILESS_MAIN(TestSchemeAccess)

#include "tst_schemeaccess.moc"
