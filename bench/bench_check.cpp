// Times "tintvane --check" on a scheme file of 100,000 schemes, the whole run of the program as a
// build pipeline starts it: start, one read of the file, the check of 300,000 areas and the
// answer written (to /dev/null), as text and as JSON.
//
//   bench_check [runs]
#include "benchharness.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const int schemes = 100000;

// Schemes of pseudo-random colours, the same on every run, so that some areas pass and some
// miss the target.
bool writeSchemeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const char *const keys[] = { "H1", "S1", "H2", "S2", "H3", "S3" };
    quint32 state = 12345;
    QByteArray chunk;
    for (int i = 0; i < schemes; ++i) {
        chunk += "[Schema " + QByteArray::number(i) + "]\n";
        for (const char *key : keys) {
            state = state * 1664525u + 1013904223u;
            chunk += QByteArray(key) + "=#"
                + QByteArray::number(state >> 8, 16).rightJustified(6, '0').toUpper() + '\n';
        }
        if (chunk.size() > 1024 * 1024) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.flush();
}

void check(const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(TINTVANE_PROGRAM), arguments);
    // Exit status 1: some of the pseudo-random areas miss the target.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 1)
        std::abort();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schema.ini"));
    if (!dir.isValid() || !writeSchemeFile(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("scheme file of %d schemes, %lld bytes\n", schemes,
                static_cast<long long>(QFile(path).size()));
    const QString file = QStringLiteral("--file=") + path;
    BenchHarness::run(
        QStringLiteral("--check"),
        [&file] {
            check({ QStringLiteral("--check"), file });
        },
        runs, 2);
    BenchHarness::run(
        QStringLiteral("--check --json"),
        [&file] {
            check({ QStringLiteral("--check"), QStringLiteral("--json"), file });
        },
        runs, 2);
    BenchHarness::run(
        QStringLiteral("--check --target AAA, 100 names"),
        [&file] {
            QStringList arguments { QStringLiteral("--check"), QStringLiteral("--target=AAA"),
                                    file };
            for (int i = 0; i < 100; ++i)
                arguments << QStringLiteral("schema %1").arg(i * 997);
            check(arguments);
        },
        runs, 2);
    return 0;
}
