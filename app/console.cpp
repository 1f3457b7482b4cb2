#include "app/console.h"

#include "scheme/shownname.h"
#include "scheme/systemerror.h"

#include <cerrno>

namespace {

// The text as UTF-8. A lone surrogate, for which UTF-8 has no bytes (a byte of a path that is no
// UTF-8, as NativePath keeps it), is written as ShownName writes it ("\xFF") instead of "?".
QByteArray utf8(const QString &text)
{
    QString shown;
    qsizetype done = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            shown += QStringView(text).sliced(done, i - done);
            ShownName::append(shown, QStringView(text).sliced(i, 1));
            done = i + 1;
        }
    }
    if (done == 0)
        return text.toUtf8();
    shown += QStringView(text).sliced(done);
    return shown.toUtf8();
}

} // namespace

bool Console::write(std::FILE *stream, const QByteArray &bytes)
{
    const auto size = static_cast<size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

bool Console::writeOutput(const QString &text)
{
    errno = 0;
    if (write(stdout, utf8(text)))
        return true;
    // Standard output is full, closed or broken: the answer did not arrive, so say so where
    // it still may.
    const int cause = errno;
    QString message = QStringLiteral("tintvane: die Ausgabe ließ sich nicht schreiben");
    if (cause != 0)
        message += QStringLiteral(" (%1)").arg(SystemError::text(cause));
    writeError(message + QLatin1Char('\n'));
    return false;
}

void Console::writeError(const QString &text)
{
    write(stderr, utf8(text));
}
