#include "colour/colourscheme.h"
#include "forms/aboutbox.h"
#include "forms/contrastunit.h"
#include "forms/mainwindow.h"
#include "forms/schemedialog.h"
#include "platform/applicationsetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Lets desktops match the windows to the installed desktop entry (and its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintvane.Tintvane"));
    ApplicationSetup::prepare(application);

    // The scheme being edited; every window is a view of it.
    ColourScheme scheme;

    MainWindow mainWindow(&scheme);
    // The other windows are made when they are first asked for and then live, hidden when not
    // shown, until the program ends: they keep what they show between showings, and the main
    // window comes up without the cost of building them.
    AboutBox *aboutBox = nullptr;
    SchemeDialog *schemeDialog = nullptr;
    TContrastForm *contrastWindow = nullptr;

    QObject::connect(&mainWindow, &MainWindow::aboutBoxRequested, &mainWindow,
                     [&mainWindow, &aboutBox] {
                         if (!aboutBox)
                             aboutBox = new AboutBox(&mainWindow);
                         aboutBox->exec();
                     });
    QObject::connect(&mainWindow, &MainWindow::schemeDialogRequested, &mainWindow,
                     [&scheme, &mainWindow, &schemeDialog] {
                         if (!schemeDialog) {
                             schemeDialog = new SchemeDialog(&scheme, &mainWindow);
                             QObject::connect(schemeDialog, &SchemeDialog::schemeLoaded,
                                              &mainWindow, &MainWindow::showLoadedScheme);
                         }
                         schemeDialog->exec();
                     });
    QObject::connect(&mainWindow, &MainWindow::contrastWindowRequested, &mainWindow,
                     [&scheme, &mainWindow, &contrastWindow] {
                         if (!contrastWindow)
                             contrastWindow = new TContrastForm(&scheme, &mainWindow);
                         contrastWindow->show();
                         contrastWindow->raise();
                         contrastWindow->activateWindow();
                     });

    mainWindow.show();
    return QApplication::exec();
}
