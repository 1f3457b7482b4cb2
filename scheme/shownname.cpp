/*
 * Turns text into a one-line form with control characters, backslashes and lone surrogates
 * escaped; the append form adds to the caller's string, and the other builds on it.
 */
#include "scheme/shownname.h"

namespace {

void appendEscape(QString &out, const char *prefix, unsigned value, int digits)
{
    out += QLatin1String(prefix);
    out += QString::number(value, 16).rightJustified(digits, u'0').toUpper();
}

} // namespace

bool ShownName::isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

QString ShownName::of(QStringView name)
{
    QString out;
    out.reserve(name.size());
    append(out, name);
    return out;
}

void ShownName::append(QString &out, QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c == u'\t') {
            out += QLatin1String("\\t");
        } else if (isControl(c.unicode())) {
            appendEscape(out, "\\u", c.unicode(), 4);
        } else if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            out += c;
            // Taking the low half here keeps the next round from escaping it: DC80 to DCFF stands
            // for a byte only outside a pair.
            out += name[++i];
        } else if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            // NativePath's stand-in for the byte 0x80 ... 0xFF.
            appendEscape(out, "\\x", c.unicode() - 0xDC00u, 2);
        } else if (c.isSurrogate()) {
            appendEscape(out, "\\u", c.unicode(), 4);
        } else {
            out += c;
        }
    }
}
