#pragma once

#include <QString>

// German words for the error numbers that file operations give, to follow a colon in a message
// ("... kann nicht gelesen werden: keine Berechtigung"). The system's own texts follow the
// locale, which is English in most installations, and the program speaks German. A number
// without German words of its own is named with its symbol and the system's text ("Systemfehler
// 88 (ENOTSOCK: Socket operation on non-socket)").
class SystemError
{
public:
    static QString text(int error);
};
