// Feeds arbitrary text to SchemeFormat::read, once as UTF-8 and once as UTF-16 (which brings NUL
// characters and lone surrogates). A result is either colours, a file's own colours or a short
// message, never two of them; the colours written in the format the text was recognised as must
// read back as that format, with the same colours, and give the same text again.
#include "formats/schemeformat.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_schemeformat: %s\n", what);
        std::abort();
    }
}

void checkText(const QString &text)
{
    const SchemeFormat::Result result = SchemeFormat::read(text);
    bool any = false;
    for (const std::optional<QColor> &colour : result.colours) {
        if (colour) {
            any = true;
            check(colour->alpha() == 255 && *colour == QColor::fromRgb(colour->rgb()),
                  "not a plain colour");
        }
    }
    if (!result.isValid()) {
        check(!any && !result.mapped && result.fileColours.empty(), "colours beside an error");
        check(result.error.size() < 400, "message too long");
        return;
    }
    if (result.needsAssignment()) {
        check(!any, "parts beside a file's own colours");
        for (const SchemeFormat::FileColour &colour : result.fileColours)
            check(!colour.name.isEmpty() && (colour.light || colour.dark), "an empty file colour");
        return;
    }
    for (const std::optional<QColor> &colour : result.darkColours)
        any = any || colour;
    check(any, "a result without colours");

    const ColourScheme::Colours base
        = { QColor::fromRgb(1, 2, 3),    QColor::fromRgb(4, 5, 6),    QColor::fromRgb(7, 8, 9),
            QColor::fromRgb(10, 11, 12), QColor::fromRgb(13, 14, 15), QColor::fromRgb(16, 17, 18) };
    const ColourScheme::Colours applied = result.appliedTo(base);
    const QString written = SchemeFormat::write(result.format, applied);
    const SchemeFormat::Result again = SchemeFormat::read(written);
    check(again.isValid(), "our own file refused");
    check(again.format == result.format, "our own file read as another format");
    check(!again.mapped, "our own file mapped");
    check(again.appliedTo({}) == applied, "colours changed by the round trip");
    check(SchemeFormat::write(result.format, again.appliedTo({})) == written,
          "text changed by the round trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    checkText(QString::fromUtf8(bytes, qsizetype(size)));
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        utf16[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    checkText(utf16);
    return 0;
}
