/*
 * Finds a scheme's colours in CSS text, whatever else the text contains. A tokenizer cuts the text
 * into ranges of positions; parse() walks them once to note where the value of each known property
 * lies, and only afterwards has those values read as colours. When a property is declared more
 * than once, the last declaration counts. The outcome is all or nothing: one value that is no
 * colour empties the whole result, and the error then speaks of the bad declaration that stands
 * first in the text.
 */
#include "colour/schemecssreader.h"

#include "colour/csscolour.h"
#include "colour/schemecss.h"

#include <algorithm>

namespace {

// The tokens of CSS that the reader needs to tell declarations from everything else. Comments
// count as whitespace; an escape, a number with a fraction or a unit, and anything else the
// reader has no use for comes out as single-character delimiters.
enum class TokenType {
    Whitespace,
    Ident,
    Function, // a name directly followed by "(", which belongs to the token
    Hash,
    Number, // decimal digits only
    String,
    Colon,
    Semicolon,
    Comma,
    OpenBrace,
    CloseBrace,
    OpenParen,
    CloseParen,
    OpenBracket,
    CloseBracket,
    Delim,
    End,
};

// A half-open range of the text, from begin up to but not including end. It holds no characters
// itself, so it means something only together with the text it was cut from.
struct Token
{
    TokenType type;
    qsizetype begin;
    qsizetype end;
};

bool isWhitespace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// ASCII digits only, where QChar::isDigit() would also accept the digits of other scripts.
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A NUL reads as U+FFFD in CSS, so it may be part of a name like any other non-ASCII character.
bool isNameStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80 || c == 0;
}

bool isNameChar(char16_t c)
{
    return isNameStart(c) || isDigit(c) || c == u'-';
}

// Cuts the text from front to back with m_pos as its only state. Every token before the end takes
// at least one character, so loops over next() finish, and at the end next() keeps returning an
// empty End token. The text is only viewed and must outlive the tokenizer.
class Tokenizer
{
public:
    explicit Tokenizer(QStringView text)
        : m_text(text)
    {
    }

    Token next()
    {
        const qsizetype begin = m_pos;
        // Braced initialisers are evaluated from left to right, so scan() has already moved m_pos
        // when it is read as the token's end.
        return Token { scan(), begin, m_pos };
    }

    // The next token that is not whitespace.
    Token nextSignificant()
    {
        Token token = next();
        while (token.type == TokenType::Whitespace)
            token = next();
        return token;
    }

private:
    // Past the end this gives 0, which isNameStart() would accept as a NUL in the text; callers
    // therefore check atEnd() as well.
    char16_t at(qsizetype pos) const { return pos < m_text.size() ? m_text[pos].unicode() : 0; }
    bool atEnd(qsizetype pos) const { return pos >= m_text.size(); }

    bool startsComment(qsizetype pos) const
    {
        return !atEnd(pos + 1) && at(pos) == u'/' && at(pos + 1) == u'*';
    }

    // Whitespace and comments; a comment without its end runs to the end of the text.
    void skipWhitespace()
    {
        // Whitespace and comments may alternate; the loop joins them all into one token.
        while (!atEnd(m_pos)) {
            if (isWhitespace(at(m_pos))) {
                ++m_pos;
            } else if (startsComment(m_pos)) {
                const qsizetype close = m_text.indexOf(u"*/", m_pos + 2);
                m_pos = close < 0 ? m_text.size() : close + 2;
            } else {
                return;
            }
        }
    }

    void skipName()
    {
        while (!atEnd(m_pos) && isNameChar(at(m_pos)))
            ++m_pos;
    }

    bool startsIdent(qsizetype pos) const
    {
        if (atEnd(pos))
            return false;
        // A hyphen starts a name only before a letter-like character or a second hyphen: "-a" and
        // "--" do, "-1" and a lone "-" do not.
        if (at(pos) == u'-')
            return !atEnd(pos + 1) && (isNameStart(at(pos + 1)) || at(pos + 1) == u'-');
        return isNameStart(at(pos));
    }

    // A string ends at its closing quote, before an unescaped line break, or at the end.
    void skipString(char16_t quote)
    {
        ++m_pos;
        while (!atEnd(m_pos)) {
            const char16_t c = at(m_pos);
            if (c == quote) {
                ++m_pos;
                return;
            }
            if (c == u'\n' || c == u'\r' || c == u'\f')
                return;
            // A backslash takes the next character along, so an escaped quote or line break does
            // not end the string. As the last character of the text it counts alone, which keeps
            // m_pos from passing the end.
            m_pos += c == u'\\' && !atEnd(m_pos + 1) ? 2 : 1;
        }
    }

    TokenType scan()
    {
        if (atEnd(m_pos))
            return TokenType::End;
        const char16_t c = at(m_pos);
        if (isWhitespace(c) || startsComment(m_pos)) {
            skipWhitespace();
            return TokenType::Whitespace;
        }
        if (startsIdent(m_pos)) {
            skipName();
            if (!atEnd(m_pos) && at(m_pos) == u'(') {
                ++m_pos;
                return TokenType::Function;
            }
            return TokenType::Ident;
        }
        if (isDigit(c)) {
            while (!atEnd(m_pos) && isDigit(at(m_pos)))
                ++m_pos;
            return TokenType::Number;
        }
        if (c == u'"' || c == u'\'') {
            skipString(c);
            return TokenType::String;
        }
        // The character is consumed before the switch, so the "#" case already looks at the one
        // behind it.
        ++m_pos;
        switch (c) {
        case u'#':
            // A name character is enough here, not a name start, so "#1a2b3c" is one Hash although
            // it begins with a digit.
            if (!atEnd(m_pos) && isNameChar(at(m_pos))) {
                skipName();
                return TokenType::Hash;
            }
            return TokenType::Delim;
        case u':':
            return TokenType::Colon;
        case u';':
            return TokenType::Semicolon;
        case u',':
            return TokenType::Comma;
        case u'{':
            return TokenType::OpenBrace;
        case u'}':
            return TokenType::CloseBrace;
        case u'(':
            return TokenType::OpenParen;
        case u')':
            return TokenType::CloseParen;
        case u'[':
            return TokenType::OpenBracket;
        case u']':
            return TokenType::CloseBracket;
        default:
            return TokenType::Delim;
        }
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

QString badValueMessage(int part, QStringView value, const QString &reason)
{
    const QString name = SchemeCss::propertyName(part);
    if (CssColour::shownText(value).isEmpty())
        return QStringLiteral("Die Eigenschaft %1 hat keinen Wert.").arg(name);
    return QStringLiteral("Die Eigenschaft %1 hat keine g\u00FCltige Farbe: %2").arg(name, reason);
}

// The part a custom property names, or -1 for any other name.
int partOf(QStringView name)
{
    // The comparison is exact, case included, as CSS treats the names of custom properties.
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        if (name == SchemeCss::propertyName(part))
            return part;
    }
    return -1;
}

struct Declaration
{
    qsizetype begin = -1; // where the property's name starts; -1 when absent
    qsizetype valueBegin = 0;
    qsizetype valueEnd = 0;
};

} // namespace

// Parts the text did not declare keep the colour passed in. After an error no part has a colour,
// so the colours come back unchanged.
ColourScheme::Colours SchemeCssReader::Result::appliedTo(const ColourScheme::Colours &colours) const
{
    ColourScheme::Colours result = colours;
    for (size_t i = 0; i < result.size(); ++i) {
        if (this->colours[i])
            result[i] = *this->colours[i];
    }
    return result;
}

QString SchemeCssReader::noSchemeMessage()
{
    return QStringLiteral("In der Zwischenablage ist kein Farbschema im CSS-Format.");
}

SchemeCssReader::Result SchemeCssReader::parse(QStringView text)
{
    // A declaration may start at the beginning, after ";", "{" and "}" outside of parentheses and
    // brackets. Its value runs to the next of these, or to the end.
    std::array<Declaration, ColourScheme::partCount> found;
    Tokenizer tokens(text);
    // Counts the parentheses and brackets open outside of recorded values. Above 0, a semicolon as
    // in "url(a;b)" starts no declaration.
    int depth = 0;
    // Starts out true so that bare declarations without a surrounding rule are read too.
    bool declarationStart = true;
    Token token = tokens.next();
    while (token.type != TokenType::End) {
        if (declarationStart && token.type == TokenType::Whitespace) {
            token = tokens.next();
            continue;
        }
        if (declarationStart && token.type == TokenType::Ident) {
            declarationStart = false;
            const int part = partOf(text.sliced(token.begin, token.end - token.begin));
            const qsizetype nameBegin = token.begin;
            token = tokens.nextSignificant();
            // The token just fetched has not been dealt with yet, so the loop goes on with it: a
            // "{" or ";" here must still be able to start the next declaration.
            if (part < 0 || token.type != TokenType::Colon)
                continue;
            const qsizetype valueBegin = token.end;
            int valueDepth = 0;
            token = tokens.next();
            // Separators inside the value's own parentheses or brackets belong to the value. A
            // Function token already includes its "(", so it counts as an opening one, while a
            // closing one too many is ignored.
            while (token.type != TokenType::End
                   && !(valueDepth == 0
                        && (token.type == TokenType::Semicolon || token.type == TokenType::OpenBrace
                            || token.type == TokenType::CloseBrace))) {
                if (token.type == TokenType::Function || token.type == TokenType::OpenParen
                    || token.type == TokenType::OpenBracket)
                    ++valueDepth;
                else if ((token.type == TokenType::CloseParen
                          || token.type == TokenType::CloseBracket)
                         && valueDepth > 0)
                    --valueDepth;
                token = tokens.next();
            }
            // For a name of 5 characters at position 0 followed by ": red;", the value runs from 6
            // to 10 and is " red". The token that ended it stays current, so the main loop sees
            // the ";" and expects a declaration again.
            found[size_t(part)] = Declaration { nameBegin, valueBegin, token.begin };
            continue;
        }
        declarationStart = false;
        switch (token.type) {
        case TokenType::Function:
        case TokenType::OpenParen:
        case TokenType::OpenBracket:
            ++depth;
            break;
        case TokenType::CloseParen:
        case TokenType::CloseBracket:
            // A stray closing token must not take the depth below 0, or later separators would not
            // find it at 0.
            if (depth > 0)
                --depth;
            break;
        case TokenType::Semicolon:
        case TokenType::OpenBrace:
        case TokenType::CloseBrace:
            declarationStart = depth == 0;
            break;
        default:
            break;
        }
        token = tokens.next();
    }

    Result result;
    bool any = false;
    const Declaration *bad = nullptr;
    int badPart = -1;
    QString badReason;
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        const Declaration &declaration = found[size_t(part)];
        if (declaration.begin < 0)
            continue;
        any = true;
        const QStringView value
            = text.sliced(declaration.valueBegin, declaration.valueEnd - declaration.valueBegin);
        const CssColour::Result colour = CssColour::parse(value);
        result.colours[size_t(part)] = colour.colour;
        result.mapped = result.mapped || colour.mapped;
        // Parts are visited in scheme order, which need not be the order in the text, so the
        // positions decide which bad declaration is reported.
        if (!colour.isValid() && (!bad || declaration.begin < bad->begin)) {
            bad = &declaration;
            badPart = part;
            badReason = colour.error;
        }
    }
    if (!any || bad) {
        // Colours of parts that were read well are dropped too, so a caller never gets half a
        // scheme along with an error.
        result.colours = {};
        result.mapped = false;
        result.error = bad
            ? badValueMessage(
                badPart, text.sliced(bad->valueBegin, bad->valueEnd - bad->valueBegin), badReason)
            : noSchemeMessage();
    }
    return result;
}
