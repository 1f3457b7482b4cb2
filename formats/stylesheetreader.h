#pragma once

#include "formats/schemeformat.h"

#include <QString>
#include <QStringView>

// Reads a scheme from a style sheet: CSS custom properties, SCSS variables or a Tailwind v4
// theme (also as Tailwind's build emits it). The light page comes from :root, :host and @theme
// (also inside @layer and @supports), the dark page from light-dark(), @media
// (prefers-color-scheme: dark), rules such as .dark or [data-theme="dark"] and SCSS's
// "-dunkel" variables; references within the file are followed. A file whose colours have
// other names gives them as fileColours.
class StyleSheetReader
{
public:
    // A text that is not design tokens.
    static SchemeFormat::Result read(QStringView text);

    // The refusal of a text without any colour, naming what the format's reader reads.
    static QString noColoursMessage(SchemeFormat::Format format);

    // The name of a part in a format's file: "--oben-hintergrund", "$oben-hintergrund" (dark:
    // "$oben-hintergrund-dunkel"), "--color-oben-hintergrund".
    static QString partName(SchemeFormat::Format format, int part, bool dark = false);

    // The most colours of a file's own names that a file may hold.
    static constexpr int maxFileColours = 1000;

    // The most declarations of custom properties and SCSS variables a text of that many
    // characters may hold: 65,536 and one more per 16 characters, so that what the readers keep
    // of a name (at most 28 bytes) and the text (2 bytes a character) stay within four times the
    // file.
    static qsizetype declarationLimit(qsizetype characters);
};
