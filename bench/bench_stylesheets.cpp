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
#include "importbench.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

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
    ImportBench::run(path, shape);
    return 0;
}
