#pragma once

#include <QString>
#include <QStringView>

// A scheme's name, or any text that a message or a line of the check quotes, as it is shown: on
// one line and with nothing in it that a terminal or a list would act on. A backslash is written
// "\\", a tab "\t", any other control character (C0, DEL, C1, U+2028, U+2029) "\uXXXX"; a byte
// that NativePath kept because it is no UTF-8 is written "\xFF", and any other lone surrogate
// "\uXXXX". Everything else stays as it is, so the shown text reads back unambiguously.
class ShownName
{
public:
    static QString of(QStringView name);
    static void append(QString &out, QStringView name);
    // True for a character that the rule above writes as an escape other than "\\".
    static bool isControl(char16_t c);
};
