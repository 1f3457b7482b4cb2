#include "app/commandline.h"

#include "app/console.h"
#include "scheme/nativepath.h"
#include "scheme/shownname.h"

#include <QHash>

#include <optional>

namespace {

const QString programName = QStringLiteral("tintvane");
const QString synopsis
    = QStringLiteral("Aufruf: tintvane [OPTION]…\n"
                     "       tintvane --check [--target AA|AAA] [--json] [--file DATEI] [NAME]…\n"
                     "       tintvane --export css|scss|tailwind|dtcg [--file DATEI] NAME\n");

// What an option is and how it takes a value. Qt's general options are read again by
// QGuiApplication, QApplication and the X11 platform plugin, which take a value only as the
// next argument, except for -style, -stylesheet and -qmljsdebugger, which also take
// -style=fusion; an option Qt would not understand is refused here. The scheme tool's options
// that take a value take it either way (--file PATH, --file=PATH).
enum class Option {
    Help,
    Version,
    Check,
    Export,
    Target,
    Json,
    File,
    // Recognised and passed over here; written with "=" it is an error.
    QtFlag,
    QtValue,
    QtValueOrAssigned
};

// The keys carry no dashes, because the constructor strips one or two before the look-up; -h, --h,
// -help and --help therefore all lead to Option::Help. The look-up is case-sensitive, so -H is
// unknown.
QHash<QString, Option> knownOptions()
{
    QHash<QString, Option> options {
        { QStringLiteral("h"), Option::Help },
        { QStringLiteral("help"), Option::Help },
        { QStringLiteral("v"), Option::Version },
        { QStringLiteral("version"), Option::Version },
        { QStringLiteral("check"), Option::Check },
        { QStringLiteral("export"), Option::Export },
        { QStringLiteral("target"), Option::Target },
        { QStringLiteral("json"), Option::Json },
        { QStringLiteral("file"), Option::File },
    };
    for (const char *name : { "reverse", "widgetcount", "nograb", "dograb", "sync" })
        options.insert(QLatin1String(name), Option::QtFlag);
    for (const char *name : { "platform", "platformpluginpath", "platformtheme", "plugin",
                              "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle",
                              "title", "session", "display", "name", "visual" })
        options.insert(QLatin1String(name), Option::QtValue);
    for (const char *name : { "style", "stylesheet", "qmljsdebugger" })
        options.insert(QLatin1String(name), Option::QtValueOrAssigned);
    return options;
}

QString usage()
{
    // The same synopsis stands under each error message, so a change to the call forms shows in
    // both places.
    return synopsis
        + QStringLiteral("\n"
                         "Tintvane mischt die Farben einer Webseite aus Rot, Grün und Blau, zeigt "
                         "sie auf einer\n"
                         "Musterseite und speichert ganze Farbschemata unter einem Namen.\n"
                         "Ohne Option öffnet es sein Fenster.\n"
                         "\n"
                         "Optionen:\n"
                         "  -h, --help       zeigt diese Hilfe und endet\n"
                         "  -v, --version    zeigt die Version und endet\n"
                         "\n"
                         "Gespeicherte Schemata prüfen und ausgeben, ohne Fenster:\n"
                         "  --check          prüft den Kontrast jedes Bereichs der Schemata "
                         "(aller oder der\n"
                         "                   genannten): eine Zeile je Schema und Bereich, "
                         "durch Tabulatoren\n"
                         "                   getrennt\n"
                         "  --target ZIEL    das Ziel für normale Schrift: AA (Vorgabe) oder AAA\n"
                         "  --json           gibt die Prüfung als JSON aus\n"
                         "  --export FORMAT  gibt das Schema NAME als css, scss, tailwind oder "
                         "dtcg aus\n"
                         "  --file DATEI     liest die Schemata aus DATEI statt aus der Datei des "
                         "Programms\n"
                         "\n"
                         "Der Rückgabewert von --check ist 0, wenn jeder geprüfte Bereich das "
                         "Ziel erreicht,\n"
                         "1, wenn einer es verfehlt, und 2 bei einem Fehler (so auch bei "
                         "--export).\n"
                         "\n"
                         "Allgemeine Optionen von Qt wie -platform, -style oder -session gibt "
                         "Tintvane an Qt\n"
                         "weiter.\n");
}

// An argument quoted in a message: on one line, bytes that are no UTF-8 written "\xFF".
QString quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(ShownName::of(text));
}

QString onlyWith(const QString &written, const QString &modes)
{
    // The modes come with their quotation marks already set, as they may name two options.
    return QStringLiteral("die Option %1 gilt nur mit %2").arg(quoted(written), modes);
}

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
{
    // One pass over the arguments, one look-up each; the first error is the one named. The pass
    // goes on after it only to see whether --check or --export is asked for, which decides the
    // exit status of the error. Every option may be written with one dash or two (Qt's own are
    // written -platform, -style).
    const QHash<QString, Option> options = knownOptions();
    bool help = false;
    bool version = false;
    std::optional<SchemeTool::Command> command;
    QString error;
    const auto fail = [&error](const QString &message) {
        if (error.isEmpty())
            error = message;
    };
    // Arguments that are no options: names for the scheme tool, an error for the program.
    qsizetype firstNameAt = -1;
    qsizetype errorAt = -1;
    // Where --target, --json and --file were first given, as written, to be checked against the
    // command at the end.
    QString targetWritten;
    QString jsonWritten;
    QString fileWritten;
    bool onlyArguments = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (error.isEmpty())
            errorAt = i;
        if (onlyArguments || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            if (firstNameAt < 0)
                firstNameAt = i;
            m_tool.names << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyArguments = true;
            continue;
        }
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        const qsizetype equals = argument.indexOf(QLatin1Char('='), dashes);
        const QString written = equals < 0 ? argument : argument.left(equals);
        const auto option = options.constFind(written.mid(dashes));
        if (option == options.constEnd()) {
            // "--=1" names no option at all; show it whole.
            fail(QStringLiteral("unbekannte Option %1")
                     .arg(quoted(equals == dashes ? argument : written)));
            continue;
        }
        switch (*option) {
        case Option::Help:
        case Option::Version:
        case Option::Check:
        case Option::Json:
        case Option::QtFlag:
            if (equals >= 0) {
                fail(QStringLiteral("die Option %1 nimmt keinen Wert").arg(quoted(written)));
            } else if (*option == Option::Help) {
                help = true;
            } else if (*option == Option::Version) {
                version = true;
            } else if (*option == Option::Json) {
                m_tool.json = true;
                if (jsonWritten.isEmpty())
                    jsonWritten = written;
            } else if (*option == Option::Check) {
                if (command == SchemeTool::Command::Export)
                    fail(QStringLiteral("--check und --export gehen nicht zusammen"));
                command = SchemeTool::Command::Check;
            }
            break;
        case Option::Export:
        case Option::Target:
        case Option::File: {
            if (equals < 0 && i + 1 == arguments.size()) {
                fail(QStringLiteral("der Option %1 fehlt ihr Wert").arg(quoted(argument)));
                break;
            }
            const QString value = equals < 0 ? arguments.at(++i) : argument.mid(equals + 1);
            if (*option == Option::File) {
                // An empty name (an unset variable in a script) names no file; the program's own
                // file is not checked in its place.
                if (value.isEmpty())
                    fail(QStringLiteral("die Option %1 nennt keine Datei").arg(quoted(written)));
                m_tool.file = value;
                if (fileWritten.isEmpty())
                    fileWritten = written;
            } else if (*option == Option::Target) {
                if (targetWritten.isEmpty())
                    targetWritten = written;
                if (value.compare(QLatin1String("AA"), Qt::CaseInsensitive) == 0)
                    m_tool.target = Contrast::Level::NormalAA;
                else if (value.compare(QLatin1String("AAA"), Qt::CaseInsensitive) == 0)
                    m_tool.target = Contrast::Level::NormalAAA;
                else
                    fail(QStringLiteral("unbekanntes Ziel %1 (AA oder AAA)").arg(quoted(value)));
            } else {
                if (command == SchemeTool::Command::Check)
                    fail(QStringLiteral("--check und --export gehen nicht zusammen"));
                command = SchemeTool::Command::Export;
                if (const std::optional<SchemeFormat::Format> format
                    = SchemeFormat::fromName(value))
                    m_tool.format = *format;
                else
                    fail(QStringLiteral("unbekanntes Format %1 (css, scss, tailwind oder dtcg)")
                             .arg(quoted(value)));
            }
            break;
        }
        case Option::QtValue:
            if (equals >= 0) {
                // Qt would leave "-platform=offscreen" unread and start without the value.
                const QString value = argument.mid(equals + 1);
                QString message = QStringLiteral("unbekannte Option %1").arg(quoted(argument));
                if (!value.isEmpty())
                    message += QStringLiteral(" (Qt versteht %1)")
                                   .arg(quoted(written + QLatin1Char(' ') + value));
                fail(message);
                break;
            }
            Q_FALLTHROUGH();
        case Option::QtValueOrAssigned:
            // The value is the next argument, whatever it is, as Qt reads it.
            if (equals < 0 && ++i == arguments.size())
                fail(QStringLiteral("der Option %1 fehlt ihr Wert").arg(quoted(argument)));
            break;
        }
    }

    if (!command) {
        // An argument that is no option came before any error.
        if (firstNameAt >= 0 && (error.isEmpty() || firstNameAt <= errorAt))
            error = QStringLiteral("überzähliges Argument %1").arg(quoted(m_tool.names.first()));
        else if (!fileWritten.isEmpty())
            fail(onlyWith(fileWritten, QStringLiteral("„--check“ oder „--export“")));
        else if (!targetWritten.isEmpty() || !jsonWritten.isEmpty())
            fail(onlyWith(targetWritten.isEmpty() ? jsonWritten : targetWritten,
                          QStringLiteral("„--check“")));
    } else {
        m_errorStatus = SchemeTool::errorStatus;
        m_tool.command = *command;
        if (*command == SchemeTool::Command::Export) {
            if (!targetWritten.isEmpty() || !jsonWritten.isEmpty())
                fail(onlyWith(targetWritten.isEmpty() ? jsonWritten : targetWritten,
                              QStringLiteral("„--check“")));
            else if (m_tool.names.isEmpty())
                fail(QStringLiteral("--export braucht den Namen eines Schemas"));
            else if (m_tool.names.size() > 1)
                fail(QStringLiteral("überzähliges Argument %1").arg(quoted(m_tool.names.at(1))));
        }
    }

    if (!error.isEmpty()) {
        m_request = Request::Error;
        m_text = programName + QStringLiteral(": ") + error + QLatin1Char('\n') + synopsis
            + QStringLiteral("\u201Etintvane --help\u201C zeigt die Optionen.\n");
    } else if (help) {
        m_request = Request::Help;
        m_text = usage();
    } else if (version) {
        m_request = Request::Version;
        m_text = programName + QStringLiteral(" " TINTVANE_VERSION "\n");
    } else if (command) {
        m_request = Request::SchemeTool;
    }
}

QStringList CommandLine::argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    // The arguments are copied and argv is only read, so main() can hand the same argc and argv to
    // QApplication afterwards.
    for (int i = 0; i < argc; ++i)
        arguments << NativePath::decode(QByteArray(argv[i]));
    return arguments;
}

int CommandLine::answer() const
{
    // Expects a request for help, the version or an error; for the others m_text is empty, and
    // main() has dealt with them before.
    if (m_request == Request::Error) {
        Console::writeError(m_text);
        return m_errorStatus;
    }
    // A failed write gives 1 here even beside --check, since m_errorStatus belongs to errors in
    // the command line.
    return Console::writeOutput(m_text) ? 0 : 1;
}
