#include "app/commandline.h"

#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString programName = QStringLiteral("tintvane");
const QString synopsis = QStringLiteral("Aufruf: tintvane [OPTION]…\n");

// What an option is and how it takes a value. Qt's general options are read again by
// QGuiApplication, QApplication and the X11 platform plugin, which take a value only as the
// next argument, except for -style, -stylesheet and -qmljsdebugger, which also take
// -style=fusion; an option Qt would not understand is refused here.
enum class Option { Help, Version, QtFlag, QtValue, QtValueOrAssigned };

QHash<QString, Option> knownOptions()
{
    QHash<QString, Option> options {
        { QStringLiteral("h"), Option::Help },
        { QStringLiteral("help"), Option::Help },
        { QStringLiteral("v"), Option::Version },
        { QStringLiteral("version"), Option::Version },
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

// Writes all of the text and flushes it; false, with errno set, when that fails.
bool writeAll(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const auto size = static_cast<size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
{
    // One pass over the arguments, one look-up each; the first error ends it. Every option may
    // be written with one dash or two (Qt's own are written -platform, -style).
    const QHash<QString, Option> options = knownOptions();
    bool help = false;
    bool version = false;
    QString error;
    bool onlyArguments = false;
    for (qsizetype i = 1; i < arguments.size() && error.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        if (onlyArguments || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            error = QStringLiteral("überzähliges Argument %1").arg(quoted(argument));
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
            error = QStringLiteral("unbekannte Option %1")
                        .arg(quoted(equals == dashes ? argument : written));
            continue;
        }
        switch (*option) {
        case Option::Help:
        case Option::Version:
        case Option::QtFlag:
            if (equals >= 0)
                error = QStringLiteral("die Option %1 nimmt keinen Wert").arg(quoted(written));
            else if (*option == Option::Help)
                help = true;
            else if (*option == Option::Version)
                version = true;
            break;
        case Option::QtValue:
            if (equals >= 0) {
                // Qt would leave "-platform=offscreen" unread and start without the value.
                const QString value = argument.mid(equals + 1);
                error = QStringLiteral("unbekannte Option %1").arg(quoted(argument));
                if (!value.isEmpty())
                    error += QStringLiteral(" (Qt versteht %1)")
                                 .arg(quoted(written + QLatin1Char(' ') + value));
                break;
            }
            Q_FALLTHROUGH();
        case Option::QtValueOrAssigned:
            // The value is the next argument, whatever it is, as Qt reads it.
            if (equals < 0 && ++i == arguments.size())
                error = QStringLiteral("der Option %1 fehlt ihr Wert").arg(quoted(argument));
            break;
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
    }
}

QStringList CommandLine::argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int CommandLine::answer() const
{
    if (m_request == Request::Error) {
        writeAll(stderr, m_text);
        return 1;
    }
    errno = 0;
    if (writeAll(stdout, m_text))
        return 0;
    // Standard output is full, closed or broken: the answer did not arrive, so say so where
    // it still may.
    const int cause = errno;
    QString message = programName + QStringLiteral(": die Ausgabe ließ sich nicht schreiben");
    if (cause != 0)
        message += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(cause)));
    writeAll(stderr, message + QLatin1Char('\n'));
    return 1;
}
