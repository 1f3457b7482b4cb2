#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Decides which schema.ini the program uses. A copy in a folder of its own keeps its schemes
// beside itself (portable use): when a schema.ini there may be written by this user, or when there
// is none and this user may create one. An installed copy keeps them in the user's configuration
// folder instead: $XDG_CONFIG_HOME/tintvane/schema.ini, or ~/.config/tintvane/schema.ini when that
// variable is unset, empty or not an absolute path. So does a copy in the folder this build
// installs into, in a system program folder (/usr/bin, /bin, ...) or in any tree made by
// cmake --install (it holds the marker file share/tintvane/installed), whoever runs it and
// whatever lies there: root may write those folders, and a file there would be every user's. A
// schema.ini beside the program that this user may not write is left alone. Nothing is created
// here.
class SchemeLocation
{
public:
    struct Environment
    {
        QString configHome; // XDG_CONFIG_HOME
        QString home; // HOME
    };
    // True when the user may write the file, or create files in the directory.
    using WriteCheck = std::function<bool(const QString &path)>;

    // Empty when there is no place at all: the program's folder may not be used and neither
    // XDG_CONFIG_HOME nor HOME is an absolute path.
    static QString path(const QString &programDirectory, const Environment &environment);
    static QString path(const QString &programDirectory, const Environment &environment,
                        const WriteCheck &isWritable);

    // The path for the running program in the process's environment.
    static QString current();
    // XDG_CONFIG_HOME and HOME as their bytes are (NativePath); a HOME that is not an absolute
    // path is replaced by the home directory of the user's account.
    static Environment processEnvironment();
    // The folder of the running program's file, as its bytes are.
    static QString programDirectory();

    // True when the user may replace the file (a regular file the user may write, in a folder
    // the user may write) or, for a directory, create files in it. Root counts as allowed to
    // create files, and so to replace one, only in a folder of its own (see ParentDirectory).
    static bool isWritable(const QString &path);
    // The folder this build installs the program into (CMAKE_INSTALL_FULL_BINDIR).
    static QString installFolder();
    // That folder and the system's program folders.
    static QStringList programFolders();
    // The file every installation puts beside the program's data, relative to the program's
    // folder ("../share/tintvane/installed").
    static QString installMarker();
    // True when directory is one of programFolders(), also through a symbolic link, or the
    // installMarker() lies relative to it.
    static bool isProgramFolder(const QString &directory);
};
