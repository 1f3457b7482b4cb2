#include "scheme/textfile.h"

#include "scheme/atomicfilewriter.h"
#include "scheme/filedescriptor.h"
#include "scheme/folderhandle.h"
#include "scheme/nativepath.h"
#include "scheme/symlinkpolicy.h"
#include "scheme/systemerror.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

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

SchemeError folderFailure(const FolderHandle &folder)
{
    if (folder.error() == ENOENT || folder.error() == ENOTDIR)
        return cannotWrite(QStringLiteral("ihr Ordner ist nicht vorhanden"));
    return SchemeError(SchemeError::Kind::File, QString(),
                       QStringLiteral("Die Datei kann nicht geschrieben werden. ")
                           + folder.failure());
}

// The file that a link at the export's place leads to, or why it is not followed.
struct LinkTarget
{
    std::unique_ptr<FolderHandle> folder;
    QByteArray name;
    struct stat info;
    QString refusal;
};

// A link is followed only when it, the file it leads to and that file's folder all belong to
// this user: a link that another user put there (for root, any user) could make the export
// replace a file of someone else's. A dangling link is not followed either: the file would be
// made where the user did not look, and the link silently replaced by a file would lose it.
LinkTarget followLink(const FolderHandle &folder, const QByteArray &name, const struct stat &link,
                      const QString &shown)
{
    LinkTarget target {};
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length
        = ::readlinkat(folder.fd(), name.constData(), buffer.data(), buffer.size());
    if (length <= 0 || size_t(length) >= buffer.size()) {
        target.refusal = SymlinkPolicy::cannotFollow(shown);
        return target;
    }
    const QByteArray text(buffer.data(), qsizetype(length));
    const QString textShown = NativePath::decode(text);
    const uid_t user = ::geteuid();
    if (link.st_uid != user) {
        target.refusal = QStringLiteral("%1 ist ein symbolischer Verweis eines anderen Benutzers; "
                                        "ihm wird nicht gefolgt")
                             .arg(shown);
        return target;
    }
    const qsizetype slash = text.lastIndexOf('/');
    target.name = text.mid(slash + 1);
    if (target.name.isEmpty() || target.name == "." || target.name == "..") {
        target.refusal = SystemError::text(EISDIR);
        return target;
    }
    const QByteArray folderPart = slash < 0 ? QByteArray(".")
        : slash == 0                        ? QByteArray("/")
                                            : text.left(slash);
    target.folder = std::make_unique<FolderHandle>(folder, NativePath::decode(folderPart));
    const bool folderOpen = target.folder->isOpen();
    if (!folderOpen && target.folder->error() != ENOENT) {
        target.refusal = SymlinkPolicy::cannotFollow(shown);
        return target;
    }
    if (!folderOpen
        || ::fstatat(target.folder->fd(), target.name.constData(), &target.info,
                     AT_SYMLINK_NOFOLLOW)
            != 0) {
        target.refusal = errno == ENOENT || !folderOpen
            ? QStringLiteral("%1 ist ein symbolischer Verweis auf %2, das es nicht gibt; über "
                             "einen solchen Verweis wird keine Datei angelegt")
                  .arg(shown, textShown)
            : SymlinkPolicy::cannotFollow(shown);
        return target;
    }
    if (S_ISLNK(target.info.st_mode)) {
        target.refusal = QStringLiteral("%1 ist ein symbolischer Verweis auf einen weiteren "
                                        "Verweis, %2; ihm wird nicht gefolgt")
                             .arg(shown, textShown);
        return target;
    }
    struct stat folderInfo;
    if (!target.folder->stat(folderInfo) || folderInfo.st_uid != user
        || target.info.st_uid != user) {
        target.refusal = QStringLiteral("%1 ist ein symbolischer Verweis auf %2, das einem anderen "
                                        "Benutzer gehört oder in dessen Ordner liegt; ihm wird "
                                        "nicht gefolgt")
                             .arg(shown, textShown);
        return target;
    }
    return target;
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
    const QString absolute = NativePath::absolute(path);
    // Every step below happens in this folder (or in the one a link there leads to), whatever
    // lies at their paths meanwhile.
    auto folder = std::make_unique<FolderHandle>(NativePath::folderOf(absolute));
    if (!folder->isOpen())
        return folderFailure(*folder);
    QByteArray name = NativePath::encode(NativePath::fileNameOf(absolute));
    struct stat old;
    bool exists = ::fstatat(folder->fd(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return cannotWrite(SystemError::text(errno));
    if (exists && S_ISLNK(old.st_mode)) {
        LinkTarget target = followLink(*folder, name, old, absolute);
        if (!target.refusal.isEmpty())
            return cannotWrite(target.refusal);
        folder = std::move(target.folder);
        name = target.name;
        old = target.info;
    }
    if (exists && S_ISDIR(old.st_mode))
        return cannotWrite(SystemError::text(EISDIR));
    if (exists && !S_ISREG(old.st_mode))
        return cannotWrite(QStringLiteral("sie ist keine gewöhnliche Datei"));
    if (exists) {
        struct stat folderInfo;
        if (!folder->stat(folderInfo))
            return cannotWrite(SystemError::text(errno));
        const QString planted = SymlinkPolicy::plantedRefusal(
            folderInfo, old.st_uid, folder->path() + u'/' + NativePath::decode(name));
        if (!planted.isEmpty())
            return cannotWrite(planted);
        // A file the user may not write is not replaced, though its folder would allow it.
        if (::faccessat(folder->fd(), name.constData(), W_OK, 0) != 0)
            return cannotWrite(SystemError::text(errno));
    }

    // An export killed before its rename left its temporary file; the next one clears it away.
    AtomicFileWriter::removeLeftovers(*folder, name);
    const AtomicFileWriter::Result result = AtomicFileWriter::replace(*folder, name, text.toUtf8());
    switch (result.step) {
    case AtomicFileWriter::Step::Done:
        return SchemeError();
    case AtomicFileWriter::Step::NotRegular:
        return cannotWrite(result.error == EISDIR
                               ? SystemError::text(EISDIR)
                               : QStringLiteral("sie ist keine gewöhnliche Datei"));
    case AtomicFileWriter::Step::Temporary:
        if (result.error == ENOENT || result.error == ENOTDIR)
            return cannotWrite(QStringLiteral("ihr Ordner ist nicht vorhanden"));
        // The file may be writable: a replacement needs a new file beside it.
        if (result.error == EACCES || result.error == EPERM)
            return cannotWrite(
                exists
                    ? QStringLiteral("der Ordner %1 erlaubt kein Schreiben, und die Datei wird "
                                     "über eine neue Datei in diesem Ordner ersetzt")
                          .arg(folder->path())
                    : QStringLiteral("der Ordner %1 erlaubt kein Schreiben").arg(folder->path()));
        break;
    case AtomicFileWriter::Step::Attributes:
    case AtomicFileWriter::Step::Write:
    case AtomicFileWriter::Step::Rename:
        break;
    }
    return cannotWrite(SystemError::text(result.error));
}
