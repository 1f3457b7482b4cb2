#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

namespace {

const QString programName = QStringLiteral("tintvane");
const QString synopsis = QStringLiteral("Aufruf: tintvane [OPTION]…\n");

// Qt's general options, which QGuiApplication, QApplication and the X11 platform plugin read
// from the same command line; the first group takes a value.
const QStringList qtValueOptions = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "icon",
    "qwindowtitle",
    "title",
    "session",
    "display",
    "name",
    "visual",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
const QStringList qtFlagOptions = { "reverse", "widgetcount", "nograb", "dograb", "sync" };

// The option's name as the parser knows it: "--style=fusion" and "-style" give "style".
QString optionName(const QString &argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    return equals < 0 ? name : name.left(equals);
}

// Each argument that the parser took for an unknown option, as it was written.
QStringList unknownOptionsAsWritten(const QStringList &arguments, const QStringList &unknownNames)
{
    QStringList written;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        const QString name = optionName(argument);
        if (unknownNames.contains(name)) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            written << (equals < 0 ? argument : argument.left(equals));
        }
    }
    return written;
}

QString usage()
{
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
                         "Allgemeine Optionen von Qt wie -platform, -style oder -session gibt "
                         "Tintvane an Qt\n"
                         "weiter.\n");
}

QString quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options are written with one dash (-platform, -style), so every option is a
    // word; -h and -v are words of one letter.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList { "h", "help" });
    const QCommandLineOption version(QStringList { "v", "version" });
    parser.addOption(help);
    parser.addOption(version);
    for (const QString &name : qtValueOptions)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString &name : qtFlagOptions)
        parser.addOption(QCommandLineOption(name));

    QStringList errors;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        for (const QString &option : unknownOptionsAsWritten(arguments, unknown))
            errors << QStringLiteral("unbekannte Option %1").arg(quoted(option));
        // Otherwise an option that takes a value came last, without one.
        if (unknown.isEmpty())
            errors << QStringLiteral("der Option %1 fehlt ihr Wert").arg(quoted(arguments.last()));
    }
    for (const QString &argument : parser.positionalArguments())
        errors << QStringLiteral("überzähliges Argument %1").arg(quoted(argument));

    if (!errors.isEmpty()) {
        m_request = Request::Error;
        for (const QString &error : errors)
            m_text += programName + QStringLiteral(": ") + error + QLatin1Char('\n');
        m_text += synopsis + QStringLiteral("\u201Etintvane --help\u201C zeigt die Optionen.\n");
    } else if (parser.isSet(help)) {
        m_request = Request::Help;
        m_text = usage();
    } else if (parser.isSet(version)) {
        m_request = Request::Version;
        m_text = programName + QStringLiteral(" " TINTVANE_VERSION "\n");
    }
}

QStringList CommandLine::argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int CommandLine::answer() const
{
    const QByteArray bytes = m_text.toLocal8Bit();
    std::FILE *stream = m_request == Request::Error ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
    return m_request == Request::Error ? 1 : 0;
}
