#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// The program's answers on standard output and standard error, written without Qt's event loop
// or any window, so that a full disk or a closed stream is noticed and said.
class Console
{
public:
    // Writes all of the bytes and flushes them; false, with errno set, when that fails.
    static bool write(std::FILE *stream, const QByteArray &bytes);
    // Writes the text (UTF-8, a lone surrogate written "\xFF" or "\uDxxx" as ShownName writes
    // it) on standard output; when that fails, says so on standard error
    // ("tintvane: die Ausgabe ließ sich nicht schreiben (<reason>)") and returns false.
    static bool writeOutput(const QString &text);
    // Writes the text (UTF-8, as above) on standard error.
    static void writeError(const QString &text);
};
