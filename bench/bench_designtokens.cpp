// Peak memory and time of importing a large design token file as "Importieren" does: the file
// read as text (TextFile::read), then SchemeFormat::read, and what stays in use after both.
//
//   bench_designtokens SHAPE MIB    SHAPE is numbers ({"x":[0,0,…]}), lists ([[],[],…]),
//                                   members ({"a":0,"a":0,…}), tokens (colour tokens under
//                                   their own names, as a large design system has them) or
//                                   accepted (oben.hintergrund and many dimension tokens)
#include "formats/schemeformat.h"
#include "scheme/textfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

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

// Writes the file in pieces, so that making it leaves no mark on the peak memory.
bool writeShape(const QString &path, const QByteArray &shape, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray head, piece, last, tail;
    if (shape == "numbers") {
        head = "{\"x\":[";
        piece = "0,";
        last = "0";
        tail = "]}";
    } else if (shape == "lists") {
        head = "[";
        piece = "[],";
        last = "[]";
        tail = "]";
    } else if (shape == "members") {
        head = "{";
        piece = "\"a\":0,";
        last = "\"a\":0";
        tail = "}";
    } else if (shape == "tokens") {
        head = "{\"color\": {\"$type\": \"color\",\n";
        last = "\"last\": {\"$value\": \"#000000\"}";
        tail = "}}\n";
    } else if (shape == "accepted") {
        head = "{\"oben\": {\"hintergrund\": {\"$type\": \"color\", \"$value\": \"#ffffff\"}},\n"
               "\"abstand\": {\"$type\": \"dimension\",\n";
        last = "\"last\": {\"$value\": {\"value\": 4, \"unit\": \"px\"}}";
        tail = "}}\n";
    } else {
        return false;
    }
    file.write(head);
    qint64 written = head.size();
    const qint64 end = bytes - last.size() - tail.size();
    QByteArray buffer;
    for (qint64 i = 0;; ++i) {
        if (shape == "accepted") {
            piece = "  \"abstand-" + QByteArray::number(i)
                + "\": {\"$value\": {\"value\": 4, \"unit\": \"px\"}},\n";
        } else if (shape == "tokens") {
            piece = "  \"farbe-" + QByteArray::number(i)
                + "\": {\"$value\": {\"colorSpace\": "
                  "\"srgb\", \"components\": [0.1, 0.2, 0.3], \"hex\": \"#1a334d\"}},\n";
        }
        if (written + piece.size() > end)
            break;
        buffer += piece;
        written += piece.size();
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    file.write(last);
    file.write(tail);
    return file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "bench_designtokens numbers|lists|members|tokens MIB\n");
        return 2;
    }
    const QByteArray shape = argv[1];
    const qint64 bytes = QByteArray(argv[2]).toLongLong() * 1024 * 1024;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.tokens.json"));
    if (!writeShape(path, shape, bytes)) {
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
