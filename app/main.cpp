#include "colour/colourscheme.h"
#include "colour/colourvisionsimulation.h"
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
    // How the views show its colours: as they are, or as with a colour-vision deficiency.
    ColourVisionSimulation simulation;

    // The main window first; the dialogs live hidden beside it until the program ends.
    MainWindow mainWindow(&scheme, &simulation);
    auto *aboutBox = new AboutBox(&mainWindow);
    auto *schemeDialog = new SchemeDialog(&scheme, &mainWindow);
    // The contrast window is made when it is first asked for.
    TContrastForm *contrastWindow = nullptr;

    QObject::connect(&mainWindow, &MainWindow::aboutBoxRequested, aboutBox, &AboutBox::exec);
    QObject::connect(&mainWindow, &MainWindow::schemeDialogRequested, schemeDialog,
                     &SchemeDialog::exec);
    QObject::connect(schemeDialog, &SchemeDialog::schemeLoaded, &mainWindow,
                     &MainWindow::showLoadedScheme);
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
