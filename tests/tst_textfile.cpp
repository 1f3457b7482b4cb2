#include "scheme/textfile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString cannotRead = QStringLiteral("Die Datei kann nicht gelesen werden: ");
const QString cannotWrite = QStringLiteral("Die Datei kann nicht geschrieben werden: ");

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct stat statOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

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

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList leftovers() const
    {
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp-");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextFile::init()
{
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
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBF{\"oben\": 1}\r\n") << QStringLiteral("{\"oben\": 1}\r\n");
    QTest::newRow("UTF-16 little endian")
        << QByteArray("\xFF\xFE\xE4\x00\n\x00", 6) << QStringLiteral("ä\n");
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
    QTest::newRow("Windows-1252") << QByteArray("gr\xFCn") << notUtf8;
    QTest::newRow("cut sequence at the end") << QByteArray("gr\xC3") << notUtf8;
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << notUtf8;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << notUtf8;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << notUtf8;
    QTest::newRow("NUL") << QByteArray("a\0b", 3)
                         << QStringLiteral("sie enthält Nullzeichen, ist also keine Textdatei.");
    QTest::newRow("UTF-16 without byte order mark")
        << QByteArray("a\0b\0", 4)
        << QStringLiteral("sie enthält Nullzeichen, ist also keine Textdatei.");
    QTest::newRow("UTF-16 of odd length")
        << QByteArray("\xFF\xFE"
                      "a\0b",
                      5)
        << QStringLiteral("sie endet mitten in einem UTF-16-Zeichen.");
    QTest::newRow("UTF-16 ending in half a pair")
        << QByteArray("\xFF\xFE\x3D\xD8", 4)
        << QStringLiteral("sie ist kein gültiger UTF-16-Text.");
    QTest::newRow("UTF-16 with a lone low surrogate")
        << QByteArray("\xFE\xFF\xDE\x00\x00a", 6)
        << QStringLiteral("sie ist kein gültiger UTF-16-Text.");
    const QString twoMarks = QStringLiteral("sie beginnt mit den Byte-Order-Marks zweier "
                                            "Kodierungen (UTF-8 und UTF-16).");
    QTest::newRow("UTF-8 mark, then a UTF-16 one")
        << QByteArray("\xEF\xBB\xBF\xFF\xFE:\0r\0", 9) << twoMarks;
    QTest::newRow("UTF-8 mark, then a big-endian UTF-16 one")
        << QByteArray("\xEF\xBB\xBF\xFE\xFF\0:\0r", 9) << twoMarks;
    QTest::newRow("UTF-16 mark, then a UTF-8 one")
        << QByteArray("\xFF\xFE\xEF\xBB\xBF:r\n") << twoMarks;
    const QString doubled = QStringLiteral("sie beginnt mit zwei Byte-Order-Marks.");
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
    const ino_t oldInode = statOf(file).st_ino;

    QVERIFY(!TextFile::write(file, QStringLiteral("neu\n")));
    QCOMPARE(readBytes(file), QByteArray("neu\n"));
    QCOMPARE(reader.readAll(), QByteArray("alt\n"));
    QVERIFY(statOf(file).st_ino != oldInode);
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
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    });
    const rlimit small { 4096, oldLimit.rlim_max };
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);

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
    QVERIFY(writeBytes(path("datei"), "x"));
    QCOMPARE(TextFile::write(path("datei/a.css"), QStringLiteral("x")).reason(),
             cannotWrite + QStringLiteral("ihr Ordner ist nicht vorhanden."));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
