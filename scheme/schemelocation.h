#pragma once

#include <QString>

#include <functional>

// Decides which schema.ini the program uses. A copy beside an existing schema.ini, or in a folder
// the user may write, keeps its schemes beside itself (portable use). An installed copy in a
// folder the user may not write keeps them in the user's configuration folder instead:
// $XDG_CONFIG_HOME/tintvane/schema.ini, or ~/.config/tintvane/schema.ini when that variable is
// unset, empty or not an absolute path. Nothing is created here.
class SchemeLocation
{
public:
    struct Environment
    {
        QString configHome; // XDG_CONFIG_HOME
        QString home; // HOME
    };
    // True when the user may create files in the directory.
    using DirectoryCheck = std::function<bool(const QString &directory)>;

    static QString path(const QString &programDirectory, const Environment &environment);
    static QString path(const QString &programDirectory, const Environment &environment,
                        const DirectoryCheck &isWritable);

    // The path for the running program in the process's environment.
    static QString current();
    // XDG_CONFIG_HOME and HOME; a HOME that is not an absolute path is replaced by the home
    // directory of the user's account.
    static Environment processEnvironment();
    static bool isWritableDirectory(const QString &directory);
};
