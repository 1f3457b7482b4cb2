// Feeds arbitrary text to SchemeCssReader, CssColour and the style sheet reader of the formats,
// read once as UTF-8 and once as UTF-16 (which brings NUL characters and lone surrogates). A
// result is either a scheme, a file's own colours or a short message, never two of them; a scheme
// written out as CSS must read back as the same six colours and give the same text, also with a
// dark page in its own format. A colour is opaque and its code reads back as itself.
#include "colour/htmlcolour.h"
#include "formats/csscolour.h"
#include "formats/schemecss.h"
#include "formats/schemecssreader.h"
#include "formats/stylesheetreader.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting ends the process with a signal, which a fuzzer counts as a crash and keeps the input
// for. Unlike assert, the check stays active in builds that define NDEBUG.
void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_schemecss: %s\n", what);
        std::abort();
    }
}

// Code i belongs to colour i, so the parts keep their order on the way to SchemeCss::fromCodes.
std::array<QString, 6> codesOf(const ColourScheme::Colours &colours)
{
    std::array<QString, 6> codes;
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = HtmlColour::fromColour(colours[i]);
    return codes;
}

// A refused text must come with a message and no mapped flag; an accepted one is turned into its
// code and parsed a second time.
void checkColour(const QString &text)
{
    const CssColour::Result result = CssColour::parse(text);
    if (!result.isValid()) {
        check(!result.error.isEmpty() && result.error.size() < 200, "bad colour message");
        check(!result.mapped, "a refused colour mapped");
        return;
    }
    const QColor &colour = *result.colour;
    check(result.error.isEmpty(), "a message beside a colour");
    // The comparison rebuilds the colour from its 8-bit channels. QColor also compares its colour
    // model and its 16-bit components, so a colour left in HSL or with finer fractions fails here
    // even if its code looks right.
    check(colour.alpha() == 255 && colour == QColor::fromRgb(colour.rgb()), "not a plain colour");
    const CssColour::Result again = CssColour::parse(HtmlColour::fromColour(colour));
    check(again.isValid() && *again.colour == colour && !again.mapped, "code does not read back");
}

// An absent colour passes, since a scheme may give only some of its parts.
bool isPlain(const std::optional<QColor> &colour)
{
    return !colour || (colour->alpha() == 255 && *colour == QColor::fromRgb(colour->rgb()));
}

// The style sheet reader: references, pages and a file's own names.
void checkStyleSheet(const QString &text)
{
    const SchemeFormat::Result result = StyleSheetReader::read(text);
    bool any = false;
    bool anyDark = false;
    for (size_t i = 0; i < result.colours.size(); ++i) {
        check(isPlain(result.colours[i]) && isPlain(result.darkColours[i]), "not a plain colour");
        // The optionals are tested for presence, not for their value, so black counts as a colour
        // too.
        any = any || result.colours[i] || result.darkColours[i];
        anyDark = anyDark || result.darkColours[i];
    }
    // Checked before the error branch, so it holds for refused texts as well.
    check(result.format != SchemeFormat::Format::DesignTokens, "a style sheet read as tokens");
    if (!result.isValid()) {
        check(!any && result.fileColours.empty() && !result.mapped, "colours beside an error");
        check(result.error.size() < 400, "message too long");
        return;
    }
    // Such a result has only named colours and no parts, so there is nothing to apply or write
    // out, and the function returns after checking the list.
    if (result.needsAssignment()) {
        check(!any, "parts beside a file's own colours");
        check(result.fileColours.size() <= size_t(StyleSheetReader::maxFileColours),
              "too many colours of a file");
        for (const SchemeFormat::FileColour &colour : result.fileColours) {
            // The name must stand in the text exactly as reported, case included. Emptiness is
            // checked separately because every string contains the empty one.
            check(!colour.name.isEmpty() && text.contains(colour.name), "a name not in the text");
            check(colour.light || colour.dark, "a file colour without a colour");
            check(isPlain(colour.light) && isPlain(colour.dark), "not a plain colour");
        }
        return;
    }
    check(any, "a scheme without colours");

    // Six different colours, so that parts exchanged while writing or reading cannot compare equal
    // by chance.
    const ColourScheme::Colours base
        = { QColor::fromRgb(1, 2, 3),    QColor::fromRgb(4, 5, 6),    QColor::fromRgb(7, 8, 9),
            QColor::fromRgb(10, 11, 12), QColor::fromRgb(13, 14, 15), QColor::fromRgb(16, 17, 18) };
    const ColourScheme::Colours light = result.appliedTo(base);
    // With no dark page to start from, one may come out only if the text gave at least one dark
    // part, which anyDark recorded above.
    const std::optional<ColourScheme::Colours> dark = result.darkAppliedTo(light, std::nullopt);
    check(dark.has_value() == anyDark, "a dark page that is not there");
    const QString written = SchemeFormat::write(result.format, light, dark);
    const SchemeFormat::Result again = StyleSheetReader::read(written);
    check(again.isValid() && again.format == result.format && !again.mapped,
          "our own style sheet refused");
    // The empty base holds invalid colours, which differ from the valid ones in light, so a part
    // missing from the written text cannot be filled in unnoticed.
    check(again.appliedTo({}) == light, "light page changed by the round trip");
    // Compares optionals: both pages must be absent, or both present with equal colours.
    check(again.darkAppliedTo(light, std::nullopt) == dark, "dark page changed by the round trip");
    check(SchemeFormat::write(result.format, light, dark) == written,
          "text changed by the round trip");
}

// The three readers get the same text independently: one may refuse what another accepts, and each
// result is checked by itself.
void checkText(const QString &text)
{
    checkColour(text);
    checkStyleSheet(text);
    const SchemeCssReader::Result result = SchemeCssReader::parse(text);
    bool any = false;
    for (const std::optional<QColor> &colour : result.colours) {
        if (colour) {
            any = true;
            check(colour->alpha() == 255 && *colour == QColor::fromRgb(colour->rgb()),
                  "not a plain colour");
        }
    }
    if (!result.isValid()) {
        check(!any, "colours beside an error");
        check(result.error.size() < 300, "message too long");
        return;
    }
    check(any, "a scheme without colours");

    const ColourScheme::Colours base
        = { QColor::fromRgb(1, 2, 3),    QColor::fromRgb(4, 5, 6),    QColor::fromRgb(7, 8, 9),
            QColor::fromRgb(10, 11, 12), QColor::fromRgb(13, 14, 15), QColor::fromRgb(16, 17, 18) };
    // The input may give a single part; after this step there are six, and the CSS written from
    // them must give all six back.
    const ColourScheme::Colours applied = result.appliedTo(base);
    const QString css = SchemeCss::fromCodes(codesOf(applied));
    const SchemeCssReader::Result again = SchemeCssReader::parse(css);
    check(again.isValid(), "our own CSS refused");
    ColourScheme::Colours readBack = {};
    for (size_t i = 0; i < readBack.size(); ++i) {
        // Presence is checked before the next line dereferences the optional; reading an empty one
        // would be undefined.
        check(again.colours[i].has_value(), "a part of our own CSS missing");
        readBack[i] = *again.colours[i];
    }
    check(readBack == applied, "colours changed by the round trip");
    check(SchemeCss::fromCodes(codesOf(readBack)) == css, "CSS changed by the round trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    // The size is passed along because the input has no terminator, and a NUL inside it must not
    // end the text.
    checkText(QString::fromUtf8(bytes, qsizetype(size)));
    // The division drops an odd last byte: 5 bytes give 2 characters. Leaving the string
    // uninitialised is fine because the loop fills every index from 0 to size / 2 - 1.
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    // Written as i + 1 < size because size - 1 would wrap around for an empty input. The low byte
    // comes first, whatever the machine: 0x41 0x00 gives U+0041, and 0x00 0xD8 gives the lone
    // surrogate U+D800.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        utf16[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    checkText(utf16);
    // libFuzzer expects 0 for an input that was run normally.
    return 0;
}
