/*
 * Turns an error number into a phrase in one pass: a switch holds the numbers with German words,
 * and whatever it does not list falls through to a generic phrase made from the number, its symbol
 * where the C library can give one, and strerror's text. Nothing here reads errno, so the caller
 * hands the number over before a later call can change it.
 */
#include "scheme/systemerror.h"

#include <cerrno>
#include <cstring>

namespace {

// The symbolic name of the error number ("ENOTSOCK"); empty where the C library has none.
QString errorName(int error)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    // A GNU extension since glibc 2.32, hence the guard. It gives null for a number it does not
    // know, and the function then ends in the empty string below.
    if (const char *name = ::strerrorname_np(error))
        return QString::fromLatin1(name);
#else
    static_cast<void>(error);
#endif
    return QString();
}

} // namespace

QString SystemError::text(int error)
{
    // Labels must differ in value: on Linux EWOULDBLOCK equals EAGAIN and ENOTSUP equals
    // EOPNOTSUPP, so adding either one would not compile.
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
        return QStringLiteral("nicht vorhanden");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("das ist ein Ordner");
    case ELOOP:
        return QStringLiteral("ein symbolischer Verweis, dem nicht gefolgt wird");
    case ENAMETOOLONG:
        return QStringLiteral("der Pfad ist zu lang");
    case ENOSPC:
        return QStringLiteral("kein Platz mehr auf dem Datenträger");
    case EDQUOT:
        return QStringLiteral("das Speicherkontingent ist erschöpft");
    case EFBIG:
        return QStringLiteral("die Datei würde zu groß");
    case EROFS:
        return QStringLiteral("das Dateisystem ist schreibgeschützt");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("zu viele offene Dateien");
    case ENOMEM:
        return QStringLiteral("nicht genug Arbeitsspeicher");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("wird gerade benutzt");
    case EEXIST:
        return QStringLiteral("ist bereits vorhanden");
    case EPIPE:
        return QStringLiteral("der Empfänger hat die Verbindung geschlossen");
    case EBADF:
        return QStringLiteral("der Datenstrom ist geschlossen");
    case EXDEV:
        return QStringLiteral("Quelle und Ziel liegen auf verschiedenen Dateisystemen");
    case EINVAL:
        return QStringLiteral("ungültiges Argument");
    case EAGAIN:
        return QStringLiteral("vorübergehend nicht möglich, bitte erneut versuchen");
    case EINTR:
        return QStringLiteral("durch ein Signal unterbrochen");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("das Gerät ist nicht vorhanden");
    case ENOTEMPTY:
        return QStringLiteral("der Ordner ist nicht leer");
    case EOVERFLOW:
        return QStringLiteral("der Wert ist zu groß für das Programm");
    case ENOLCK:
        return QStringLiteral("keine Sperre verfügbar");
    case ESTALE:
        return QStringLiteral("die Netzwerkdatei ist nicht mehr gültig");
    case EOPNOTSUPP:
        return QStringLiteral("vom Dateisystem nicht unterstützt");
    case ETIMEDOUT:
        return QStringLiteral("Zeitüberschreitung");
    case ECONNRESET:
        return QStringLiteral("die Verbindung wurde zurückgesetzt");
    default:
        break;
    }
    // Any other number: its name and the system's own words, which may be English.
    const QString name = errorName(error);
    // strerror may reuse its buffer on the next call, so its text is copied into a QString at
    // once.
    const QString words = QString::fromLocal8Bit(std::strerror(error));
    if (name.isEmpty())
        return QStringLiteral("Systemfehler %1 (%2)").arg(error).arg(words);
    // The first arg() fills %1; the two-argument one then fills %2 and %3 in a single pass, so a
    // percent sign within the name is not taken for a place marker.
    return QStringLiteral("Systemfehler %1 (%2: %3)").arg(error).arg(name, words);
}
