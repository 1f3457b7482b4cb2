#include "scheme/inifile.h"
#include "scheme/inifileerror.h"
#include "scheme/schemelocation.h"

#include <QtTest>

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
    void homeFallsBackToTheAccount_data();
    void homeFallsBackToTheAccount();

    void readingCreatesNoFolder();
    void firstSaveMakesTheFolders();
    void folderBlockedByAFile();

private:
    QString root() const { return m_dir->path(); }
    QString program() const { return m_dir->filePath(QStringLiteral("bin")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

QString expand(QString text, const QString &root)
{
    return text.replace(QLatin1String("$T"), root);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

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
    explicit ScopedUmask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_old;
};

// Sets an environment variable for the lifetime of the object.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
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
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(root()).mkdir(QStringLiteral("bin")));
}

void TestSchemeLocation::choice_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("beside"); // "file", "folder" (a directory named schema.ini) or ""
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    const QString besideProgram = QStringLiteral("$T/bin/schema.ini");
    const QString inConfig = QStringLiteral("$T/config/tintvane/schema.ini");
    const QString inHome = QStringLiteral("$T/home/.config/tintvane/schema.ini");

    QTest::newRow("writable, no file") << true << ""
                                       << "$T/config"
                                       << "$T/home" << besideProgram;
    QTest::newRow("writable, file") << true << "file"
                                    << "$T/config"
                                    << "$T/home" << besideProgram;
    QTest::newRow("unwritable, file") << false << "file"
                                      << "$T/config"
                                      << "$T/home" << besideProgram;
    QTest::newRow("unwritable, XDG set") << false << ""
                                         << "$T/config"
                                         << "$T/home" << inConfig;
    QTest::newRow("unwritable, XDG set with a slash") << false << ""
                                                      << "$T/config/"
                                                      << "$T/home" << inConfig;
    QTest::newRow("unwritable, XDG unset") << false << ""
                                           << ""
                                           << "$T/home" << inHome;
    QTest::newRow("unwritable, XDG relative") << false << ""
                                              << "config"
                                              << "$T/home" << inHome;
    QTest::newRow("unwritable, XDG dot-relative") << false << ""
                                                  << "./config"
                                                  << "$T/home" << inHome;
    QTest::newRow("unwritable, XDG set, no HOME") << false << ""
                                                  << "$T/config"
                                                  << "" << inConfig;
    QTest::newRow("unwritable, directory named schema.ini") << false << "folder"
                                                            << "$T/config"
                                                            << "$T/home" << inConfig;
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
    if (beside == QLatin1String("file"))
        QVERIFY(QFile(besidePath).open(QIODevice::WriteOnly));
    else if (beside == QLatin1String("folder"))
        QVERIFY(QDir(program()).mkdir(QStringLiteral("schema.ini")));

    const SchemeLocation::Environment environment { expand(configHome, root()),
                                                    expand(home, root()) };
    const QString chosen = SchemeLocation::path(program(), environment,
                                                [writable](const QString &) { return writable; });
    QCOMPARE(chosen, expand(expected, root()));
    // Deciding creates nothing.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("home"))));
}

void TestSchemeLocation::asksAboutTheProgramDirectory()
{
    QStringList asked;
    SchemeLocation::path(program(), { root() + QStringLiteral("/config"), root() },
                         [&asked](const QString &directory) {
                             asked << directory;
                             return true;
                         });
    QCOMPARE(asked, QStringList { program() });
}

void TestSchemeLocation::writableDirectory()
{
    QVERIFY(SchemeLocation::isWritableDirectory(program()));
    QVERIFY(!SchemeLocation::isWritableDirectory(root() + QStringLiteral("/missing")));
    const QString file = m_dir->filePath(QStringLiteral("plain"));
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QVERIFY(QFile::setPermissions(
        file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(!SchemeLocation::isWritableDirectory(file));

    // What the user may do, not what the mode bits say: root may write a directory of mode 0555.
    const QString readOnly = m_dir->filePath(QStringLiteral("readonly"));
    QVERIFY(QDir(root()).mkdir(QStringLiteral("readonly")));
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    QCOMPARE(SchemeLocation::isWritableDirectory(readOnly), ::geteuid() == 0);
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0755), 0);
}

void TestSchemeLocation::homeFallsBackToTheAccount_data()
{
    QTest::addColumn<QByteArray>("home");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("relative") << QByteArray("somewhere");
}

void TestSchemeLocation::homeFallsBackToTheAccount()
{
    QFETCH(QByteArray, home);
    const ScopedVariable variable("HOME", home);
    const QString found = SchemeLocation::processEnvironment().home;
    QVERIFY2(QDir::isAbsolutePath(found), qPrintable(found));
}

void TestSchemeLocation::readingCreatesNoFolder()
{
    const QString folder = m_dir->filePath(QStringLiteral("config/tintvane"));
    {
        IniFile file(folder + QStringLiteral("/schema.ini"));
        QVERIFY(!file.fileExists());
        QVERIFY(file.readSections().isEmpty());
        QVERIFY(!file.sectionExists(QStringLiteral("Blau")));
        QVERIFY(file.readSection(QStringLiteral("Blau")).isEmpty());
        file.updateFile();
    }
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));
}

void TestSchemeLocation::firstSaveMakesTheFolders()
{
    const ScopedUmask mask(022);
    const QString config = m_dir->filePath(QStringLiteral("config"));
    const QString path = config + QStringLiteral("/tintvane/schema.ini");
    {
        IniFile file(path);
        file.writeString(QStringLiteral("Blau"), QStringLiteral("H1"), QStringLiteral("#0000FF"));
        QVERIFY(!QFileInfo::exists(config)); // kept in memory until updateFile()
        file.updateFile();
    }
    QCOMPARE(readBytes(path), QByteArray("[Blau]\nH1=#0000FF\n"));
    QCOMPARE(modeOf(config), mode_t(0700));
    QCOMPARE(modeOf(config + QStringLiteral("/tintvane")), mode_t(0700));

    // An existing folder keeps its mode.
    QCOMPARE(::chmod(QFile::encodeName(config).constData(), 0755), 0);
    IniFile again(path);
    again.eraseSection(QStringLiteral("Blau"));
    again.updateFile();
    QCOMPARE(modeOf(config), mode_t(0755));
    QCOMPARE(readBytes(path), QByteArray());
}

void TestSchemeLocation::folderBlockedByAFile()
{
    const QString blocker = m_dir->filePath(QStringLiteral("config"));
    QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
    const QString path = blocker + QStringLiteral("/tintvane/schema.ini");
    IniFile file(path);
    try {
        file.writeString(QStringLiteral("Blau"), QStringLiteral("H1"), QStringLiteral("#0000FF"));
        QFAIL("no error for a folder that cannot be made");
    } catch (const IniFileError &error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + path);
    }
    QCOMPARE(readBytes(blocker), QByteArray());
}

QTEST_GUILESS_MAIN(TestSchemeLocation)
#include "tst_schemelocation.moc"
