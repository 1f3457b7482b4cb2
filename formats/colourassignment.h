#pragma once

#include "formats/schemeformat.h"
#include "model/colourscheme.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// The colours of a file that names them in its own words, given to the scheme's six parts: a
// guess from the names to start with, and the scheme's colours once the user has chosen.
class ColourAssignment
{
public:
    // For each part in part order, the place of its colour among the file's colours; none for a
    // part that stays as it is.
    using Choice = std::array<std::optional<size_t>, ColourScheme::partCount>;

    // The file colour whose name fits each part best. A name tells a role (background words such
    // as "bg", text words such as "fg" or an "on-" prefix) and an area ("header", "main",
    // "footer" and their German and English kin). A name of the part's role and area fits best,
    // one of its role alone ("--bg") next, then one of its area alone, which counts as the area's
    // background; of equally good names the first in the file wins. A part no name fits stays.
    static Choice guess(const std::vector<SchemeFormat::FileColour> &colours);

    // The words of a name, in lower case: split at "-", "_", ".", "$", spaces and where
    // camelCase starts a word ("headerBg" → "header", "bg").
    static QStringList wordsOf(QStringView name);

    // What the import sets with these choices: a result of the parts chosen on each page, as if
    // the file had named them so; mapped as the file was.
    static SchemeFormat::Result assigned(const SchemeFormat::Result &file, const Choice &light,
                                         const Choice &dark);
};
