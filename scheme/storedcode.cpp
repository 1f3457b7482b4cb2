#include "scheme/storedcode.h"

StoredCode::Result StoredCode::toColour(const QString &text)
{
    // The usual "#RRGGBB", read straight away; anything else takes the general way below.
    if (text.size() == 7 && text.at(0) == QLatin1Char('#')) {
        int channels[3] = {};
        bool valid = true;
        for (int i = 0; i < 3 && valid; ++i) {
            const int high = HtmlColour::hexDigitValue(text.at(1 + 2 * i));
            const int low = HtmlColour::hexDigitValue(text.at(2 + 2 * i));
            valid = high >= 0 && low >= 0;
            channels[i] = high * 16 + low;
        }
        if (valid)
            return { QColor::fromRgb(channels[0], channels[1], channels[2]), QString() };
    }
    // Only the first six characters that are no "#" count: they are picked out where they stand,
    // so that a long value is not copied.
    QString digits;
    for (const QChar c : text) {
        if (c == QLatin1Char('#'))
            continue;
        digits += c;
        if (digits.size() == 6)
            break;
    }
    // Blue, green and red, one after the other and read as one number: a last channel cut short
    // by the end of the text stands first, so its one digit is read as its value. mid() gives an
    // empty piece past the end and a shortened one at the end.
    const QString joined
        = QLatin1Char('$') + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);

    const QStringView number = QStringView(joined).mid(1);
    bool valid = !number.isEmpty();
    quint32 value = 0;
    for (const QChar c : number) {
        const int digit = HtmlColour::hexDigitValue(c);
        if (digit < 0) {
            valid = false;
            break;
        }
        value = value * 16 + quint32(digit);
    }
    if (!valid)
        return { std::nullopt, QStringLiteral("'%1' is not a valid integer value").arg(joined) };
    // The last two digits are the red, the two before them the green, the rest the blue.
    return { QColor::fromRgb(int(value & 0xFF), int((value >> 8) & 0xFF),
                             int((value >> 16) & 0xFF)),
             QString() };
}
