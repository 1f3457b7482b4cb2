#pragma once

#include "app/schemeexchange.h"
#include "forms/mainwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/schemepages.h"

#include <QObject>
#include <QUndoStack>

class AboutBox;
class ColourEntryDialog;
class ContrastWindow;
class SchemeDialog;

// The program's windows and the scheme they show. The main window is made at once; the about
// box, the scheme dialog, the contrast window and the colour entry dialog when they are first asked
// for, and from then on they are kept (hidden when not shown), so they keep what they show between
// showings. The windows know nothing of each other: this class answers the main window's requests
// (its export and import through SchemeExchange, which opens "Farben zuordnen" when a file needs
// it) and tells the main window when the scheme dialog has loaded a scheme.
class ProgramWindows : public QObject
{
    Q_OBJECT

public:
    // The number of steps that can be undone.
    static constexpr int undoLimit = 1000;

    // The scheme dialog uses schema.ini in schemeDirectory, or when that is empty the file
    // SchemeLocation picks.
    explicit ProgramWindows(const QString &schemeDirectory = QString());
    ~ProgramWindows() override;

    // The scheme's light page, and both pages with the one the windows show.
    ColourScheme &scheme() { return m_scheme; }
    SchemePages &pages() { return m_pages; }
    // How the windows show the scheme's colours: as they are, or as seen with a colour-vision
    // deficiency (chosen in the main window's "Ansicht" menu).
    ColourVisionSimulation &simulation() { return m_simulation; }
    // Every change of the scheme that a window makes, as one step to undo.
    QUndoStack &undoStack() { return m_undoStack; }
    MainWindow &mainWindow() { return m_mainWindow; }
    // The main window's export and import.
    SchemeExchange &exchange() { return m_exchange; }
    // Each is made when it is first asked for.
    AboutBox &aboutBox();
    SchemeDialog &schemeDialog();
    ContrastWindow &contrastWindow();
    ColourEntryDialog &colourEntryDialog();

    void showAboutBox();
    void showSchemeDialog();
    void showContrastWindow();
    // Opens the colour entry dialog with the selected part's code; its colour, when accepted,
    // goes to the main window's selected part.
    void showColourEntryDialog();
    // Derives the dark page for the contrast window's target (AA until it is opened).
    void deriveDarkPage();

private:
    // The scheme outlives every window that shows it.
    ColourScheme m_scheme;
    SchemePages m_pages { &m_scheme };
    ColourVisionSimulation m_simulation;
    QUndoStack m_undoStack;
    MainWindow m_mainWindow;
    SchemeExchange m_exchange { &m_pages, &m_undoStack, &m_mainWindow };
    // Children of the main window.
    AboutBox *m_aboutBox = nullptr;
    SchemeDialog *m_schemeDialog = nullptr;
    ContrastWindow *m_contrastWindow = nullptr;
    ColourEntryDialog *m_colourEntryDialog = nullptr;
    QString m_schemeDirectory;
};
