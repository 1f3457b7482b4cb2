#pragma once

#include "app/schemetool.h"

#include <QString>
#include <QStringList>

// The program's command line, read before the application object exists, so that help, the
// version and errors need neither a display nor a Qt platform plugin.
//
// Besides its own options (-h/--help, -v/--version, and --check or --export with theirs, which
// run SchemeTool instead of the program's window) it lets Qt's general options through
// (-platform, -style, -session and the like), which QApplication reads itself later, spelled
// only as Qt reads them. Arguments other than options are the names of schemes for --check and
// --export, and an error otherwise.
class CommandLine
{
public:
    // The arguments as main() gets them, the program's name first; argumentsOf() keeps bytes
    // that are no UTF-8 as NativePath does, so that a file named by them is found. A message
    // shows such a byte as "\xFF" (ShownName), and a scheme's name never holds one, so a name
    // given with it matches none.
    explicit CommandLine(const QStringList &arguments);
    static QStringList argumentsOf(int argc, char **argv);

    // False when the command line asks for help, the version or the scheme tool, or is wrong.
    bool startsProgram() const { return m_request == Request::Start; }
    // True for a correct command line with --check or --export (and neither help nor the
    // version): the program runs schemeTool() and ends.
    bool runsSchemeTool() const { return m_request == Request::SchemeTool; }
    const SchemeTool::Request &schemeTool() const { return m_tool; }
    // Prints the usage text or the version line on standard output, or the error with a hint
    // on standard error, and returns the exit status: 0, or 1 after an error or when standard
    // output could not take the text (then said on standard error); an error in a command line
    // with --check or --export gives SchemeTool::errorStatus (2) instead, as the tool's own do.
    int answer() const;

private:
    enum class Request { Start, Help, Version, SchemeTool, Error };

    Request m_request = Request::Start;
    QString m_text;
    int m_errorStatus = 1;
    SchemeTool::Request m_tool;
};
