#pragma once

#include <QString>

// German words for the error numbers that file operations give, to follow a colon in a message
// ("... kann nicht gelesen werden: keine Berechtigung"). The system's own texts follow the
// locale, which is English in most installations, and the program speaks German.
class SystemError
{
public:
    static QString text(int error);
};
