#pragma once

#include <QString>

// The general error display: a modal box with the error's text, the application's title as
// caption, an error icon and OK.
class ErrorDisplay
{
public:
    static void show(const QString &message);

    // The message with "." appended unless it is empty or ends in "." or a character below it.
    static QString withFullStop(const QString &message);

    // The program file's name without directory, cut at its first ".", every character after the
    // first in lower case.
    static QString applicationTitle();
    static QString applicationTitleFor(const QString &programFilePath);
};
