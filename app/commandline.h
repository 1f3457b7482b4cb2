#pragma once

#include <QString>
#include <QStringList>

// The program's command line, read before the application object exists, so that help, the
// version and errors need neither a display nor a Qt platform plugin.
//
// Besides its own options (-h/--help, -v/--version) it lets Qt's general options through
// (-platform, -style, -session and the like), which QApplication reads itself later, spelled
// only as Qt reads them.
class CommandLine
{
public:
    // The arguments as main() gets them, the program's name first.
    explicit CommandLine(const QStringList &arguments);
    static QStringList argumentsOf(int argc, char **argv);

    // False when the command line asks for help or the version, or is wrong.
    bool startsProgram() const { return m_request == Request::Start; }
    // Prints the usage text or the version line on standard output, or the error with a hint
    // on standard error, and returns the exit status: 0, or 1 after an error or when standard
    // output could not take the text (then said on standard error).
    int answer() const;

private:
    enum class Request { Start, Help, Version, Error };

    Request m_request = Request::Start;
    QString m_text;
};
