/*
 * Cuts CSS text into typed tokens, one per call, by moving a single position forward. scan() looks
 * at the character at that position and picks the kind of token, the helpers consume its
 * characters, and next() records the range they covered. The text of a token is a view into the
 * source, so the source must outlive it. Digits are converted separately, with bounds that keep
 * long digit runs and huge exponents cheap. Once the position reaches the end, further calls keep
 * returning End.
 */
#include "formats/csstokenizer.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a number's digits. Only the first 40 significant digits count and the exponent
// is bounded, so that a number of any length is read in one pass.
double decimalValue(QStringView integer, QStringView fraction, QStringView exponent,
                    bool exponentNegative)
{
    // Forty digits are far more than a double can hold; the 32 extra bytes take the leading "0.",
    // the exponent and the terminator.
    constexpr int keptDigits = 40;
    char buffer[keptDigits + 32];
    int length = 0;
    buffer[length++] = '0';
    buffer[length++] = '.';
    // The value is 0.<significant digits> times 10 to the power pointShift.
    qsizetype pointShift = 0;
    bool significant = false;
    for (const QChar c : integer) {
        significant = significant || c != u'0';
        if (!significant)
            continue;
        // Digits past the kept ones still move the point, so a long number keeps its magnitude.
        // "12.5" becomes 0.125 with a shift of 2.
        ++pointShift;
        if (length < keptDigits + 2)
            buffer[length++] = char(c.unicode());
    }
    for (const QChar c : fraction) {
        if (!significant && c == u'0') {
            // Zeros right after the point lower the shift instead of using up the buffer: "0.005"
            // becomes 0.5 with a shift of -2.
            --pointShift;
            continue;
        }
        significant = true;
        if (length < keptDigits + 2)
            buffer[length++] = char(c.unicode());
    }
    if (!significant)
        return 0.0;
    qsizetype power = 0;
    for (const QChar c : exponent)
        power = std::min<qsizetype>(power * 10 + (c.unicode() - u'0'), 100000);
    power = pointShift + (exponentNegative ? -power : power);
    // The first kept digit is at least 1, so a power of 21 already means 1e20 or more, above
    // largestNumber.
    if (power > 20)
        return CssTokenizer::largestNumber;
    if (power < -400)
        return 0.0;
    length += std::snprintf(buffer + length, sizeof buffer - size_t(length), "e%d", int(power));
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(buffer, buffer + length, value);
    // The power is at most 20 here, so a failure means a value too small for a double, which
    // counts as zero.
    if (read.ec != std::errc())
        return 0.0;
    return std::min(value, CssTokenizer::largestNumber);
}

} // namespace

CssTokenizer::CssTokenizer(QStringView text, Spaces spaces)
    : m_text(text)
    , m_spaces(spaces)
{
}

CssTokenizer::Token CssTokenizer::next()
{
    Token token;
    token.begin = m_pos;
    token.type = scan(&token);
    token.end = m_pos;
    return token;
}

CssTokenizer::Token CssTokenizer::nextSignificant()
{
    Token token = next();
    while (token.type == Type::Whitespace)
        token = next();
    return token;
}

// With Spaces::Css a no-break space separates nothing; isNameStart() then accepts it as part of a
// name.
bool CssTokenizer::isSpace(char16_t c) const
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'
        || (m_spaces == Spaces::Unicode && c >= 0x80 && QChar::isSpace(c));
}

// A NUL reads as U+FFFD in CSS, so it may be part of a name like any other non-ASCII character.
bool CssTokenizer::isNameStart(char16_t c) const
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == 0
        || (c >= 0x80 && !isSpace(c));
}

bool CssTokenizer::isNameChar(char16_t c) const
{
    return isNameStart(c) || isDigit(c) || c == u'-';
}

bool CssTokenizer::startsComment(qsizetype pos) const
{
    return !atEnd(pos + 1) && at(pos) == u'/' && at(pos + 1) == u'*';
}

// A "-" needs a name start or a second "-" behind it: "-x" and "--x" are names, "-" and "-5" are
// not.
bool CssTokenizer::startsIdent(qsizetype pos) const
{
    if (atEnd(pos))
        return false;
    if (at(pos) == u'-')
        return !atEnd(pos + 1) && (isNameStart(at(pos + 1)) || at(pos + 1) == u'-');
    return isNameStart(at(pos));
}

// A sign or a point counts only with a digit to follow: "+.5" starts a number, "+" and "." alone
// do not.
bool CssTokenizer::startsNumber(qsizetype pos) const
{
    if (!atEnd(pos) && (at(pos) == u'+' || at(pos) == u'-'))
        ++pos;
    if (atEnd(pos))
        return false;
    if (isDigit(at(pos)))
        return true;
    return at(pos) == u'.' && !atEnd(pos + 1) && isDigit(at(pos + 1));
}

// Whitespace and comments; a comment without its end runs to the end of the text.
void CssTokenizer::skipWhitespace()
{
    while (!atEnd(m_pos)) {
        if (isSpace(at(m_pos))) {
            ++m_pos;
        } else if (startsComment(m_pos)) {
            const qsizetype close = m_text.indexOf(u"*/", m_pos + 2);
            m_pos = close < 0 ? m_text.size() : close + 2;
        } else {
            return;
        }
    }
}

QStringView CssTokenizer::digits()
{
    const qsizetype begin = m_pos;
    while (!atEnd(m_pos) && isDigit(at(m_pos)))
        ++m_pos;
    return m_text.sliced(begin, m_pos - begin);
}

QStringView CssTokenizer::name()
{
    const qsizetype begin = m_pos;
    while (!atEnd(m_pos) && isNameChar(at(m_pos)))
        ++m_pos;
    return m_text.sliced(begin, m_pos - begin);
}

CssTokenizer::Type CssTokenizer::scanNumber(Token *token)
{
    bool negative = false;
    if (at(m_pos) == u'+' || at(m_pos) == u'-') {
        negative = at(m_pos) == u'-';
        ++m_pos;
    }
    const QStringView integer = digits();
    QStringView fraction;
    // A point without a digit behind it is left alone: "1." gives the number 1 and then a
    // delimiter.
    if (!atEnd(m_pos + 1) && at(m_pos) == u'.' && isDigit(at(m_pos + 1))) {
        ++m_pos;
        fraction = digits();
    }
    QStringView exponent;
    bool exponentNegative = false;
    if (at(m_pos) == u'e' || at(m_pos) == u'E') {
        qsizetype pos = m_pos + 1;
        const char16_t sign = at(pos);
        if (sign == u'+' || sign == u'-')
            ++pos;
        // Only a digit makes the "e" an exponent: "1e3" is 1000, while "1em" leaves m_pos at the
        // "e", which then begins the unit.
        if (!atEnd(pos) && isDigit(at(pos))) {
            exponentNegative = sign == u'-';
            m_pos = pos;
            exponent = digits();
        }
    }
    const double value = decimalValue(integer, fraction, exponent, exponentNegative);
    token->value = negative ? -value : value;
    if (!atEnd(m_pos) && at(m_pos) == u'%') {
        ++m_pos;
        return Type::Percentage;
    }
    if (startsIdent(m_pos)) {
        token->text = name();
        return Type::Dimension;
    }
    return Type::Number;
}

// A string ends at its closing quote, before an unescaped line break, or at the end of the text.
CssTokenizer::Type CssTokenizer::scanString(Token *token)
{
    const char16_t quote = at(m_pos);
    const qsizetype begin = ++m_pos;
    while (!atEnd(m_pos)) {
        const char16_t c = at(m_pos);
        if (c == quote) {
            token->text = m_text.sliced(begin, m_pos - begin);
            ++m_pos;
            return Type::String;
        }
        if (c == u'\n' || c == u'\r' || c == u'\f')
            break;
        // A backslash takes the next character along, so an escaped quote or line break does not
        // end the string.
        m_pos += c == u'\\' && !atEnd(m_pos + 1) ? 2 : 1;
    }
    token->text = m_text.sliced(begin, m_pos - begin);
    return Type::String;
}

// Consumes at least one character unless the text is at its end, so a loop that waits for End
// terminates.
CssTokenizer::Type CssTokenizer::scan(Token *token)
{
    if (atEnd(m_pos))
        return Type::End;
    const char16_t c = at(m_pos);
    if (isSpace(c) || startsComment(m_pos)) {
        skipWhitespace();
        return Type::Whitespace;
    }
    // Numbers come before names and delimiters, so that the sign of "-5" and the point of ".5"
    // belong to the number.
    if (startsNumber(m_pos))
        return scanNumber(token);
    if (startsIdent(m_pos)) {
        token->text = name();
        if (!atEnd(m_pos) && at(m_pos) == u'(') {
            ++m_pos;
            return Type::Function;
        }
        return Type::Ident;
    }
    if (c == u'"' || c == u'\'')
        return scanString(token);
    ++m_pos;
    switch (c) {
    case u'#':
        // A name character is enough, not a name start, so hex codes that begin with a digit, such
        // as "#123", are hashes too.
        if (!atEnd(m_pos) && isNameChar(at(m_pos))) {
            token->text = name();
            return Type::Hash;
        }
        break;
    case u'@':
        if (startsIdent(m_pos)) {
            token->text = name();
            return Type::AtKeyword;
        }
        break;
    case u':':
        return Type::Colon;
    case u';':
        return Type::Semicolon;
    case u',':
        return Type::Comma;
    case u'(':
        return Type::OpenParen;
    case u')':
        return Type::CloseParen;
    case u'[':
        return Type::OpenBracket;
    case u']':
        return Type::CloseBracket;
    case u'{':
        return Type::OpenBrace;
    case u'}':
        return Type::CloseBrace;
    default:
        break;
    }
    // m_pos is still directly behind c, because a "#" or "@" without a name consumed nothing more.
    token->text = m_text.sliced(m_pos - 1, 1);
    return Type::Delim;
}
