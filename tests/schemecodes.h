#pragma once

#include "colour/htmlcolour.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Six colours as their codes separated by blanks, "-" for one that is not there: how the tests of
// the scheme readers write what a text sets.
inline QString codesOf(const std::array<std::optional<QColor>, 6> &colours)
{
    QStringList codes;
    for (const std::optional<QColor> &colour : colours)
        codes << (colour ? HtmlColour::fromColour(*colour) : QStringLiteral("-"));
    return codes.join(u' ');
}
