#pragma once

#include "model/colourscheme.h"
#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Reads a scheme back from CSS: the six custom properties that SchemeCss writes, in any order,
// with any whitespace and comments, inside a rule such as :root or on their own. A value is any
// one opaque colour that CssColour reads. When a property is set more than once, the last
// declaration counts, as in a style sheet. Any text is safe to read: it is scanned once, front to
// back, and nothing is kept per token.
class SchemeCssReader
{
public:
    struct Result
    {
        // The colour the text sets for each part, in part order; empty for a part it leaves out.
        std::array<std::optional<QColor>, ColourScheme::partCount> colours;
        // A colour of the text lay outside sRGB and was mapped into it.
        bool mapped = false;
        // Empty when the text holds a scheme; otherwise why not, as a German message. A result
        // with an error sets no colour.
        QString error;

        bool isValid() const { return error.isEmpty(); }
        // colours with the parts that the text sets replaced by the text's colours.
        ColourScheme::Colours appliedTo(const ColourScheme::Colours &colours) const;
    };

    static Result parse(QStringView text);

    // The message when the text holds none of the six properties.
    static QString noSchemeMessage();
};
