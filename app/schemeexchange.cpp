/*
 * Moves a scheme between the shared pages and files: the two slots ask for a path, then exportTo
 * and importFrom do the work without a file dialog of their own. An import runs from reading the
 * text through recognising its format to importResult, which may ask for an assignment, and ends
 * in take, the one place here that changes the scheme. Failures before that point leave the pages
 * and the undo stack untouched.
 */
#include "app/schemeexchange.h"

#include "forms/colourassignmentdialog.h"
#include "forms/mainwindow.h"
#include "model/schemepages.h"
#include "model/wholeschemecommand.h"
#include "platform/errordisplay.h"
#include "platform/exchangefiledialog.h"
#include "scheme/schemeerror.h"
#include "scheme/schemeresult.h"
#include "scheme/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
const QString importStepText = QStringLiteral("Schema importieren");

// A failure of an exchanged file, through the general error display: what failed with the
// file's name, and why on a second line.
void showFileFailure(const SchemeError &error)
{
    ErrorDisplay::show(error.text());
}
} // namespace

SchemeExchange::SchemeExchange(SchemePages *pages, QUndoStack *undoStack, MainWindow *window)
    : m_pages(pages)
    , m_undoStack(undoStack)
    , m_window(window)
    , m_folder(QDir::homePath())
{
}

SchemeExchange::~SchemeExchange() = default;

void SchemeExchange::exportScheme()
{
    QStringList filters;
    QStringList suffixes;
    // Both lists follow the order of formats, because the index of the chosen filter is used below
    // to pick the format: filter 2 means formats[2]. Skipping or sorting entries here would write
    // the wrong format.
    for (SchemeFormat::Format format : SchemeFormat::formats) {
        filters.append(SchemeFormat::fileFilter(format));
        suffixes.append(SchemeFormat::suffix(format));
    }
    if (const auto saved = ExchangeFileDialog::askToSave(
            m_window, QStringLiteral("Schema exportieren"), m_folder, filters, suffixes))
        exportTo(saved->path, SchemeFormat::formats[size_t(saved->filter)]);
}

bool SchemeExchange::exportTo(const QString &path, SchemeFormat::Format format)
{
    // The error converts to true when writing failed. Both pages go into the text, whichever one
    // is shown.
    if (const SchemeError error = TextFile::write(
            path,
            SchemeFormat::write(format, m_pages->light()->colours(), m_pages->darkColours()))) {
        showFileFailure(
            error.withMessage(QStringLiteral("Das Schema kann nicht nach %1 exportiert werden")
                                  .arg(ExchangeFileDialog::quotedPath(path))));
        return false;
    }
    return true;
}

void SchemeExchange::importScheme()
{
    // First the files of every format together: the format is recognised by the text.
    QStringList patterns;
    QStringList filters;
    for (SchemeFormat::Format format : SchemeFormat::formats) {
        // Formats may share a suffix, so a pattern is joined only once: suffixes css, json, json
        // would give "*.css *.json", yet each format keeps its own filter entry.
        const QString pattern = QStringLiteral("*.") + SchemeFormat::suffix(format);
        if (!patterns.contains(pattern))
            patterns.append(pattern);
        filters.append(SchemeFormat::fileFilter(format));
    }
    // Can only be built after the loop has gathered the patterns. Putting it first shifts the
    // filters against formats, which does no harm because opening returns just a path, no filter
    // index.
    filters.prepend(QStringLiteral("Alle Schemaformate (%1)").arg(patterns.join(u' ')));
    filters.append(QStringLiteral("Alle Dateien (*)"));
    if (const auto path = ExchangeFileDialog::askToOpen(
            m_window, QStringLiteral("Schema importieren"), m_folder, filters))
        importFrom(*path);
}

bool SchemeExchange::importFrom(const QString &path)
{
    // Prepared up front since a file that can't be read and a text that can't be understood share
    // this message and differ only in the reason.
    const QString failure = QStringLiteral("Das Schema kann nicht aus %1 importiert werden")
                                .arg(ExchangeFileDialog::quotedPath(path));
    const SchemeResult<QString> file = TextFile::read(path);
    if (!file.isValid()) {
        showFileFailure(file.error().withMessage(failure));
        return false;
    }
    const SchemeFormat::Result imported = SchemeFormat::read(file.value());
    if (!imported.isValid()) {
        showFileFailure(SchemeError(SchemeError::Kind::File, failure, imported.error));
        return false;
    }
    return importResult(imported, path);
}

// False means nothing was taken, which here happens only when the assignment dialog is cancelled.
bool SchemeExchange::importResult(const SchemeFormat::Result &imported, const QString &path)
{
    if (!imported.needsAssignment()) {
        take(imported, path);
        return true;
    }
    ColourAssignmentDialog &dialog = assignmentDialog();
    // The dialog is reused, so it is given the new file's name, without its folder, and contents
    // before each showing.
    dialog.setFile(QFileInfo(path).fileName(), imported);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // "(unverändert)" on every part of the dark page leaves the dark page as it is.
    const SchemeFormat::Result assigned = dialog.assigned();
    take(assigned, path, !assigned.hasDarkPage());
    return true;
}

ColourAssignmentDialog &SchemeExchange::assignmentDialog()
{
    // The main window owns the dialog as its parent, so it is not deleted here.
    if (!m_assignmentDialog)
        m_assignmentDialog = new ColourAssignmentDialog(m_window);
    return *m_assignmentDialog;
}

// The parts the result sets, and its dark page, as one step.
void SchemeExchange::take(const SchemeFormat::Result &imported, const QString &path,
                          bool keepDarkPage)
{
    // The new light colours are worked out first because the dark page is derived with them as
    // well as with the current dark colours. The pages themselves are still unchanged until the
    // push, which takes both results together, so one undo reverts both.
    const ColourScheme::Colours light = imported.appliedTo(m_pages->light()->colours());
    WholeSchemeCommand::push(m_undoStack, m_pages, light,
                             keepDarkPage ? m_pages->darkColours()
                                          : imported.darkAppliedTo(light, m_pages->darkColours()),
                             importStepText);
    if (imported.mapped) {
        m_window->showNotice(QStringLiteral("Farben aus %1 wurden in sRGB abgebildet")
                                 .arg(ExchangeFileDialog::quotedPath(QFileInfo(path).fileName())));
    }
}
