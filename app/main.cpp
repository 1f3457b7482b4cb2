#include "app/commandline.h"
#include "forms/aboutunit.h"
#include "forms/mainunit.h"
#include "forms/saveunit.h"
#include "platform/applicationsetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const CommandLine commandLine(CommandLine::argumentsOf(argc, argv));
    if (!commandLine.startsProgram())
        return commandLine.answer();
    QApplication application(argc, argv);
    // Lets desktops match the windows to the installed desktop entry (and its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintvane.Tintvane"));
    ApplicationSetup::prepare(application);

    // The main window first; the dialogs live hidden beside it until the program ends.
    TMainForm mainForm;
    MainForm = &mainForm;
    AboutBox = new TAboutBox(&mainForm);
    SaveForm = new TSaveForm(&mainForm);

    mainForm.show();
    const int result = QApplication::exec();

    SaveForm = nullptr;
    AboutBox = nullptr;
    MainForm = nullptr;
    return result;
}
