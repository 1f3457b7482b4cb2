// Times what the scheme dialog does to a scheme file of 10,000 schemes: listing (opening the file
// and reading the names), reading one scheme for the preview, saving one (six writes and one
// flush) and erasing one.
#include "benchharness.h"

#include "scheme/inifile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QStringList keys = { "H1", "S1", "H2", "S2", "H3", "S3" };

QByteArray schemeFileOf(int schemes)
{
    QByteArray bytes;
    for (int i = 0; i < schemes; ++i) {
        bytes += "[Schema " + QByteArray::number(i) + "]\n";
        for (int k = 0; k < 6; ++k)
            bytes += keys.at(k).toLatin1() + "=#"
                + QByteArray::number(i * 6 + k, 16).rightJustified(6, '0').toUpper() + '\n';
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int schemes = 10000;
    const int runs = 50;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schema.ini"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(schemeFileOf(schemes)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    std::printf("scheme file of %d schemes, %lld bytes\n", schemes,
                static_cast<long long>(QFile(path).size()));

    BenchHarness::report(QStringLiteral("list (open + readSections)"),
                         BenchHarness::measure(
                             [&path] {
                                 IniFile scheme(path);
                                 if (scheme.readSections().size() < schemes)
                                     std::abort();
                             },
                             runs));

    // The dialog keeps one object open while it is shown.
    IniFile dialog(path);
    dialog.readSections();
    BenchHarness::report(QStringLiteral("read one (readSection + valueOf)"),
                         BenchHarness::measure(
                             [&dialog] {
                                 const QStringList lines
                                     = dialog.readSection(QStringLiteral("Schema 5000"));
                                 for (const QString &key : keys) {
                                     if (IniFile::valueOf(lines, key).isEmpty())
                                         std::abort();
                                 }
                             },
                             runs));

    int saved = 0;
    BenchHarness::report(QStringLiteral("save new (6 x writeString + updateFile)"),
                         BenchHarness::measure(
                             [&dialog, &saved] {
                                 const QString name = QStringLiteral("Neu %1").arg(saved++);
                                 for (const QString &key : keys)
                                     dialog.writeString(name, key, QStringLiteral("#ABCDEF"));
                                 dialog.updateFile();
                             },
                             runs));
    BenchHarness::report(QStringLiteral("save again (existing scheme)"),
                         BenchHarness::measure(
                             [&dialog] {
                                 for (const QString &key : keys)
                                     dialog.writeString(QStringLiteral("Schema 5000"), key,
                                                        QStringLiteral("#123456"));
                                 dialog.updateFile();
                             },
                             runs));

    int erased = 0;
    BenchHarness::report(QStringLiteral("erase one (eraseSection + updateFile)"),
                         BenchHarness::measure(
                             [&dialog, &erased] {
                                 dialog.eraseSection(QStringLiteral("Neu %1").arg(erased++));
                                 dialog.updateFile();
                             },
                             runs));
    BenchHarness::report(QStringLiteral("list again (open object)"),
                         BenchHarness::measure([&dialog] { dialog.readSections(); }, runs));
    return 0;
}
