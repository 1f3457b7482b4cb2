#include "app/console.h"

#include <cerrno>
#include <cstring>

bool Console::write(std::FILE *stream, const QByteArray &bytes)
{
    const auto size = static_cast<size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

bool Console::writeOutput(const QString &text)
{
    errno = 0;
    if (write(stdout, text.toUtf8()))
        return true;
    // Standard output is full, closed or broken: the answer did not arrive, so say so where
    // it still may.
    const int cause = errno;
    QString message = QStringLiteral("tintvane: die Ausgabe ließ sich nicht schreiben");
    if (cause != 0)
        message += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(cause)));
    writeError(message + QLatin1Char('\n'));
    return false;
}

void Console::writeError(const QString &text)
{
    write(stderr, text.toUtf8());
}
