/*
 * Writes a colour as an upper-case code and reads single hex digits of either case.
 */
#include "colour/htmlcolour.h"

int HtmlColour::hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

QString HtmlColour::fromColour(const QColor &colour)
{
    static const char digits[] = "0123456789ABCDEF";
    const QRgb rgb = colour.rgb();
    QString code(7, QLatin1Char('#'));
    const int channels[] = { qRed(rgb), qGreen(rgb), qBlue(rgb) };
    for (int i = 0; i < 3; ++i) {
        // The high four bits come first: 221 is 13 * 16 + 13 and gives "DD". Position 0 keeps its
        // "#".
        code[1 + 2 * i] = QLatin1Char(digits[channels[i] >> 4]);
        code[2 + 2 * i] = QLatin1Char(digits[channels[i] & 0xF]);
    }
    return code;
}
