#pragma once

#include "colour/contrast.h"
#include "formats/schemeformat.h"

#include <QString>
#include <QStringList>

// The saved schemes on the command line, without a window or a display: "tintvane --check"
// checks the contrast of each area against a WCAG level for normal text, "tintvane --export"
// prints one scheme in one of the exchange formats.
//
// The check prints one line per scheme and area, tab-separated: the scheme's name, the area as
// the contrast window names it, "<text> auf <background>", the ratio as the window shows it and
// the verdict ("Nacht\tOben\t#F0F0F0 auf #101820\t15,70 : 1\tAA erfüllt"). In the name a
// backslash is written "\\", a tab "\t" and any other control character "\uXXXX", so that the
// columns hold (ShownName, which the error messages follow too). As JSON it prints an array of
// objects {"scheme", "area", "text", "background", "ratio", "target", "passes"}, the ratio with the
// two decimals shown (15.70), cut off as shown.
class SchemeTool
{
public:
    enum class Command { Check, Export };
    struct Request
    {
        Command command = Command::Check;
        // The scheme file; empty for the one the program itself uses.
        QString file;
        // The schemes to check, in the order given, or to export (one); found without regard
        // to case. No names: every scheme of the file, in file order.
        QStringList names;
        Contrast::Level target = Contrast::Level::NormalAA;
        bool json = false;
        SchemeFormat::Format format = SchemeFormat::Format::Css;
    };

    // The exit status of a check that every area passes, of one that some area misses, and of
    // any error (said in German on standard error, prefixed "tintvane: ").
    static constexpr int passedStatus = 0;
    static constexpr int missedStatus = 1;
    static constexpr int errorStatus = 2;

    // Reads the file once, checks or exports, and writes the answer on standard output;
    // returns the exit status. Nothing is printed on standard output after an error.
    static int run(const Request &request);
};
