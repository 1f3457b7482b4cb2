#pragma once

#include "formats/schemeformat.h"
#include "model/colourscheme.h"

#include <QString>
#include <QStringView>

#include <optional>

// The scheme as design tokens in the Design Tokens Community Group format: a group per area
// ("oben", "mitte", "unten") with a colour token per role ("hintergrund", "schrift").
class DesignTokens
{
public:
    static QString write(const ColourScheme::Colours &colours,
                         const std::optional<ColourScheme::Colours> &dark);
    static SchemeFormat::Result read(QStringView text);
};
