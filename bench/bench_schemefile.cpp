// Times what the scheme dialog does to a scheme file of 10,000 schemes: listing (opening the file
// and reading the names), reading one scheme for the preview, saving one (six writes and one
// flush) and erasing one.
//
//   bench_schemefile                 the timings
//   bench_schemefile memory N        peak memory of listing, then saving in, a file of N schemes
#include "benchharness.h"

#include "scheme/inifile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

namespace {

const QStringList keys = { "H1", "S1", "H2", "S2", "H3", "S3" };

QByteArray schemeOf(int i)
{
    QByteArray bytes = "[Schema " + QByteArray::number(i) + "]\n";
    for (int k = 0; k < 6; ++k)
        bytes += keys.at(k).toLatin1() + "=#"
            + QByteArray::number((i * 6 + k) & 0xFFFFFF, 16).rightJustified(6, '0').toUpper()
            + '\n';
    return bytes;
}

// Written scheme by scheme, so that making the file leaves no mark on the peak memory.
bool writeSchemeFile(const QString &path, int schemes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < schemes; ++i) {
        if (file.write(schemeOf(i)) < 0)
            return false;
    }
    return file.flush();
}

// The highest resident set size of this process so far, in MiB.
double peakMiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int measureMemory(const QString &path, int schemes)
{
    if (!writeSchemeFile(path, schemes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const double fileMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
    const double before = peakMiB();
    std::printf("scheme file of %d schemes, %.1f MiB; peak before opening it %.1f MiB\n", schemes,
                fileMiB, before);

    IniFile dialog(path);
    const QStringList names = dialog.readSections();
    if (names.size() != schemes)
        std::abort();
    const double listed = peakMiB();
    std::printf(
        "listed (names held):   peak %.1f MiB, %.1f MiB above the start = %.2f x the file\n",
        listed, listed - before, (listed - before) / fileMiB);

    for (const QString &key : keys)
        dialog.writeString(QStringLiteral("Neu"), key, QStringLiteral("#ABCDEF"));
    dialog.updateFile();
    if (dialog.readSections().size() != schemes + 1)
        std::abort();
    const double saved = peakMiB();
    std::printf(
        "saved one and relisted: peak %.1f MiB, %.1f MiB above the start = %.2f x the file\n",
        saved, saved - before, (saved - before) / fileMiB);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int schemes = 10000;
    const int runs = 50;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schema.ini"));
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("memory"))
        return measureMemory(path, args.at(2).toInt());
    if (!dir.isValid() || !writeSchemeFile(path, schemes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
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
