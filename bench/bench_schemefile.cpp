// Times what the scheme dialog does to a scheme file of 10,000 schemes: listing (opening the file
// and reading the names), reading one scheme for the preview, saving one (six writes and one
// flush) and erasing one.
//
//   bench_schemefile                         the timings
//   bench_schemefile memory ENCODING MIB     peak memory of listing, reading one scheme and saving
//                                            one in a file of about MIB MiB; ENCODING is
//                                            windows-1252, utf-8, utf-16 or re-encoding (a
//                                            Windows-1252 file that a delete turns into UTF-8)
//   bench_schemefile memory SHAPE MIB        peak memory and time of opening a hostile file of
//                                            MIB MiB: SHAPE is tiny-sections ("[a]" lines),
//                                            long-name (one section of that size),
//                                            longest-names (names of 32,767 characters) or
//                                            short-lines ("k=v" lines before one scheme)
//   bench_schemefile write SHAPE MIB PATH    writes a file of one of the shapes that bound what
//                                            an accepted file may cost, for bench/bounds.sh:
//                                            long-value, long-key (one value or key of about
//                                            MIB MiB), utf16-long-values (UTF-16, six values of
//                                            32,000 CJK characters a section), many-keys
//                                            (sections of 1,000 keys "="), utf16-cjk-names
//                                            (200,000 CJK names of 20 characters in UTF-16),
//                                            complex-names (122 names of 32,767 characters:
//                                            combining marks, Arabic, bidi controls; MIB is
//                                            ignored)
#include "benchharness.h"

#include "scheme/inifile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

enum class Encoding { Windows1252, Utf8, Utf16, ReEncoding };

// A scheme named with an umlaut, in the file's encoding. The re-encoding file holds names whose
// Windows-1252 bytes ("Ã¼", C3 BC) are valid UTF-8, after one first scheme whose "ü" (FC) is not.
QByteArray encodedSchemeOf(Encoding encoding, int i)
{
    QByteArray ascii = schemeOf(i);
    switch (encoding) {
    case Encoding::Windows1252:
        return ascii.replace("[Schema ", "[Gr\xFCn ");
    case Encoding::Utf8:
        return ascii.replace("[Schema ", "[Gr\xC3\xBCn ");
    case Encoding::ReEncoding:
        return ascii.replace("[Schema ", "[\xC3\xBC ");
    case Encoding::Utf16: {
        const QString text = QString::fromLatin1(ascii).replace(QStringLiteral("[Schema "),
                                                                QString::fromUtf8("[Gr\xC3\xBCn "));
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    }
    return ascii;
}

// Writes schemes until the file holds about mebibytes MiB; the number of schemes. A large file
// gets a comment line in each scheme, so that it stays below the reader's section limit.
int writeEncodedFile(const QString &path, Encoding encoding, int mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    if (encoding == Encoding::Utf16)
        file.write("\xFF\xFE", 2);
    if (encoding == Encoding::ReEncoding)
        file.write("[Gr\xFCn]\nH1=#000000\n");
    const qint64 target = qint64(mebibytes) * 1024 * 1024;
    int schemes = 0;
    QByteArray chunk;
    const qsizetype padding = std::max<qint64>(0, target / 180000 - 90);
    const QByteArray comment = padding > 0 ? ';' + QByteArray(padding, '-') + '\n' : QByteArray();
    const QByteArray encodedComment = encoding == Encoding::Utf16
        ? QByteArray(reinterpret_cast<const char *>(QString::fromLatin1(comment).utf16()),
                     comment.size() * 2)
        : comment;
    while (file.size() + chunk.size() < target) {
        chunk += encodedSchemeOf(encoding, schemes++) + encodedComment;
        if (chunk.size() > 1024 * 1024) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.flush() ? schemes : -1;
}

void reportPeak(const char *what, double before, double fileMiB)
{
    const double peak = BenchHarness::peakMiB();
    std::printf("%-28s peak %7.1f MiB, %7.1f MiB above the start = %.2f x the file\n", what, peak,
                peak - before, (peak - before) / fileMiB);
}

// Opens a file that no scheme file looks like: the time and peak memory of listing it, or of
// finding that it is refused.
int measureHostile(const QString &path, const QString &shape, int mebibytes)
{
    const qint64 size = qint64(mebibytes) * 1024 * 1024;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        if (shape == QLatin1String("tiny-sections")) {
            const QByteArray chunk = QByteArray("[a]\n").repeated(256 * 1024);
            for (qint64 written = 0; written < size; written += chunk.size())
                file.write(chunk);
        } else if (shape == QLatin1String("long-name")) {
            file.write("[");
            const QByteArray chunk(1024 * 1024, 'x');
            for (qint64 written = 2; written < size; written += chunk.size())
                file.write(chunk.first(std::min<qint64>(chunk.size(), size - written)));
            file.write("]");
        } else if (shape == QLatin1String("longest-names")) {
            // As many names of the longest length taken as fit.
            const QByteArray header = '[' + QByteArray(32767, 'x') + "]\n";
            for (qint64 written = 0; written + header.size() <= size; written += header.size())
                file.write(header);
        } else if (shape == QLatin1String("short-lines")) {
            // Keys outside any section, which the reader does not limit, then one scheme.
            const QByteArray chunk = QByteArray("k=v\n").repeated(256 * 1024);
            for (qint64 written = 0; written + chunk.size() < size; written += chunk.size())
                file.write(chunk);
            file.write(schemeOf(0));
        } else {
            return 2;
        }
    }
    const double fileMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
    const double before = BenchHarness::peakMiB();
    std::printf("%s file, %.1f MiB; peak before opening it %.1f MiB\n", qPrintable(shape), fileMiB,
                before);
    QElapsedTimer timer;
    timer.start();
    IniFile dialog(path);
    const QStringList names = dialog.readSections();
    const QString failure = dialog.readFailure();
    const qint64 elapsed = timer.elapsed();
    std::printf("%lld sections listed in %lld ms (%s)\n", static_cast<long long>(names.size()),
                static_cast<long long>(elapsed),
                failure.isEmpty() ? "read" : qPrintable(QStringLiteral("refused: ") + failure));
    reportPeak("listed (names held):", before, fileMiB);
    return 0;
}

// Appends a character in UTF-8 or, for a UTF-16 file, in UTF-16 little endian.
void appendCharacter(QByteArray &out, char32_t c, bool utf16)
{
    if (utf16) {
        const QString text = QString::fromUcs4(&c, 1);
        out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    } else {
        out += QString::fromUcs4(&c, 1).toUtf8();
    }
}

QByteArray encoded(const QByteArray &ascii, bool utf16)
{
    if (!utf16)
        return ascii;
    const QString text = QString::fromLatin1(ascii);
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// A scheme's six codes after its header, with a first value of its own.
QByteArray codesAfter(const QByteArray &firstValue)
{
    return "H1=" + firstValue + "\nS1=#000000\nH2=#FFFFFF\nS2=#000000\nH3=#FFFFFF\nS3=#000000\n";
}

// Writes a file of one of the shapes named in the comment at the top.
int writeShape(const QString &shape, int mebibytes, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // A little below the size: the file must stay within the reader's limit.
    const qint64 size = qint64(mebibytes) * 1024 * 1024 - 4096;
    const QByteArray mebibyte(1024 * 1024, 'A');
    if (shape == QLatin1String("long-value") || shape == QLatin1String("long-key")) {
        const bool key = shape == QLatin1String("long-key");
        file.write("[Kurz]\n" + codesAfter("#FFFFFF") + "[Lang]\n");
        file.write(key ? "" : "H1=#");
        for (qint64 written = 0; written + mebibyte.size() < size; written += mebibyte.size())
            file.write(mebibyte);
        file.write(
            key ? "=1\nS1=#000000\nH1=#FFFFFF\nH2=#FFFFFF\nS2=#000000\nH3=#FFFFFF\nS3=#000000\n"
                : "\nS1=#000000\nH2=#FFFFFF\nS2=#000000\nH3=#FFFFFF\nS3=#000000\n");
    } else if (shape == QLatin1String("utf16-long-values")) {
        file.write("\xFF\xFE");
        // Values of 32,000 CJK characters, as long as a value may be.
        QByteArray value = encoded("#", true);
        for (int c = 0; c < 32000; ++c)
            appendCharacter(value, char32_t(0x4E00 + c % 20000), true);
        for (int i = 0; file.size() + 7 * value.size() < size; ++i) {
            QByteArray text = encoded("[Schema " + QByteArray::number(i) + "]\n", true);
            for (const QString &k : keys)
                text += encoded(k.toLatin1() + '=', true) + value + encoded("\n", true);
            file.write(text);
        }
    } else if (shape == QLatin1String("many-keys")) {
        const QByteArray keyLines = QByteArray("=\n").repeated(1000);
        for (int i = 0; file.size() + keyLines.size() + 16 < size && i < 200000; ++i)
            file.write("[" + QByteArray::number(i) + "]\n" + keyLines);
    } else if (shape == QLatin1String("utf16-cjk-names")) {
        file.write("\xFF\xFE");
        QByteArray chunk;
        for (int i = 0; i < 200000; ++i) {
            chunk += encoded("[", true);
            // The first two tell the names apart.
            appendCharacter(chunk, char32_t(0x4E00 + i % 20000), true);
            appendCharacter(chunk, char32_t(0x4E00 + i / 20000), true);
            for (int c = 2; c < 20; ++c)
                appendCharacter(chunk, char32_t(0x4E00 + (i * 20 + c) % 20000), true);
            chunk += encoded("]\n" + codesAfter("#FFFFFF"), true);
            if (chunk.size() > 1024 * 1024) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    } else if (shape == QLatin1String("complex-names")) {
        for (int i = 0; i < 122; ++i) {
            QByteArray name;
            for (int c = 0; c < 32767 - 8; ++c) {
                char32_t character = 0;
                switch (i % 3) {
                case 0: // a letter under a pile of combining marks
                    character = c % 8 == 0 ? char32_t(u'a') : char32_t(0x0300 + c % 0x6F);
                    break;
                case 1: // Arabic words
                    character = c % 7 == 6 ? char32_t(u' ') : char32_t(0x0628 + c % 20);
                    break;
                default: // Hebrew and Latin runs between bidi controls
                    character = c % 4 == 0 ? char32_t(0x202B + c % 3)
                        : c % 4 == 1       ? char32_t(0x05D0 + c % 27)
                        : c % 4 == 2       ? char32_t(0x2067 + c % 3)
                                           : char32_t(u'b');
                    break;
                }
                appendCharacter(name, character, false);
            }
            file.write("[" + name + QByteArray::number(100000 + i).right(5) + "]\n"
                       + codesAfter("#" + QByteArray::number(0x100000 + i * 997, 16).right(6)));
        }
    } else {
        return 2;
    }
    return file.flush() ? 0 : 1;
}

int measureMemory(const QString &path, const QString &encodingName, int mebibytes)
{
    if (encodingName == QLatin1String("tiny-sections") || encodingName == QLatin1String("long-name")
        || encodingName == QLatin1String("longest-names")
        || encodingName == QLatin1String("short-lines"))
        return measureHostile(path, encodingName, mebibytes);
    Encoding encoding = Encoding::Utf8;
    if (encodingName == QLatin1String("windows-1252"))
        encoding = Encoding::Windows1252;
    else if (encodingName == QLatin1String("utf-16"))
        encoding = Encoding::Utf16;
    else if (encodingName == QLatin1String("re-encoding"))
        encoding = Encoding::ReEncoding;
    else if (encodingName != QLatin1String("utf-8"))
        return 2;
    const int schemes = writeEncodedFile(path, encoding, mebibytes);
    if (schemes < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const int listedSchemes = schemes + (encoding == Encoding::ReEncoding ? 1 : 0);
    const double fileMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
    const double before = BenchHarness::peakMiB();
    std::printf("%s file of %d schemes, %.1f MiB; peak before opening it %.1f MiB\n",
                qPrintable(encodingName), listedSchemes, fileMiB, before);

    IniFile dialog(path);
    QStringList names = dialog.readSections();
    if (names.size() != listedSchemes)
        std::abort();
    reportPeak("listed (names held):", before, fileMiB);

    const QStringList lines = dialog.readSection(names.at(names.size() / 2));
    if (IniFile::valueOf(lines, QStringLiteral("H1")).isEmpty())
        std::abort();
    reportPeak("read one:", before, fileMiB);

    if (encoding == Encoding::ReEncoding) {
        if (dialog.eraseSection(names.first()))
            std::abort();
    } else {
        for (const QString &key : keys) {
            if (dialog.writeString(QStringLiteral("Neu"), key, QStringLiteral("#ABCDEF")))
                std::abort();
        }
    }
    if (dialog.updateFile())
        std::abort();
    names = dialog.readSections();
    if (names.size() != schemes + (encoding == Encoding::ReEncoding ? 0 : 1))
        std::abort();
    reportPeak(encoding == Encoding::ReEncoding ? "deleted one (re-encoded):"
                                                : "saved one, listed again:",
               before, fileMiB);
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
    if (args.size() == 5 && args.at(1) == QLatin1String("write"))
        return writeShape(args.at(2), args.at(3).toInt(), args.at(4));
    if (args.size() == 4 && args.at(1) == QLatin1String("memory"))
        return measureMemory(path, args.at(2), args.at(3).toInt());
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
                                 for (const QString &key : keys) {
                                     if (dialog.writeString(name, key, QStringLiteral("#ABCDEF")))
                                         std::abort();
                                 }
                                 if (dialog.updateFile())
                                     std::abort();
                             },
                             runs));
    BenchHarness::report(QStringLiteral("save again (existing scheme)"),
                         BenchHarness::measure(
                             [&dialog] {
                                 for (const QString &key : keys) {
                                     if (dialog.writeString(QStringLiteral("Schema 5000"), key,
                                                            QStringLiteral("#123456")))
                                         std::abort();
                                 }
                                 if (dialog.updateFile())
                                     std::abort();
                             },
                             runs));

    int erased = 0;
    BenchHarness::report(QStringLiteral("erase one (eraseSection + updateFile)"),
                         BenchHarness::measure(
                             [&dialog, &erased] {
                                 if (dialog.eraseSection(QStringLiteral("Neu %1").arg(erased++))
                                     || dialog.updateFile())
                                     std::abort();
                             },
                             runs));
    BenchHarness::report(QStringLiteral("list again (open object)"),
                         BenchHarness::measure([&dialog] { dialog.readSections(); }, runs));
    return 0;
}
