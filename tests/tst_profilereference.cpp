#include "fixtures.h"

#include "scheme/inifile.h"

#include <QtTest>

// Runs the hand-edited files of fixtures/profile-reference through IniFile and compares with
// the results recorded for the Windows profile functions. Each .expected file starts with
// "# ops: ..." (names | keys S | get S K) followed by the result lines.
//
// Where our rules part from that reference (a section name keeps the blanks inside its brackets,
// so that every name round-trips), none of these files is affected: their names carry no blanks
// inside the brackets. fixtures/scheme/blanks-in-names.ini covers that case in tst_schemefile.
class TestProfileReference : public QObject
{
    Q_OBJECT

private slots:
    void reference_data();
    void reference();
};

void TestProfileReference::reference_data()
{
    QTest::addColumn<QString>("iniPath");
    QTest::addColumn<QString>("expectedPath");

    const QDir dir(fixturePath(QStringLiteral("profile-reference")));
    const QStringList inis = dir.entryList({ QStringLiteral("*.ini") }, QDir::Files, QDir::Name);
    QVERIFY(!inis.isEmpty());
    for (const QString &ini : inis) {
        const QString base = QFileInfo(ini).completeBaseName();
        QTest::newRow(qPrintable(base))
            << dir.filePath(ini) << dir.filePath(base + QStringLiteral(".expected"));
    }
}

void TestProfileReference::reference()
{
    QFETCH(QString, iniPath);
    QFETCH(QString, expectedPath);

    QFile expectedFile(expectedPath);
    QVERIFY2(expectedFile.open(QIODevice::ReadOnly), qPrintable(expectedPath));
    QStringList expected = QString::fromUtf8(expectedFile.readAll()).split(u'\n');
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    QVERIFY(!expected.isEmpty());
    const QString header = expected.takeFirst();
    QVERIFY2(header.startsWith(QLatin1String("# ops: ")), qPrintable(header));
    const QStringList ops = header.mid(7).split(u' ', Qt::SkipEmptyParts);

    IniFile file(iniPath);
    QVERIFY(file.fileExists());
    QStringList actual;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const QString &op = ops.at(i);
        if (op == QLatin1String("names")) {
            for (const QString &name : file.readSections())
                actual << QStringLiteral("N:") + name;
        } else if (op == QLatin1String("keys") && i + 1 < ops.size()) {
            for (const QString &entry : file.readSection(ops.at(++i)))
                actual << QStringLiteral("K:") + entry.section(u'=', 0, 0);
        } else if (op == QLatin1String("get") && i + 2 < ops.size()) {
            const QStringList entries = file.readSection(ops.at(i + 1));
            actual << QStringLiteral("V:") + IniFile::valueOf(entries, ops.at(i + 2));
            i += 2;
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown operation: ") + op));
        }
    }
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(TestProfileReference)

#include "tst_profilereference.moc"
