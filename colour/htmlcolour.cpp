#include "colour/htmlcolour.h"

#include "colour/converterror.h"
#include "colour/systemcolours.h"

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

QString HtmlColour::fromColour(ColourValue colour)
{
    const ColourValue resolved = SystemColours::resolve(colour);
    static const char digits[] = "0123456789ABCDEF";
    QString code(7, QLatin1Char('#'));
    const int channels[] = { redOf(resolved), greenOf(resolved), blueOf(resolved) };
    for (int i = 0; i < 3; ++i) {
        code[1 + 2 * i] = QLatin1Char(digits[channels[i] >> 4]);
        code[2 + 2 * i] = QLatin1Char(digits[channels[i] & 0xF]);
    }
    return code;
}

ColourValue HtmlColour::toColour(const QString &text)
{
    // The usual "#RRGGBB", read straight away; anything else takes the general way below.
    if (text.size() == 7 && text.at(0) == QLatin1Char('#')) {
        ColourValue value = 0;
        bool valid = true;
        for (int i = 5; i >= 1 && valid; i -= 2) {
            const int high = hexDigitValue(text.at(i));
            const int low = hexDigitValue(text.at(i + 1));
            valid = high >= 0 && low >= 0;
            value = value * 256 + ColourValue(high * 16 + low);
        }
        if (valid)
            return value;
    }
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    // mid() gives an empty piece past the end and a shortened one at the end.
    const QString joined
        = QLatin1Char('$') + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);

    const QStringView number = QStringView(joined).mid(1);
    bool valid = !number.isEmpty();
    ColourValue value = 0;
    for (const QChar c : number) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            valid = false;
            break;
        }
        value = value * 16 + ColourValue(digit);
    }
    if (!valid)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(joined));
    return value;
}
