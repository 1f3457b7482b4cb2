// Peak memory and time of importing a large style sheet as "Importieren" does: the file read as
// text (TextFile::read), then SchemeFormat::read, and what stays in use after both.
//
//   bench_stylesheets SHAPE MIB [DEPTH]
//                                  SHAPE is css (":root { --a0: #fff; --a1: #fff; … }"), scss
//                                  ("$a0: #fff; …"), tailwind ("@theme { --color-a0: #fff; … }"),
//                                  fallbacks (values of var() fallbacks DEPTH deep), chains
//                                  (references 60 long), fanout (one property named by all
//                                  others), blocks (a rule per property), value (one value of the
//                                  whole file), nesting (one value of var() DEPTH deep around a
//                                  long fallback) or lightdark (light-dark() DEPTH deep around a
//                                  long argument); DEPTH is 16 unless given
#include "formats/schemeformat.h"
#include "scheme/textfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

double peakMiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0
                             : 0.0;
}

QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

// Writes the file in pieces, so that making it leaves no mark on the peak memory: head, then
// piece(i) for i = 0, 1, … as long as they fit, then tail.
bool writeShape(const QString &path, const QByteArray &shape, qint64 bytes, int depth)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray head, tail;
    std::function<QByteArray(qint64)> piece;
    const QByteArray opening = repeated("var(--n, ", depth);
    const QByteArray closing = repeated(")", depth);
    if (shape == "css") {
        head = ":root {\n";
        piece = [](qint64 i) {
            return "  --a" + QByteArray::number(i) + ": #fff;\n";
        };
        tail = "}\n";
    } else if (shape == "scss") {
        piece = [](qint64 i) {
            return "$a" + QByteArray::number(i) + ": #fff;\n";
        };
    } else if (shape == "tailwind") {
        head = "@theme {\n";
        piece = [](qint64 i) {
            return "  --color-a" + QByteArray::number(i) + ": #fff;\n";
        };
        tail = "}\n";
    } else if (shape == "fallbacks") {
        // Every value is read: none ends in a colour.
        head = ":root {\n";
        piece = [&](qint64 i) {
            return "  --a" + QByteArray::number(i) + ": " + opening + "1px" + closing + ";\n";
        };
        tail = "}\n";
    } else if (shape == "chains") {
        head = ":root {\n";
        piece = [](qint64 i) {
            const QByteArray chain = "  --c" + QByteArray::number(i / 60) + '-';
            return i % 60 == 59 ? chain + "59: 1px;\n"
                                : chain + QByteArray::number(i % 60) + ": var(--c"
                    + QByteArray::number(i / 60) + '-' + QByteArray::number(i % 60 + 1) + ");\n";
        };
        tail = "}\n";
    } else if (shape == "fanout") {
        head = ":root {\n  --basis: 1px;\n";
        piece = [](qint64 i) {
            return "  --f" + QByteArray::number(i) + ": var(--basis);\n";
        };
        tail = "}\n";
    } else if (shape == "blocks") {
        piece = [](qint64 i) {
            return ".k" + QByteArray::number(i) + ", :root { --a" + QByteArray::number(i)
                + ": 1px; }\n";
        };
    } else if (shape == "value") {
        head = ":root {\n  --oben-hintergrund: linear-gradient(";
        piece = [](qint64) {
            return QByteArray("#fff, ");
        };
        tail = "#fff);\n}\n";
    } else if (shape == "nesting") {
        head = ":root {\n  --oben-hintergrund: " + opening;
        piece = [](qint64) {
            return QByteArray(63, ' ') + '\n';
        };
        tail = "#fff" + closing + ";\n}\n";
    } else if (shape == "lightdark") {
        head = ":root {\n  --oben-hintergrund: " + repeated("light-dark(", depth) + "#fff, ";
        piece = [](qint64) {
            return QByteArray(63, ' ') + '\n';
        };
        tail = "#000)" + repeated(", #000)", depth - 1) + ";\n}\n";
    } else {
        return false;
    }
    file.write(head);
    qint64 written = head.size();
    const qint64 end = bytes - tail.size();
    QByteArray buffer;
    for (qint64 i = 0;; ++i) {
        const QByteArray next = piece(i);
        if (written + next.size() > end)
            break;
        buffer += next;
        written += next.size();
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    file.write(tail);
    return file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "bench_stylesheets css|scss|tailwind|fallbacks|chains|fanout|blocks|"
                     "value|nesting|lightdark MIB\n");
        return 2;
    }
    const QByteArray shape = argv[1];
    const qint64 bytes = QByteArray(argv[2]).toLongLong() * 1024 * 1024;
    QTemporaryDir dir;
    const QString path = dir.filePath(shape == "scss" ? QStringLiteral("gross.scss")
                                                      : QStringLiteral("gross.css"));
    const int depth = argc == 4 ? QByteArray(argv[3]).toInt() : 16;
    if (depth < 1 || !writeShape(path, shape, bytes, depth)) {
        std::fprintf(stderr, "cannot write the file\n");
        return 2;
    }
    const double fileMiB = double(QFile(path).size()) / 1048576.0;
    const double before = peakMiB();
    const double residentBefore = residentMiB();
    QElapsedTimer timer;
    timer.start();
    QString error;
    qsizetype colours = 0;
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
    const double peak = peakMiB();
    std::printf("%s, %.1f MiB: %.2f s (%.2f s of them reading the file), peak %.1f MiB above the "
                "start = %.2f x the file; "
                "%.1f MiB more in use afterwards\n",
                shape.constData(), fileMiB, double(elapsed) / 1000.0, double(readTime) / 1000.0,
                peak - before, (peak - before) / fileMiB, residentMiB() - residentBefore);
    std::printf("  %s%s\n",
                colours ? qPrintable(QStringLiteral("%1 colours to assign; ").arg(colours)) : "",
                qPrintable(error.left(200)));
    return 0;
}
