#pragma once

#include <QStringView>

// Splits CSS text into the tokens of CSS Syntax Level 3, front to back in a single pass, so that
// any text is read in time linear in its length. Comments count as whitespace. Escapes are not
// resolved: a backslash outside a string is a delimiter. Strings are read so that a ";" or a "}"
// between quotes stays inside them.
class CssTokenizer
{
public:
    enum class Type {
        Whitespace, // spaces and comments, as many as follow each other
        Ident,
        Function, // a name directly followed by "("
        AtKeyword,
        Hash,
        String,
        Number,
        Percentage,
        Dimension, // a number with a unit
        Colon,
        Semicolon,
        Comma,
        OpenParen,
        CloseParen,
        OpenBracket,
        CloseBracket,
        OpenBrace,
        CloseBrace,
        Delim, // any other single character
        End,
    };

    struct Token
    {
        Type type = Type::End;
        // Where the token lies in the text, its end exclusive.
        qsizetype begin = 0;
        qsizetype end = 0;
        // The name of an ident, a function (without its "(") or an at-keyword (without its "@"),
        // what follows the "#" of a hash, the unit of a dimension, the characters between the
        // quotes of a string, the character of a delimiter; empty otherwise.
        QStringView text;
        // The value of a number, a percentage or a dimension.
        double value = 0.0;

        bool isDelim(char16_t c) const { return type == Type::Delim && text.front() == c; }
    };

    // Which characters separate tokens: CSS's own five, or every space character of Unicode,
    // as a text pasted from a page or a chat may bring.
    enum class Spaces { Css, Unicode };

    // Numbers of a larger magnitude are read as this one, as CSS lets a reader limit the range it
    // supports: far beyond every colour coordinate, small enough that no conversion overflows
    // (the cube of a Lab or OKLab coordinate stays finite), and large enough that a hue of many
    // turns is still taken modulo a turn from its own value.
    static constexpr double largestNumber = 1e15;

    explicit CssTokenizer(QStringView text, Spaces spaces = Spaces::Unicode);

    Token next();
    // The next token that is not whitespace.
    Token nextSignificant();

private:
    char16_t at(qsizetype pos) const { return pos < m_text.size() ? m_text[pos].unicode() : 0; }
    bool atEnd(qsizetype pos) const { return pos >= m_text.size(); }
    bool isSpace(char16_t c) const;
    bool isNameStart(char16_t c) const;
    bool isNameChar(char16_t c) const;
    bool startsComment(qsizetype pos) const;
    bool startsIdent(qsizetype pos) const;
    bool startsNumber(qsizetype pos) const;

    void skipWhitespace();
    QStringView digits();
    QStringView name();
    Type scanNumber(Token *token);
    Type scanString(Token *token);
    Type scan(Token *token);

    QStringView m_text;
    qsizetype m_pos = 0;
    Spaces m_spaces;
};
