/*
 * Runs a modal Qt file dialog for saving or opening and returns the chosen path, or nullopt when
 * the user cancels. Both calls share one setup and take the caller's folder as the start
 * directory, overwriting it once a file is accepted. No file is read or written here.
 */
#include "platform/exchangefiledialog.h"

#include "platform/appmessagebox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace {
// A dialog of Qt's own in the folder.
void prepare(QFileDialog &dialog, QFileDialog::AcceptMode mode, QFileDialog::FileMode files,
             const QStringList &filters)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    dialog.setNameFilters(filters);
}
} // namespace

std::optional<ExchangeFileDialog::Saved>
ExchangeFileDialog::askToSave(QWidget *parent, const QString &title, QString &folder,
                              const QStringList &filters, const QStringList &suffixes)
{
    QFileDialog dialog(parent, title, folder);
    prepare(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile, filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // Updated before the replace question, so answering no there still keeps the new folder.
    folder = QFileInfo(chosen).absolutePath();
    // indexOf() gives -1 for a filter that is not in the list; the first one then counts as
    // chosen.
    const int filter = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    QString path = chosen;
    // suffix() is what follows the last dot: "farben" becomes "farben.css" with the suffix "css",
    // while "farben.v2" stays as it is.
    if (QFileInfo(chosen).suffix().isEmpty())
        path += u'.' + suffixes.value(filter);
    if (path != chosen && QFileInfo::exists(path)
        && AppMessageBox::show(QStringLiteral("%1 ist bereits vorhanden.\nSoll die Datei ersetzt "
                                              "werden?")
                                   .arg(quotedPath(path)),
                               title, AppMessageBox::Icon::Question, AppMessageBox::Buttons::YesNo)
            != AppMessageBox::Result::Yes) {
        return std::nullopt;
    }
    return Saved { path, filter };
}

std::optional<QString> ExchangeFileDialog::askToOpen(QWidget *parent, const QString &title,
                                                     QString &folder, const QStringList &filters)
{
    QFileDialog dialog(parent, title, folder);
    prepare(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    folder = QFileInfo(path).absolutePath();
    return path;
}

QString ExchangeFileDialog::quotedPath(const QString &path)
{
    // Qt's paths use forward slashes; on Windows they become backslashes here, for display.
    return QStringLiteral("\u201E") + QDir::toNativeSeparators(path) + QStringLiteral("\u201C");
}
