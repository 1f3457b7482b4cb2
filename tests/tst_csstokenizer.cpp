/*
 * Checks how CssTokenizer cuts a style text into tokens and reads its numbers. Table rows pair a
 * text and a whitespace mode with the expected tokens, written as short strings by described(),
 * and the test reads until the end token and compares the lists. While it reads, it also checks
 * that the token ranges join up without gaps. Number rows compare the value as a double instead,
 * and a last test covers the call that passes over whitespace and comments.
 */
#include "formats/csstokenizer.h"

#include <QTest>

Q_DECLARE_METATYPE(CssTokenizer::Spaces)

namespace {

using Type = CssTokenizer::Type;

// A token as the tables write it: its kind, then what it carries.
QString described(const CssTokenizer::Token &token)
{
    const QString text = token.text.toString();
    // QString::number() writes at most six significant digits and no trailing zeros, so 2.5% gives
    // "2.5" and 3deg gives "3". The closer comparison is left to readsNumbers().
    const QString value = QString::number(token.value);
    switch (token.type) {
    case Type::Whitespace:
        return QStringLiteral("ws");
    case Type::Ident:
        return QStringLiteral("ident ") + text;
    case Type::Function:
        return QStringLiteral("function ") + text;
    case Type::AtKeyword:
        return QStringLiteral("at ") + text;
    case Type::Hash:
        return QStringLiteral("hash ") + text;
    case Type::String:
        return QStringLiteral("string ") + text;
    case Type::Number:
        return QStringLiteral("number ") + value;
    case Type::Percentage:
        return QStringLiteral("percentage ") + value;
    case Type::Dimension:
        return QStringLiteral("dimension ") + value + u' ' + text;
    case Type::Delim:
        return QStringLiteral("delim ") + text;
    case Type::Colon:
        return QStringLiteral(":");
    case Type::Semicolon:
        return QStringLiteral(";");
    case Type::Comma:
        return QStringLiteral(",");
    case Type::OpenParen:
        return QStringLiteral("(");
    case Type::CloseParen:
        return QStringLiteral(")");
    case Type::OpenBracket:
        return QStringLiteral("[");
    case Type::CloseBracket:
        return QStringLiteral("]");
    case Type::OpenBrace:
        return QStringLiteral("{");
    case Type::CloseBrace:
        return QStringLiteral("}");
    case Type::End:
        break;
    }
    return QStringLiteral("end");
}

} // namespace

class TestCssTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void splitsText_data();
    void splitsText();
    void readsNumbers_data();
    void readsNumbers();
    void skipsWhitespace();
};

void TestCssTokenizer::splitsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CssTokenizer::Spaces>("spaces");
    QTest::addColumn<QStringList>("tokens");

    const auto unicode = CssTokenizer::Spaces::Unicode;
    const auto css = CssTokenizer::Spaces::Css;
    using L = QStringList;

    QTest::newRow("empty") << QString() << unicode << L();
    // The name of a function takes its opening parenthesis with it, so no "(" is listed, while the
    // closing one is a token of its own.
    QTest::newRow("declaration")
        << QStringLiteral("--a-b: rgb(1, 2.5%, 3deg) !important;") << unicode
        << L { "ident --a-b",     ":", "ws", "function rgb",    "number 1", ",",  "ws",
               "percentage 2.5",  ",", "ws", "dimension 3 deg", ")",        "ws", "delim !",
               "ident important", ";" };
    QTest::newRow("rule") << QStringLiteral("@media x{:root[a]{}}") << unicode
                          << L { "at media", "ws",      "ident x", "{", ":", "ident root",
                                 "[",        "ident a", "]",       "{", "}", "}" };
    QTest::newRow("function only when ( follows at once")
        << QStringLiteral("rgb (") << unicode << L { "ident rgb", "ws", "(" };
    // After # a name may start in ways an ident may not: "-1" belongs to a hash here but would be
    // a number on its own.
    QTest::newRow("hash") << QStringLiteral("#fff #-1 # ") << unicode
                          << L { "hash fff", "ws", "hash -1", "ws", "delim #", "ws" };
    QTest::newRow("at sign without a name")
        << QStringLiteral("@ 1") << unicode << L { "delim @", "ws", "number 1" };
    // What follows a hyphen decides: a letter or a second hyphen starts a name, a digit a number,
    // and otherwise the hyphen stands alone.
    QTest::newRow("hyphens") << QStringLiteral("-x --5 -5 - ->") << unicode
                             << L { "ident -x", "ws",      "ident --5", "ws",      "number -5",
                                    "ws",       "delim -", "ws",        "delim -", "delim >" };
    QTest::newRow("non-ASCII name") << QStringLiteral("gr\u00FCn\u2013") << unicode
                                    << L { QStringLiteral("ident gr\u00FCn\u2013") };
    QTest::newRow("backslash is a delimiter")
        << QStringLiteral("\\41") << unicode << L { "delim \\", "number 41" };
    QTest::newRow("slash") << QStringLiteral("1/2") << unicode
                           << L { "number 1", "delim /", "number 2" };

    QTest::newRow("strings keep ; and } inside")
        << QStringLiteral("'a;b' \"c}'d\"") << unicode << L { "string a;b", "ws", "string c}'d" };
    // The backslash keeps the quote from ending the string but stays in the token's text, which is
    // a piece of the source and not an unescaped copy.
    QTest::newRow("escaped quote in a string")
        << QStringLiteral("'a\\'b'c") << unicode << L { "string a\\'b", "ident c" };
    QTest::newRow("string ends before a line break")
        << QStringLiteral("'ab\ncd") << unicode << L { "string ab", "ws", "ident cd" };
    QTest::newRow("string without its end")
        << QStringLiteral("x\"ab;") << unicode << L { "ident x", "string ab;" };
    QTest::newRow("backslash at the end of a string")
        << QStringLiteral("'a\\") << unicode << L { "string a\\" };

    // Comment, space and comment merge into one token between a and b, and a comment left open
    // runs to the end of the text as whitespace.
    QTest::newRow("comments count as whitespace")
        << QStringLiteral("a/*x*/ /**/b/* open") << unicode
        << L { "ident a", "ws", "ident b", "ws" };
    QTest::newRow("slash without a star")
        << QStringLiteral("a/") << unicode << L { "ident a", "delim /" };

    QTest::newRow("no-break space separates") << QStringLiteral("\u00A0a\u2003b\u3000") << unicode
                                              << L { "ws", "ident a", "ws", "ident b", "ws" };
    // The characters that separate in the row above are name characters here, so they end up
    // inside the ident.
    QTest::newRow("no-break space is part of a name in CSS")
        << QStringLiteral("\u00A0a\u2003b:") << css
        << L { QStringLiteral("ident \u00A0a\u2003b"), ":" };
    QTest::newRow("CSS whitespace") << QStringLiteral(" \t\r\n\fa") << css << L { "ws", "ident a" };
}

void TestCssTokenizer::splitsText()
{
    QFETCH(QString, text);
    QFETCH(CssTokenizer::Spaces, spaces);
    QFETCH(QStringList, tokens);

    // The tokens cover the text without gaps, each text lying inside its token.
    CssTokenizer tokenizer(text, spaces);
    QStringList read;
    qsizetype pos = 0;
    for (CssTokenizer::Token token = tokenizer.next(); token.type != Type::End;
         token = tokenizer.next()) {
        QCOMPARE(token.begin, pos);
        // A token that took no characters would keep this loop running forever, so the test stops
        // at the first one.
        QVERIFY(token.end > token.begin);
        if (!token.text.isEmpty()) {
            // The subtraction has a meaning only because token texts point into the buffer of
            // text. constData() matters too: data() could detach the string and give another
            // buffer. For 'a;b' the token spans 0 to 5 and its text 1 to 4.
            const qsizetype offset = token.text.data() - text.constData();
            QVERIFY(offset >= token.begin && offset + token.text.size() <= token.end);
        }
        read << described(token);
        pos = token.end;
    }
    QCOMPARE(read, tokens);
    QCOMPARE(pos, text.size());
    // Reading on after the end must keep giving the end token, placed at the text's size.
    const CssTokenizer::Token end = tokenizer.next();
    QCOMPARE(end.type, Type::End);
    QCOMPARE(end.begin, text.size());
}

void TestCssTokenizer::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("type");

    const int number = int(Type::Number);
    QTest::newRow("integer") << QStringLiteral("42") << 42.0 << number;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7.0 << number;
    QTest::newRow("plus sign and no integer") << QStringLiteral("+.5") << 0.5 << number;
    QTest::newRow("negative fraction and exponent") << QStringLiteral("-2.5E-1") << -0.25 << number;
    QTest::newRow("exponent with plus sign") << QStringLiteral("1e+3") << 1000.0 << number;
    // The e belongs to an exponent only when digits follow, so here the value stays 1 and e
    // becomes the unit.
    QTest::newRow("e without digits is a unit")
        << QStringLiteral("1e") << 1.0 << int(Type::Dimension);
    QTest::newRow("percentage with exponent")
        << QStringLiteral("5e1%") << 50.0 << int(Type::Percentage);
    QTest::newRow("more digits than kept")
        << QStringLiteral("0.") + QString(60, u'3') << 1.0 / 3.0 << number;
    // The true value, 1e-501, is below the smallest double. QCOMPARE's tolerance is relative, so
    // against 0.0 the result must be zero itself.
    QTest::newRow("tiny") << QStringLiteral("0.") + QString(500, u'0') + u'1' << 0.0 << number;
    // 1e400 is beyond the range of a double; the value must be the largest one allowed and not
    // infinity.
    QTest::newRow("huge is clamped")
        << QStringLiteral("1") + QString(400, u'0') << CssTokenizer::largestNumber << number;
    // This exponent does not even fit a signed 64-bit integer, and the sign of the number must
    // survive the clamping.
    QTest::newRow("huge exponent is clamped")
        << QStringLiteral("-1e99999999999999999999") << -CssTokenizer::largestNumber << number;
}

void TestCssTokenizer::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, type);

    CssTokenizer tokenizer(text);
    const CssTokenizer::Token token = tokenizer.next();
    QCOMPARE(int(token.type), type);
    QCOMPARE(token.value, value);
    // The one token must take the whole text, so a number cut short fails even when its value is
    // right.
    QCOMPARE(token.end, text.size());
}

void TestCssTokenizer::skipsWhitespace()
{
    CssTokenizer tokenizer(QStringLiteral(" /* a */ red \t"));
    const CssTokenizer::Token red = tokenizer.nextSignificant();
    QCOMPARE(red.type, Type::Ident);
    QCOMPARE(red.text, QStringLiteral("red"));
    QCOMPARE(tokenizer.nextSignificant().type, Type::End);
}

QTEST_APPLESS_MAIN(TestCssTokenizer)
#include "tst_csstokenizer.moc"
