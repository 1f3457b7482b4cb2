#pragma once

#include "formats/schemeformat.h"

#include <QObject>
#include <QString>

class ColourAssignmentDialog;
class MainWindow;
class QUndoStack;
class SchemePages;

// The scheme's export and import as files of the exchange formats, behind the main window's
// "Exportieren" and "Importieren": the file dialogs (opened in the folder last used), the file
// written or read with the scheme file's care, and a failure shown naming the file. An import
// is one step ("Schema importieren"); a file that names its colours in its own words is first
// assigned to the parts in the dialog "Farben zuordnen".
class SchemeExchange : public QObject
{
    Q_OBJECT

public:
    // The dialogs are children of window, which also shows the notices; changes are pushed
    // onto undoStack.
    SchemeExchange(SchemePages *pages, QUndoStack *undoStack, MainWindow *window);
    ~SchemeExchange() override;

    // Asks for a file and a format (by the file type chosen) and writes the scheme there.
    void exportScheme();
    // Asks for a file and takes the scheme it holds.
    void importScheme();

    // Writes the scheme to the file at path in format. A failure is shown, naming the file.
    bool exportTo(const QString &path, SchemeFormat::Format format);
    // Reads the file at path, whatever its format, and imports what it holds. A file that cannot
    // be read, or sets no part, is shown and changes nothing.
    bool importFrom(const QString &path);
    // Imports what was read from the file at path: the parts it sets, as one step, or, when it
    // needs an assignment, the parts chosen in the dialog (nothing when it is cancelled).
    // Returns whether anything was taken.
    bool importResult(const SchemeFormat::Result &imported, const QString &path);

    // Made when it is first needed.
    ColourAssignmentDialog &assignmentDialog();

private:
    void take(const SchemeFormat::Result &imported, const QString &path, bool keepDarkPage = false);

    SchemePages *m_pages;
    QUndoStack *m_undoStack;
    MainWindow *m_window;
    ColourAssignmentDialog *m_assignmentDialog = nullptr;
    QString m_folder;
};
