#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the 8-bit code page in which schema.ini files of the original platform were
// written. Qt 6 has no codec for it. The five bytes that the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same number, so every byte
// sequence decodes and encodes back unchanged.
class Windows1252Codec
{
public:
    static QString decode(QByteArrayView bytes);
    // The character of one byte.
    static char16_t characterOf(char byte);
    // True when every character of text has a Windows-1252 byte.
    static bool canEncode(QStringView text);
    // Characters without a Windows-1252 byte become "?"; check canEncode() first.
    static QByteArray encode(QStringView text);
};
