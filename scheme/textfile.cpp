#include "scheme/textfile.h"

#include "scheme/filedescriptor.h"
#include "scheme/nativepath.h"
#include "scheme/systemerror.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SchemeError cannotRead(const QString &reason)
{
    return SchemeError(SchemeError::Kind::File, QString(),
                       QStringLiteral("Die Datei kann nicht gelesen werden: %1.").arg(reason));
}

SchemeError cannotWrite(const QString &reason)
{
    return SchemeError(SchemeError::Kind::File, QString(),
                       QStringLiteral("Die Datei kann nicht geschrieben werden: %1.").arg(reason));
}

// Every surrogate of the text stands in a pair; Qt's UTF-16 decoder passes lone ones on.
bool surrogatesPaired(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

// The file's bytes as text: UTF-8 without or with its byte order mark, or UTF-16 with one.
// Empty error when they are text.
QString decode(const QByteArray &bytes, QString &error)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        skip = 2;
    }
    const QByteArrayView content = QByteArrayView(bytes).sliced(skip);
    // A mark of the other encoding after the first one: the file says it is in two.
    if (encoding == QStringConverter::Utf8
            ? skip > 0 && (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF"))
            : content.startsWith("\xEF\xBB\xBF")) {
        error = QStringLiteral("sie beginnt mit den Byte-Order-Marks zweier Kodierungen (UTF-8 "
                               "und UTF-16)");
        return QString();
    }
    if (encoding != QStringConverter::Utf8 && content.size() % 2 != 0) {
        error = QStringLiteral("sie endet mitten in einem UTF-16-Zeichen");
        return QString();
    }
    // The mark was skipped above; one more is kept, so that it is seen.
    QStringDecoder decoder(
        encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(content);
    if (decoder.hasError() || !surrogatesPaired(text)) {
        error = encoding == QStringConverter::Utf8
            ? QStringLiteral("sie ist kein gültiger UTF-8-Text")
            : QStringLiteral("sie ist kein gültiger UTF-16-Text");
        return QString();
    }
    // A doubled mark would stand as text before the first rule.
    if (text.startsWith(QChar(0xFEFF))) {
        error = QStringLiteral("sie beginnt mit zwei Byte-Order-Marks");
        return QString();
    }
    if (text.contains(QChar(0))) {
        error = QStringLiteral("sie enthält Nullzeichen, ist also keine Textdatei");
        return QString();
    }
    return text;
}

} // namespace

SchemeResult<QString> TextFile::read(const QString &path, qint64 maximumSize)
{
    // Opened without blocking: a named pipe would block an open for reading until a writer
    // comes. Only a regular file is read from then on.
    const FileDescriptor file(
        ::open(NativePath::encode(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return cannotRead(SystemError::text(errno));
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return cannotRead(SystemError::text(errno));
    if (S_ISDIR(info.st_mode))
        return cannotRead(SystemError::text(EISDIR));
    if (!S_ISREG(info.st_mode))
        return cannotRead(QStringLiteral("sie ist keine gewöhnliche Datei"));
    const SchemeError tooLarge
        = cannotRead(QStringLiteral("sie ist größer als ") + FileDescriptor::sizeText(maximumSize));
    if (info.st_size > maximumSize)
        return tooLarge;

    QByteArray bytes;
    switch (file.readAll(info.st_size, maximumSize, bytes)) {
    case FileDescriptor::Read::Done:
        break;
    case FileDescriptor::Read::TooLarge:
        return tooLarge;
    case FileDescriptor::Read::Failed:
        return cannotRead(SystemError::text(errno));
    }

    QString failure;
    QString text = decode(bytes, failure);
    if (!failure.isEmpty())
        return cannotRead(failure);
    return text;
}

SchemeError TextFile::write(const QString &path, const QString &text)
{
    // A link is followed: the file it names is replaced, and the link stays.
    QString target = NativePath::absolute(path);
    struct stat old;
    bool exists = ::lstat(NativePath::encode(target).constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        const QString resolved = NativePath::canonical(target);
        if (!resolved.isEmpty()) {
            target = resolved;
            exists = ::stat(NativePath::encode(target).constData(), &old) == 0;
        } else {
            exists = false;
        }
    }
    if (exists && S_ISDIR(old.st_mode))
        return cannotWrite(SystemError::text(EISDIR));
    if (exists && !S_ISREG(old.st_mode))
        return cannotWrite(QStringLiteral("sie ist keine gewöhnliche Datei"));

    // The new contents go into a file beside the old one that is then renamed over it, so the
    // old file stays whole until the new one is complete. A new file gets the mode the umask
    // gives; the replacement of an existing one is this user's alone until it has the old mode.
    const QString folder = NativePath::folderOf(target);
    const QString base
        = folder + QStringLiteral("/.") + NativePath::fileNameOf(target) + QStringLiteral(".tmp-");
    QByteArray temporaryPath;
    FileDescriptor temporary;
    for (int attempt = 0; attempt < 100 && !temporary.isOpen(); ++attempt) {
        temporaryPath = NativePath::encode(
            base + QString::number(QRandomGenerator::global()->generate(), 36));
        temporary.reset(::open(temporaryPath.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                               exists ? 0600 : 0666));
        if (!temporary.isOpen() && errno != EEXIST)
            break;
    }
    if (!temporary.isOpen()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return cannotWrite(QStringLiteral("ihr Ordner ist nicht vorhanden"));
        return cannotWrite(SystemError::text(errno));
    }

    const QByteArray bytes = text.toUtf8();
    const bool written = (!exists || ::fchmod(temporary.get(), old.st_mode & 07777) == 0)
        && temporary.writeAll(bytes.constData(), bytes.size()) && ::fsync(temporary.get()) == 0
        && temporary.close()
        && ::rename(temporaryPath.constData(), NativePath::encode(target).constData()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporaryPath.constData());
        return cannotWrite(SystemError::text(error));
    }
    return SchemeError();
}
