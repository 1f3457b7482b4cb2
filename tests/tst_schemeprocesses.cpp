/*
 * Checks that saves by several processes to one file lose nothing. Each test gets an empty folder
 * from init(), starts the helper program through startWriter() and afterwards reads the file with
 * its own IniFile. A section's name is a prefix and a number, and SchemeWriterValues computes the
 * expected values from that number, so the name alone tells what a section must hold.
 */
#include "helper_schemewriter.h"

#include "scheme/inifile.h"

#include <QtTest>

// Several processes on one scheme file: concurrent saves, and a writer killed mid-save.
class TestSchemeProcesses : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void concurrentSavesKeepEveryScheme();
    void killedWriterLosesNothingReported();

private:
    QString schemePath() const { return m_dir->filePath(QStringLiteral("schema.ini")); }
    void startWriter(QProcess &process, const QString &prefix, int count) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Checks that the scheme saved by the writer as number i under name holds its six values.
bool holdsScheme(IniFile &file, const QString &name, int i)
{
    const QStringList lines = file.readSection(name);
    for (int k = 0; k < 6; ++k) {
        if (IniFile::valueOf(lines, SchemeWriterValues::keys[size_t(k)])
            != SchemeWriterValues::value(i, k))
            return false;
    }
    return true;
}

} // namespace

void TestSchemeProcesses::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSchemeProcesses::startWriter(QProcess &process, const QString &prefix, int count) const
{
    // The helper must lie in the same folder as the test program. start() returns at once, so the
    // caller has to wait.
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/helper_schemewriter"),
                  { QStringLiteral("save"), schemePath(), prefix, QString::number(count) });
}

void TestSchemeProcesses::concurrentSavesKeepEveryScheme()
{
    const int count = 60;
    QProcess first;
    QProcess second;
    // Both are started before either is waited for, so that their saves can overlap.
    startWriter(first, QStringLiteral("A"), count);
    startWriter(second, QStringLiteral("B"), count);
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    IniFile file(schemePath());
    const QStringList names = file.readSections();
    // 60 schemes from each writer make 120; a lost or doubled one changes the number.
    QCOMPARE(names.size(), 2 * count);
    for (const QString &prefix : { QStringLiteral("A"), QStringLiteral("B") }) {
        for (int i = 0; i < count; ++i) {
            const QString name = prefix + QString::number(i);
            QVERIFY2(names.contains(name), qPrintable(name));
            QVERIFY2(holdsScheme(file, name, i), qPrintable(name));
        }
    }
}

void TestSchemeProcesses::killedWriterLosesNothingReported()
{
    // Kept across the rounds, so a later kill must not harm what an earlier writer reported.
    QList<QPair<QString, int>> reported;
    for (int round = 0; round < 12; ++round) {
        // The underscore keeps names apart: without it, round 1 with number 11 and round 11 with
        // number 1 would both be R111.
        const QString prefix = QStringLiteral("R%1_").arg(round);
        QProcess writer;
        startWriter(writer, prefix, 0);
        QVERIFY(writer.waitForStarted());
        // Let it save at least once, then kill it at a random moment.
        QVERIFY(writer.waitForReadyRead(30000));
        // Waits 1 to 79 milliseconds, as the upper bound is excluded.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 80));
        // On Unix this is SIGKILL, which leaves the writer no chance to clean up.
        writer.kill();
        QVERIFY(writer.waitForFinished(30000));

        QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
        lines.removeLast(); // empty, or a line cut short by the kill
        for (const QByteArray &line : std::as_const(lines)) {
            QVERIFY2(line.startsWith("saved " + prefix.toUtf8()), line.constData());
            // Skips the six characters of "saved ": "saved R2_7" gives the name R2_7 and the
            // number 7.
            const QString name = QString::fromUtf8(line.mid(6));
            reported.append({ name, name.mid(prefix.size()).toInt() });
        }

        IniFile file(schemePath());
        const QStringList names = file.readSections();
        for (const auto &[name, i] : std::as_const(reported)) {
            // Only reported schemes are checked; one saved just before the kill may be there
            // unreported.
            QVERIFY2(names.count(name) == 1, qPrintable(name));
            QVERIFY2(holdsScheme(file, name, i), qPrintable(name));
        }
    }
    // Without any report, the loops above would have checked nothing.
    QVERIFY(!reported.isEmpty());

    // The next save clears away temporary files of writers killed before their rename.
    IniFile file(schemePath());
    QVERIFY(!file.writeString(QStringLiteral("Zuletzt"), QStringLiteral("H1"),
                              QStringLiteral("#000000")));
    QVERIFY(!file.updateFile());
    // Hidden also lists names that begin with a dot. The lock file is expected to stay.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({ "schema.ini", "schema.ini.lock" }));
}

QTEST_GUILESS_MAIN(TestSchemeProcesses)

#include "tst_schemeprocesses.moc"
