// Peak memory and time of importing a large design token file as "Importieren" does: the file
// read as text (TextFile::read), then SchemeFormat::read, and what stays in use after both.
//
//   bench_designtokens SHAPE MIB    SHAPE is numbers ({"x":[0,0,…]}), lists ([[],[],…]),
//                                   members ({"a":0,"a":0,…}), tokens (colour tokens under
//                                   their own names, as a large design system has them) or
//                                   accepted (oben.hintergrund and many dimension tokens)
#include "importbench.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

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
    ImportBench::run(path, shape);
    return 0;
}
