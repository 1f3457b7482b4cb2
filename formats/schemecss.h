#pragma once

#include <QString>

#include <array>

// The six colours of a scheme as CSS custom properties on :root, for pasting into a style sheet.
class SchemeCss
{
public:
    // codes: the six HTML codes in the order H1, S1, H2, S2, H3, S3 (top background, top text,
    // middle background, middle text, bottom background, bottom text). Every line ends in "\n".
    static QString fromCodes(const std::array<QString, 6> &codes);

    // The custom property of one part (0-5, in the same order), with its leading "--".
    static QString propertyName(int index);
};
