#include "scheme/inifile.h"

#include <QtTest>

#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Root saves a scheme into a folder of its own inside a user's ~/.config while that user swaps
// the folder, over and over, with one of their own or with a link to another folder of root's.
// Whenever the swap falls (between walking the path, taking the lock, reading the file again,
// making the replacement, renaming it and syncing the folder), nothing of the user's folder may
// get into root's file, nothing of root's other folder may be read or changed, and root creates
// nothing in the user's folder. The outcome checked is the same however the swaps fall.
class TestSaveRace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rootSaveStaysInItsFolder_data();
    void rootSaveStaysInItsFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

constexpr uid_t nobody = 65534;
const QByteArray rootText("[Alt]\nH1=#000001\n");
const QByteArray userText("[Fremd]\nH1=#0000FF\n");
const QByteArray secretText("[Geheim]\nH1=#FF0000\n");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file name in the folder held open, read whole; "<missing>" when it cannot be opened.
QByteArray readAt(int folder, const char *name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("<missing>");
    QByteArray bytes;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, qsizetype(got));
    ::close(fd);
    return bytes;
}

// Every entry of the folder held open with its owner and mode, "." and ".." left out.
QStringList entriesAt(int folder)
{
    QStringList entries;
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = readable >= 0 ? ::fdopendir(readable) : nullptr;
    if (!dir)
        return { QStringLiteral("<unreadable>") };
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info;
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries << QStringLiteral("%1 %2 %3")
                       .arg(QString::fromLocal8Bit(entry->d_name))
                       .arg(info.st_uid)
                       .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    ::closedir(dir);
    entries.sort();
    return entries;
}

// Swaps two entries of a folder for as long as it lives, in a child process run as the user.
class Swapper
{
public:
    Swapper(const QString &first, const QString &second)
    {
        const QByteArray a = encoded(first);
        const QByteArray b = encoded(second);
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        // The child only calls the system from here on; it ends when the test kills it, or
        // after a minute should the test itself have died.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
            || ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(1);
        ::alarm(60);
        for (;;)
            ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
    }
    ~Swapper() { stop(); }
    Swapper(const Swapper &) = delete;
    Swapper &operator=(const Swapper &) = delete;

    bool isRunning() const { return m_pid > 0; }
    void stop()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

} // namespace

void TestSaveRace::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSaveRace::rootSaveStaysInItsFolder_data()
{
    QTest::addColumn<bool>("decoyIsLink");
    QTest::newRow("a folder of the user's with a scheme file of theirs") << false;
    QTest::newRow("a link of the user's to a folder of root's with a root-only file") << true;
}

void TestSaveRace::rootSaveStaysInItsFolder()
{
    QFETCH(bool, decoyIsLink);
    if (::geteuid() != 0)
        QSKIP("needs root to save as root and to swap as another user");

    // The user (and the swapper) must reach the folders below the test's own.
    QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
    const QString home = m_dir->filePath(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config");
    const QString folder = config + QStringLiteral("/tintvane");
    const QString decoy = config + QStringLiteral("/decoy");
    const QString system = m_dir->filePath(QStringLiteral("system"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(system));
    QCOMPARE(::chmod(encoded(system).constData(), 0700), 0);
    for (const QString &own : { home, config })
        QCOMPARE(::chown(encoded(own).constData(), nobody, nobody), 0);
    const QString schemeFile = folder + QStringLiteral("/schema.ini");
    QVERIFY(writeBytes(schemeFile, rootText));
    QCOMPARE(::chmod(encoded(schemeFile).constData(), 0644), 0);
    QVERIFY(writeBytes(system + QStringLiteral("/schema.ini"), secretText));
    QCOMPARE(::chmod(encoded(system + QStringLiteral("/schema.ini")).constData(), 0600), 0);
    if (decoyIsLink) {
        QCOMPARE(::symlink(encoded(system).constData(), encoded(decoy).constData()), 0);
        QCOMPARE(::lchown(encoded(decoy).constData(), nobody, nobody), 0);
    } else {
        QVERIFY(QDir().mkdir(decoy));
        QVERIFY(writeBytes(decoy + QStringLiteral("/schema.ini"), userText));
        QCOMPARE(::chown(encoded(decoy).constData(), nobody, nobody), 0);
        QCOMPARE(
            ::chown(encoded(decoy + QStringLiteral("/schema.ini")).constData(), nobody, nobody), 0);
    }

    // Root's folder and the folder the decoy stands for, held open wherever their names go.
    const int rootFolder = ::open(encoded(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int otherFolder = ::open(encoded(decoyIsLink ? system : decoy).constData(),
                                   O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(rootFolder >= 0 && otherFolder >= 0);
    const auto closeFolders = qScopeGuard([&] {
        ::close(rootFolder);
        ::close(otherFolder);
    });
    const QStringList otherEntries = entriesAt(otherFolder);
    const QByteArray otherText = decoyIsLink ? secretText : userText;

    Swapper swapper(folder, decoy);
    QVERIFY(swapper.isRunning());
    int saves = 0;
    int saved = 0;
    int escapes = 0;
    // How many saves let root's file take another's scheme, listed the root-only one, changed
    // the other folder, or lost root's file its owner or mode.
    int counts[4] = {};
    QStringList escaped;
    // Bounded by a count and by time; the outcome checked does not depend on either.
    const QDeadlineTimer deadline(2000);
    while (saves < 4000 && !deadline.hasExpired()) {
        ++saves;
        IniFile file(schemeFile);
        SchemeError error = file.writeString(
            QStringLiteral("Neu"), QStringLiteral("H1"),
            QStringLiteral("#%1").arg(saves % 0xFFFFFF, 6, 16, QLatin1Char('0')));
        if (!error)
            error = file.updateFile();
        if (!error)
            ++saved;
        // A list of the file read by root never holds the root-only scheme behind the link.
        const bool readSecret = file.readSections().contains(QStringLiteral("Geheim"));

        const QByteArray rootNow = readAt(rootFolder, "schema.ini");
        struct stat rootInfo;
        const bool rootIntact = ::fstatat(rootFolder, "schema.ini", &rootInfo, 0) == 0
            && rootInfo.st_uid == 0 && (rootInfo.st_mode & 07777) == 0644;
        const bool leaked = rootNow.contains("Fremd") || rootNow.contains("Geheim");
        const bool otherChanged = readAt(otherFolder, "schema.ini") != otherText
            || entriesAt(otherFolder) != otherEntries;
        if (leaked || readSecret || otherChanged || !rootIntact) {
            ++escapes;
            counts[0] += leaked;
            counts[1] += readSecret;
            counts[2] += otherChanged;
            counts[3] += !rootIntact;
            if (escaped.size() < 5)
                escaped << QStringLiteral("save %1:%2%3%4%5")
                               .arg(saves)
                               .arg(leaked ? " root's file holds another's scheme" : "")
                               .arg(readSecret ? " root-only scheme listed" : "")
                               .arg(otherChanged ? " other folder changed" : "")
                               .arg(rootIntact ? "" : " root's file lost owner or mode");
            // Back to the start, so that each save is judged on its own.
            const int fd = ::openat(rootFolder, "schema.ini",
                                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, rootText.constData(), size_t(rootText.size())),
                     ssize_t(rootText.size()));
            QCOMPARE(::fchown(fd, 0, 0), 0);
            QCOMPARE(::fchmod(fd, 0644), 0);
            ::close(fd);
        }
    }
    swapper.stop();
    qInfo("%d saves while the folders were swapped, %d went through, %d escaped (%d took "
          "another's scheme, %d listed the root-only one, %d changed the other folder, %d changed "
          "root's file's owner or mode)",
          saves, saved, escapes, counts[0], counts[1], counts[2], counts[3]);
    QVERIFY2(escapes == 0, qPrintable(escaped.join(u'\n')));

    // Nothing of root's in the user's tree but root's own folder.
    QDirIterator entries(home,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        struct stat info;
        struct stat above;
        QCOMPARE(::lstat(encoded(entry).constData(), &info), 0);
        QCOMPARE(::lstat(encoded(QFileInfo(entry).path()).constData(), &above), 0);
        QVERIFY2(info.st_uid != 0 || above.st_uid == 0 || entry == folder || entry == decoy,
                 qPrintable(entry));
    }
}

QTEST_GUILESS_MAIN(TestSaveRace)

#include "tst_saverace.moc"
