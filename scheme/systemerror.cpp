/*
 * Turns an errno value into a German phrase through a single switch, where numbers that mean the
 * same to the user share a phrase. It does not read errno itself, so a caller must save the number
 * before any call that may change it.
 */
#include "scheme/systemerror.h"

#include <cerrno>
#include <cstring>

QString SystemError::text(int error)
{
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
    // open() gives ELOOP for too many links on the way and, with O_NOFOLLOW, for a link at the end
    // of the path.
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
    // Other numbers keep their value beside the C library's text, which is in the locale's
    // encoding.
    default:
        return QStringLiteral("Systemfehler %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}
