/*
 * Measures a single import by reading the process's memory before and after it and printing the
 * differences. The peak never falls, so its difference shows only growth beyond the highest mark
 * reached before run().
 */
#include "importbench.h"

#include "benchharness.h"
#include "formats/schemeformat.h"
#include "scheme/textfile.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

void ImportBench::run(const QString &path, const QByteArray &shape)
{
    const double fileMiB = double(QFile(path).size()) / 1048576.0;
    const double before = BenchHarness::peakMiB();
    const double residentBefore = BenchHarness::residentMiB();
    QElapsedTimer timer;
    timer.start();
    QString error;
    qsizetype colours = 0;
    // The text and the parse result die with this block, before the resident size is read again,
    // so that figure shows what stays after both are freed. Only the error, the colour count and
    // the read time are carried out. The total time includes freeing them.
    qint64 readTime = 0;
    {
        const SchemeResult<QString> text = TextFile::read(path);
        readTime = timer.elapsed();
        if (text.isValid()) {
            const SchemeFormat::Result result = SchemeFormat::read(text.value());
            error = result.error;
            colours = qsizetype(result.fileColours.size());
        } else {
            error = text.error().message() + u' ' + text.error().reason();
        }
    }
    const qint64 elapsed = timer.elapsed();
    const double peak = BenchHarness::peakMiB();
    std::printf("%s, %.1f MiB: %.2f s (%.2f s of them reading the file), peak %.1f MiB above the "
                "start = %.2f x the file; "
                "%.1f MiB more in use afterwards\n",
                shape.constData(), fileMiB, double(elapsed) / 1000.0, double(readTime) / 1000.0,
                peak - before, (peak - before) / fileMiB,
                BenchHarness::residentMiB() - residentBefore);
    std::printf("  %s%s\n",
                colours ? qPrintable(QStringLiteral("%1 colours to assign; ").arg(colours)) : "",
                qPrintable(error.left(200)));
}
