// Drives IniFile from a separate process for the scheme file tests.
//
//   helper_schemewriter save PATH PREFIX COUNT   saves the schemes PREFIX0, PREFIX1, ... (COUNT 0:
//                                                without end), printing "saved NAME" after each;
//                                                a failed save prints the error (exit 1)
//   helper_schemewriter write PATH SECTION KEY VALUE
//   helper_schemewriter erase PATH SECTION       print "ok", or "writeString: MESSAGE" (exit 2)
//                                                or "updateFile: MESSAGE" (exit 3)
//   helper_schemewriter list PATH                prints "exists" or "missing", then one line per
//                                                section name
//   helper_schemewriter why PATH                 prints IniFile::readError()'s message, or
//                                                "readable"
//   helper_schemewriter where                    prints the schema.ini this program would use
//                                                where it lies (SchemeLocation::current())
//   helper_schemewriter export PATH TEXT         writes TEXT as an export does (TextFile),
//                                                printing "ok" or the reason (exit 4)
// Failed writes print the reason on a second line.
#include "helper_schemewriter.h"

#include "scheme/inifile.h"
#include "scheme/nativepath.h"
#include "scheme/schemelocation.h"
#include "scheme/textfile.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

int save(const QString &path, const QString &prefix, int count)
{
    IniFile file(path);
    for (int i = 0; count == 0 || i < count; ++i) {
        const QString name = prefix + QString::number(i);
        SchemeError error;
        for (int k = 0; k < 6 && !error; ++k)
            error = file.writeString(name, SchemeWriterValues::keys[k],
                                     SchemeWriterValues::value(i, k));
        if (!error)
            error = file.updateFile();
        if (error) {
            say(error.message());
            say(error.reason());
            return 1;
        }
        say(QStringLiteral("saved ") + name);
    }
    return 0;
}

int change(const QStringList &args)
{
    IniFile file(args.at(2));
    if (const SchemeError error = args.at(1) == QLatin1String("write")
            ? file.writeString(args.at(3), args.at(4), args.at(5))
            : file.eraseSection(args.at(3))) {
        say(QStringLiteral("writeString: ") + error.message());
        say(error.reason());
        return 2;
    }
    if (const SchemeError error = file.updateFile()) {
        say(QStringLiteral("updateFile: ") + error.message());
        say(error.reason());
        return 3;
    }
    say(QStringLiteral("ok"));
    return 0;
}

int list(const QString &path)
{
    IniFile file(path);
    say(file.fileExists() ? QStringLiteral("exists") : QStringLiteral("missing"));
    for (const QString &name : file.readSections())
        say(name);
    return 0;
}

int why(const QString &path)
{
    IniFile file(path);
    const SchemeError error = file.readError();
    say(error ? error.message() : QStringLiteral("readable"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(NativePath::decode(QByteArray(argv[i])));
    const QString command = args.value(1);
    if (command == QLatin1String("save") && args.size() == 5)
        return save(args.at(2), args.at(3), args.at(4).toInt());
    if ((command == QLatin1String("write") && args.size() == 6)
        || (command == QLatin1String("erase") && args.size() == 4))
        return change(args);
    if (command == QLatin1String("list") && args.size() == 3)
        return list(args.at(2));
    if (command == QLatin1String("why") && args.size() == 3)
        return why(args.at(2));
    if (command == QLatin1String("export") && args.size() == 4) {
        const SchemeError error = TextFile::write(args.at(2), args.at(3));
        say(error ? error.reason() : QStringLiteral("ok"));
        return error ? 4 : 0;
    }
    if (command == QLatin1String("where") && args.size() == 2) {
        say(SchemeLocation::current());
        return 0;
    }
    std::fprintf(stderr, "usage: see the head of helper_schemewriter.cpp\n");
    return EXIT_FAILURE;
}
