#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The file dialogs of the scheme's export and import: Qt's own dialog rather than the desktop's,
// so that it looks and answers the same everywhere, opened in the folder last used, which it
// updates.
class ExchangeFileDialog
{
public:
    struct Saved
    {
        QString path;
        // The place in filters of the type the user chose.
        int filter;
    };
    // Asks where to save. A name without a suffix gets the chosen type's (suffixes: one per
    // filter, without the dot); the dialog asked before replacing the file it was given, and a
    // file with the suffix added is replaced only when the user agrees too.
    static std::optional<Saved> askToSave(QWidget *parent, const QString &title, QString &folder,
                                          const QStringList &filters, const QStringList &suffixes);
    // Asks for an existing file to open.
    static std::optional<QString> askToOpen(QWidget *parent, const QString &title, QString &folder,
                                            const QStringList &filters);

    // "„/home/anna/farben.css“", as the system writes the path.
    static QString quotedPath(const QString &path);
};
