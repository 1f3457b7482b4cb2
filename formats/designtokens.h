#pragma once

#include "formats/schemeformat.h"
#include "model/colourscheme.h"

#include <QString>
#include <QStringView>

#include <optional>

// The scheme as design tokens in the Design Tokens Community Group format: a group per area
// ("oben", "mitte", "unten") with a colour token per role ("hintergrund", "schrift"). With a
// dark page, a resolver document that carries both pages: the light page as a set, the dark
// page as the context "dark" of the modifier "theme".
class DesignTokens
{
public:
    static QString write(const ColourScheme::Colours &colours,
                         const std::optional<ColourScheme::Colours> &dark);
    // The six tokens of a token file or of a resolver's default and "dark" contexts; or, when
    // none of them is there, the file's colour tokens under their own names.
    static SchemeFormat::Result read(QStringView text);
    // The refusal of a token file without any colour: it names the paths that are read.
    static QString noColoursMessage();
};
