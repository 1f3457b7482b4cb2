/*
 * Connects the main window's requests to the dialogs, the export and import, and the derivation of
 * the dark page. The other windows come from accessors that create them on the first call and
 * return the same object afterwards, a null pointer meaning not made yet. The scheme dialog and
 * the contrast window work on the main window's own pages and undo stack, while the colour entry
 * dialog only hands back a colour.
 */
#include "app/programwindows.h"

#include "colour/contrast.h"
#include "forms/aboutbox.h"
#include "forms/colourentrydialog.h"
#include "forms/contrastwindow.h"
#include "forms/schemedialog.h"
#include "platform/guarded.h"

// The main window takes pointers to the pages, the simulation and the undo stack, so the header
// must keep declaring those three before it: members are constructed in that order.
ProgramWindows::ProgramWindows(const QString &schemeDirectory)
    : m_mainWindow(&m_pages, &m_simulation, &m_undoStack)
    , m_schemeDirectory(schemeDirectory)
{
    // Set while the stack is empty; the oldest steps go first.
    m_undoStack.setUndoLimit(undoLimit);
    connect(&m_mainWindow, &MainWindow::aboutBoxRequested, this, &ProgramWindows::showAboutBox);
    connect(&m_mainWindow, &MainWindow::schemeDialogRequested, this,
            &ProgramWindows::showSchemeDialog);
    connect(&m_mainWindow, &MainWindow::contrastWindowRequested, this,
            &ProgramWindows::showContrastWindow);
    connect(&m_mainWindow, &MainWindow::colourEntryRequested, this,
            &ProgramWindows::showColourEntryDialog);
    connect(&m_mainWindow, &MainWindow::darkPageRequested, this, &ProgramWindows::deriveDarkPage);
    connect(&m_mainWindow, &MainWindow::exportRequested, this,
            guardedSlot(&m_exchange, &SchemeExchange::exportScheme));
    connect(&m_mainWindow, &MainWindow::importRequested, this,
            guardedSlot(&m_exchange, &SchemeExchange::importScheme));
}

// Members are destroyed in reverse order, so the main window deletes its child dialogs while the
// pages and undo stack they point to still exist.
ProgramWindows::~ProgramWindows() = default;

AboutBox &ProgramWindows::aboutBox()
{
    if (!m_aboutBox)
        m_aboutBox = new AboutBox(&m_mainWindow);
    return *m_aboutBox;
}

SchemeDialog &ProgramWindows::schemeDialog()
{
    if (!m_schemeDialog) {
        m_schemeDialog = new SchemeDialog(&m_pages, &m_undoStack, m_schemeDirectory, &m_mainWindow);
        // Connected only on creation; connecting at every showing would run showLoadedScheme
        // several times for one load.
        connect(m_schemeDialog, &SchemeDialog::schemeLoaded, &m_mainWindow,
                &MainWindow::showLoadedScheme);
    }
    return *m_schemeDialog;
}

ContrastWindow &ProgramWindows::contrastWindow()
{
    if (!m_contrastWindow) {
        m_contrastWindow = new ContrastWindow(&m_pages, &m_undoStack, &m_mainWindow);
        m_contrastWindow->setSimulation(&m_simulation);
    }
    return *m_contrastWindow;
}

ColourEntryDialog &ProgramWindows::colourEntryDialog()
{
    if (!m_colourEntryDialog)
        m_colourEntryDialog = new ColourEntryDialog(&m_mainWindow);
    return *m_colourEntryDialog;
}

void ProgramWindows::showAboutBox()
{
    aboutBox().exec();
}

void ProgramWindows::showSchemeDialog()
{
    schemeDialog().exec();
}

// A non-modal tool window: asked for again, the same window comes to the front.
void ProgramWindows::showContrastWindow()
{
    ContrastWindow &window = contrastWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void ProgramWindows::showColourEntryDialog()
{
    ColourEntryDialog &dialog = colourEntryDialog();
    // The dialog is kept between showings, so the text is set each time to match the part selected
    // now.
    dialog.setText(m_pages.shown()->code(m_mainWindow.selectedPart()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read when it closes: OK is enabled only for a colour.
    if (const std::optional<QColor> &colour = dialog.reading().colour)
        m_mainWindow.enterColour(*colour);
}

void ProgramWindows::deriveDarkPage()
{
    // Tests the pointer instead of calling contrastWindow(), which would create the window. Once
    // made, its settings count even while it is hidden.
    if (m_contrastWindow) {
        m_mainWindow.deriveDarkPage(m_contrastWindow->targetRatio(),
                                    m_contrastWindow->proposalVision());
    } else {
        m_mainWindow.deriveDarkPage(Contrast::threshold(Contrast::Level::NormalAA), ColourVision());
    }
}
