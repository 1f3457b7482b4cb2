/*
 * Finds the six custom properties of a scheme in CSS text and turns their values into colours.
 * parse() works in two passes: the first walks the tokens and notes for each part where its last
 * declaration lies, the second hands those stretches of text to CssColour. The result is all or
 * nothing, as one unreadable value discards the other colours too. appliedTo() then lays the
 * colours found over an existing scheme.
 */
#include "formats/schemecssreader.h"

#include "formats/csscolour.h"
#include "formats/csstokenizer.h"
#include "formats/schemecss.h"

#include <algorithm>

namespace {

using Token = CssTokenizer::Token;
using TokenType = CssTokenizer::Type;

// A value of which shownText() leaves nothing counts as missing, and the reason is then dropped.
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
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        if (name == SchemeCss::propertyName(part))
            return part;
    }
    return -1;
}

// Offsets into the text given to parse(). valueEnd is exclusive, so valueEnd - valueBegin is the
// value's length.
struct Declaration
{
    qsizetype begin = -1; // where the property's name starts; -1 when absent
    qsizetype valueBegin = 0;
    qsizetype valueEnd = 0;
};

} // namespace

ColourScheme::Colours SchemeCssReader::Result::appliedTo(const ColourScheme::Colours &colours) const
{
    ColourScheme::Colours result = colours;
    // this-> is needed because the parameter hides the member of the same name. After an error no
    // part is set, and the scheme comes back unchanged.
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
    // Only CSS's own whitespace separates tokens here: as in a style sheet, a no-break space
    // in or before a property's name makes it another name.
    CssTokenizer tokens(text, CssTokenizer::Spaces::Css);
    // Counts the parentheses and brackets open outside the values of the six properties; those
    // values keep a count of their own.
    int depth = 0;
    bool declarationStart = true;
    Token token = tokens.next();
    while (token.type != TokenType::End) {
        // Whitespace leaves declarationStart set, so an indented name still counts as a start.
        if (declarationStart && token.type == TokenType::Whitespace) {
            token = tokens.next();
            continue;
        }
        if (declarationStart && token.type == TokenType::Ident) {
            declarationStart = false;
            const int part = partOf(token.text);
            const qsizetype nameBegin = token.begin;
            token = tokens.nextSignificant();
            // The token after the name is not consumed here. The loop has to see it, since a ";"
            // or "{" in this place allows the next declaration to start.
            if (part < 0 || token.type != TokenType::Colon)
                continue;
            const qsizetype valueBegin = token.end;
            int valueDepth = 0;
            token = tokens.next();
            // A ";" or brace inside parentheses or brackets belongs to the value; it ends the
            // value only at valueDepth 0.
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
            // Overwriting an earlier entry makes the last declaration count. For
            // "--oben-schrift:#fff;" the name begins at 0, the value runs from 15 to 19, and the
            // ";" at 19 is left for the outer loop, which then expects a new declaration.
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
            // A stray closing bracket must not take depth below 0, or a later ";" would no longer
            // meet depth == 0.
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
        // Parts are visited in part order, but the message is about the bad declaration that comes
        // first in the text. A bad value that a later declaration replaced is not looked at.
        if (!colour.isValid() && (!bad || declaration.begin < bad->begin)) {
            bad = &declaration;
            badPart = part;
            badReason = colour.error;
        }
    }
    if (!any || bad) {
        // The loop may already have stored colours of good parts, and a result with an error must
        // set none.
        result.colours = {};
        result.mapped = false;
        result.error = bad
            ? badValueMessage(
                badPart, text.sliced(bad->valueBegin, bad->valueEnd - bad->valueBegin), badReason)
            : noSchemeMessage();
    }
    return result;
}
