#include "scheme/textfile.h"

#include <QFile>
#include <QSaveFile>

// Placeholder, until the careful reader and writer land.
TextFile::Read TextFile::read(const QString &path, qint64 maximumSize)
{
    Read result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Die Datei kann nicht geöffnet werden");
        return result;
    }
    const QByteArray bytes = file.read(maximumSize + 1);
    if (bytes.size() > maximumSize) {
        result.error = QStringLiteral("Die Datei ist zu groß");
        return result;
    }
    result.text = QString::fromUtf8(bytes);
    return result;
}

QString TextFile::write(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Die Datei kann nicht angelegt werden");
    file.write(text.toUtf8());
    if (!file.commit())
        return QStringLiteral("Die Datei kann nicht geschrieben werden");
    return QString();
}
