#include "colour/htmlcolour.h"

namespace {
// The colour of a number read from a code: red in the lowest byte, then green, then blue.
QColor colourOfNumber(quint32 value)
{
    return QColor::fromRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
} // namespace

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
        code[1 + 2 * i] = QLatin1Char(digits[channels[i] >> 4]);
        code[2 + 2 * i] = QLatin1Char(digits[channels[i] & 0xF]);
    }
    return code;
}

HtmlColour::Result HtmlColour::toColour(const QString &text)
{
    // The usual "#RRGGBB", read straight away; anything else takes the general way below.
    if (text.size() == 7 && text.at(0) == QLatin1Char('#')) {
        int channels[3] = {};
        bool valid = true;
        for (int i = 0; i < 3 && valid; ++i) {
            const int high = hexDigitValue(text.at(1 + 2 * i));
            const int low = hexDigitValue(text.at(2 + 2 * i));
            valid = high >= 0 && low >= 0;
            channels[i] = high * 16 + low;
        }
        if (valid)
            return { QColor::fromRgb(channels[0], channels[1], channels[2]), QString() };
    }
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    // mid() gives an empty piece past the end and a shortened one at the end.
    const QString joined
        = QLatin1Char('$') + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);

    const QStringView number = QStringView(joined).mid(1);
    bool valid = !number.isEmpty();
    quint32 value = 0;
    for (const QChar c : number) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            valid = false;
            break;
        }
        value = value * 16 + quint32(digit);
    }
    if (!valid)
        return { std::nullopt, QStringLiteral("'%1' is not a valid integer value").arg(joined) };
    return { colourOfNumber(value), QString() };
}
