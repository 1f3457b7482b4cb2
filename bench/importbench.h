#pragma once

#include <QByteArray>
#include <QString>

// Imports a file as "Importieren" does (TextFile::read, then SchemeFormat::read) and prints the
// time, the peak resident set size above the start in multiples of the file, what stays in use
// afterwards, and the result: the colours to assign or the refusal.
class ImportBench
{
public:
    static void run(const QString &path, const QByteArray &shape);
};
