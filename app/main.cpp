#include "app/commandline.h"
#include "app/programwindows.h"
#include "app/schemetool.h"
#include "platform/applicationsetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const CommandLine commandLine(CommandLine::argumentsOf(argc, argv));
    // The scheme tool needs no application object, so it runs without a display.
    if (commandLine.runsSchemeTool())
        return SchemeTool::run(commandLine.schemeTool());
    if (!commandLine.startsProgram())
        return commandLine.answer();
    QApplication application(argc, argv);
    // Lets desktops match the windows to the installed desktop entry (and its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintvane.Tintvane"));
    ApplicationSetup::prepare(application);

    ProgramWindows windows;
    windows.mainWindow().show();
    return QApplication::exec();
}
