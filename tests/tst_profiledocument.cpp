/*
 * Feeds raw bytes to a ProfileDocument, edits it by section and key, and compares the bytes that
 * come out. Most cases are table rows holding the input, the edits as short strings and the exact
 * output, so line endings, blanks, comments, byte order marks and encoding are all checked at
 * once. Further tests cover input that is refused but kept, edits that would make the text
 * unreadable, and characters the document's encoding cannot hold. Each run builds its documents
 * afresh, so only the edits within one row depend on their order.
 */
#include "scheme/profiledocument.h"

#include <QtTest>

// Edits on the bytes of a profile file: what changes, what stays byte for byte.
class TestProfileDocument : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void unchangedBytesSurviveParsing_data();
    void unchangedBytesSurviveParsing();
    void refusedBytesAreOnlyKept_data();
    void refusedBytesAreOnlyKept();
    void editsThatWouldBeRefusedAreSaid();
    void unstorableCharacters_data();
    void unstorableCharacters();
};

namespace {

// An edit of a row: "set|section|key|value" or "erase|section".
void applyEdit(ProfileDocument &document, const QString &edit)
{
    // The fields are split at every bar, so no name, key or value in a table may contain one. A
    // set needs four parts, and anything but "set" is taken as an erase with two.
    const QStringList parts = edit.split(u'|');
    if (parts.at(0) == QLatin1String("set"))
        document.setValue(parts.at(1), parts.at(2), parts.at(3));
    else
        document.eraseSection(parts.at(1));
}

// What a reader gets out of a document: every name with its entries.
QStringList readBack(const ProfileDocument &document)
{
    QStringList result;
    // The bracketed name goes in front of its entries, so an entry that moved to another section
    // shows up as a difference.
    for (const QString &name : document.sectionNames())
        result << u'[' + name + u']' << document.sectionEntries(name);
    return result;
}

// The bytes of text in UTF-16 with its byte order mark.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    // The loop runs over UTF-16 code units, so a character outside the basic plane is written as
    // its two surrogates, each in the chosen byte order. The mark U+FEFF becomes FF FE in little
    // endian and FE FF in big endian.
    for (const QChar c : QString(QChar(0xFEFF) + text)) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

void TestProfileDocument::edits_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QByteArray>("after");

    // Six separate edits: the first creates the section and the other five must find it again and
    // append in turn.
    const QStringList saveTest = {
        "set|Test|H1|#000001", "set|Test|S1|#000002", "set|Test|H2|#000003",
        "set|Test|S2|#000004", "set|Test|H3|#000005", "set|Test|S3|#000006",
    };
    QTest::newRow("first save creates one section, keys in writing order")
        << QByteArray() << saveTest
        << QByteArray("[Test]\nH1=#000001\nS1=#000002\nH2=#000003\nS2=#000004\nH3=#000005\n"
                      "S3=#000006\n");
    QTest::newRow("new section goes after the existing ones")
        << QByteArray("[A]\nH1=#1\n\n[B]\nH1=#2\n") << QStringList { "set|C|H1|#3" }
        << QByteArray("[A]\nH1=#1\n\n[B]\nH1=#2\n[C]\nH1=#3\n");
    // A new key goes right after the section's last entry, ahead of the blank line and the comment
    // that lead to the next header. The blanks around the old H1 stay.
    QTest::newRow("CRLF file gets CRLF lines, other lines untouched")
        << QByteArray("; Schemes\r\n[A]\r\n  H1 = #1  \r\n\r\n; next\r\n[B]\r\nH1=#2\r\n")
        << QStringList { "set|A|S1|#9", "set|N|H1|#8" }
        << QByteArray("; Schemes\r\n[A]\r\n  H1 = #1  \r\nS1=#9\r\n\r\n; next\r\n[B]\r\nH1=#2\r\n"
                      "[N]\r\nH1=#8\r\n");
    // The first line ends in LF, so the new lines do too, although the line just before them ends
    // in CRLF.
    QTest::newRow("line ending of the first line counts")
        << QByteArray("[A]\nH1=#1\r\n") << QStringList { "set|B|H1|#2" }
        << QByteArray("[A]\nH1=#1\r\n[B]\nH1=#2\n");
    // The unfinished last line first gets a break in the file's own style; otherwise the header
    // would be glued to the value #1.
    QTest::newRow("no final line break: new section")
        << QByteArray("[A]\r\nH1=#1") << QStringList { "set|B|H1|#2" }
        << QByteArray("[A]\r\nH1=#1\r\n[B]\r\nH1=#2\r\n");
    // Section names match without regard to case, so "a" finds [A] and no second section is made.
    QTest::newRow("no final line break: new key")
        << QByteArray("[A]\nH1=#1") << QStringList { "set|a|S1|#2" }
        << QByteArray("[A]\nH1=#1\nS1=#2\n");
    QTest::newRow("no final line break: new key after a bare header")
        << QByteArray("[A]") << QStringList { "set|A|H1|#2" } << QByteArray("[A]\nH1=#2\n");
    // Only the characters of the value are replaced: the leading blank, the lower-case h1 and the
    // blanks on both sides of the value remain.
    QTest::newRow("rewritten value keeps its place, key spelling and blanks")
        << QByteArray("[Test]\n h1 =  #1  \nS1=#2\n[B]\nH1=#3\n")
        << QStringList { "set|TEST|H1|#AAAAAA" }
        << QByteArray("[Test]\n h1 =  #AAAAAA  \nS1=#2\n[B]\nH1=#3\n");
    QTest::newRow("quoted value is replaced with its quotes")
        << QByteArray("[A]\nH1=\"#1\"\nS1=\n") << QStringList { "set|A|H1|#2", "set|A|S1|#3" }
        << QByteArray("[A]\nH1=#2\nS1=#3\n");
    QTest::newRow("duplicate key: the first is rewritten")
        << QByteArray("[A]\nH1=#1\nH1=#2\n") << QStringList { "set|A|H1|#3" }
        << QByteArray("[A]\nH1=#3\nH1=#2\n");
    // S1 exists only in the second [a], yet it is not touched: the edit picks the first section of
    // that name and adds the key there.
    QTest::newRow("duplicate section: the first is written")
        << QByteArray("[A]\nH1=#1\n[a]\nS1=#2\n") << QStringList { "set|A|S1|#3" }
        << QByteArray("[A]\nH1=#1\nS1=#3\n[a]\nS1=#2\n");
    QTest::newRow("new key into an empty section before another")
        << QByteArray("[Leer]\n[Voll]\nH1=#1\n") << QStringList { "set|Leer|H1|#2" }
        << QByteArray("[Leer]\nH1=#2\n[Voll]\nH1=#1\n");
    // The bare H1 line still counts for the position: the new key goes after it but before the
    // comment.
    QTest::newRow("a line without = is no key, a comment is none either")
        << QByteArray("[A]\nH1\n;H1=#0\n") << QStringList { "set|A|H1|#1" }
        << QByteArray("[A]\nH1\nH1=#1\n;H1=#0\n");
    QTest::newRow("keys before the first header belong to no section")
        << QByteArray("H1=#9\n[A]\nH1=#1\n") << QStringList { "set|A|H1|#2" }
        << QByteArray("H1=#9\n[A]\nH1=#2\n");
    // A name runs to the last closing bracket of its line, so "[a]b]" is the section "a]b", and an
    // opening bracket inside a name has no special meaning.
    QTest::newRow("brackets inside a name") << QByteArray("[a]b]\nH1=#1\n[c[d]\nH1=#2\n")
                                            << QStringList { "set|A]B|H1|#3", "set|c[d|S1|#4" }
                                            << QByteArray("[a]b]\nH1=#3\n[c[d]\nH1=#2\nS1=#4\n");
    QTest::newRow("erase the only section")
        << QByteArray("[A]\nH1=#1\nS1=#2\n") << QStringList { "erase|a" } << QByteArray();
    // One erase removes one section, so [EINS] stays and is the one found under that name
    // afterwards.
    QTest::newRow("erase the first of duplicate sections")
        << QByteArray("[Eins]\nH1=#1\n[Zwei]\nH1=#2\n[EINS]\nH1=#3\n")
        << QStringList { "erase|eins" } << QByteArray("[Zwei]\nH1=#2\n[EINS]\nH1=#3\n");
    // The erase runs from the header to the last entry and takes the comment between entries with
    // it. The blank line and comment after S1 stay, as they may belong to the next header.
    QTest::newRow("erase keeps comments in front of the next header")
        << QByteArray("; top\n[A]\nH1=#1\n; inside\nS1=#2\n\n; B below\n[B]\nH1=#3\n")
        << QStringList { "erase|A" } << QByteArray("; top\n\n; B below\n[B]\nH1=#3\n");
    QTest::newRow("erase the last section without final line break")
        << QByteArray("[A]\nH1=#1\n[B]\nH1=#2") << QStringList { "erase|B" }
        << QByteArray("[A]\nH1=#1\n");
    // An edit that finds nothing must not even add the missing final line break.
    QTest::newRow("erase of a missing section changes nothing")
        << QByteArray("[A]\nH1=#1") << QStringList { "erase|B" } << QByteArray("[A]\nH1=#1");
    QTest::newRow("byte order mark stays")
        << QByteArray("\xEF\xBB\xBF[A]\r\nH1=#1\r\n") << QStringList { "set|B|H1|#2" }
        << QByteArray("\xEF\xBB\xBF[A]\r\nH1=#1\r\n[B]\r\nH1=#2\r\n");
    // Case is ignored beyond ASCII too: the capital Ü, bytes C3 9C, finds the ü stored as C3 BC.
    QTest::newRow("UTF-8 file takes UTF-8 names")
        << QByteArray("[Gr\xC3\xBCn]\nH1=#1\n")
        << QStringList { QString::fromUtf8("set|GR\xC3\x9CN|H1|#2"), "set|\u65E5\u672C|H1|#3" }
        << QByteArray("[Gr\xC3\xBCn]\nH1=#2\n[\xE6\x97\xA5\xE6\x9C\xAC]\nH1=#3\n");
    // FC followed by n is not valid UTF-8, so the file is read as Windows-1252 and new names are
    // written that way: ü as FC and the euro sign as 80.
    QTest::newRow("Windows-1252 file stays Windows-1252")
        << QByteArray("[Gr\xFCn]\nH1=#1\n")
        << QStringList { QString::fromUtf8("set|GR\xC3\x9CN|H1|#2"),
                         QString::fromUtf8("set|Bl\xC3\xBC \xE2\x82\xAC|H1|#3") }
        << QByteArray("[Gr\xFCn]\nH1=#2\n[Bl\xFC \x80]\nH1=#3\n");
    // An erase that leaves valid UTF-8 would change the text the rest reads as: it turns UTF-8
    // with the same text ("Ãƒ" and "Â¼").
    QTest::newRow("Windows-1252 file that an erase leaves valid UTF-8 turns UTF-8")
        << QByteArray("[Gr\xFCn]\nH1=#1\n[\xC3\x83\xC2\xBC]\nH1=#2\n")
        << QStringList { QString::fromUtf8("erase|Gr\xC3\xBCn") }
        << QByteArray("[\xC3\x83\xC6\x92\xC3\x82\xC2\xBC]\nH1=#2\n");
    // Erasing the section with FC leaves pure ASCII, which counts as UTF-8, so the omega can be
    // stored as CE A9 although Windows-1252 has no such character.
    QTest::newRow("Windows-1252 file that an erase leaves ASCII takes any name")
        << QByteArray("[Gr\xFCn]\nH1=#1\n[A]\nH1=#2\n")
        << QStringList { QString::fromUtf8("erase|Gr\xC3\xBCn"),
                         QString::fromUtf8("set|\xCE\xA9|H1|#3") }
        << QByteArray("[A]\nH1=#2\n[\xCE\xA9]\nH1=#3\n");
    // Written as Windows-1252, the new name would be the bytes C3 BC, which read back as UTF-8 "ü".
    QTest::newRow("Windows-1252 file that would read as UTF-8 turns UTF-8")
        << QByteArray("[Gr\xFCn]\nH1=#1\n")
        << QStringList { QString::fromUtf8("erase|Gr\xC3\xBCn"),
                         QString::fromUtf8("set|\xC3\x83\xC2\xBC|H1|#2") }
        << QByteArray("[\xC3\x83\xC2\xBC]\nH1=#2\n");
    // These five bytes have no character in the code page but must come back unchanged, and the
    // file stays Windows-1252, as the euro sign written as 80 shows.
    QTest::newRow("Windows-1252 bytes the code page leaves undefined survive")
        << QByteArray("[\x81\x8D\x8F\x90\x9D]\nH1=#1\n")
        << QStringList { QString::fromUtf8("set|B \xE2\x82\xAC|H1|#2") }
        << QByteArray("[\x81\x8D\x8F\x90\x9D]\nH1=#1\n[B \x80]\nH1=#2\n");
    // The added section name contains U+1F3A8, which UTF-16 stores as the pair D83C DFA8, so both
    // halves must keep the byte order of the file.
    for (const bool bigEndian : { false, true }) {
        const QString order = bigEndian ? QStringLiteral("big") : QStringLiteral("little");
        const QString gruen = QString::fromUtf8("Gr\xC3\xBCn");
        QTest::addRow("UTF-16 %s endian file stays so", qPrintable(order))
            << utf16(QStringLiteral("; top\r\n[") + gruen + QStringLiteral("]\r\nH1=#1\r\n"),
                     bigEndian)
            << QStringList { QString::fromUtf8("set|GR\xC3\x9CN|H1|#2"),
                             QString::fromUtf8("set|\xE6\x97\xA5 \xF0\x9F\x8E\xA8|S1|#3") }
            << utf16(QStringLiteral("; top\r\n[") + gruen
                         + QString::fromUtf8(
                             "]\r\nH1=#2\r\n[\xE6\x97\xA5 \xF0\x9F\x8E\xA8]\r\nS1=#3\r\n"),
                     bigEndian);
        // The mark stays although the text right behind it is erased, and the unfinished H1 line
        // gets its break before S1 is added.
        QTest::addRow("UTF-16 %s endian file, erase", qPrintable(order))
            << utf16(QStringLiteral("[A]\nH1=#1\n[B]\nH1=#2"), bigEndian)
            << QStringList { "erase|a", "set|b|S1|#3" }
            << utf16(QStringLiteral("[B]\nH1=#2\nS1=#3\n"), bigEndian);
        // With no text at all, the mark alone decides the encoding, and lines end in LF for lack
        // of a first line to copy.
        QTest::addRow("UTF-16 %s endian mark only", qPrintable(order))
            << utf16(QString(), bigEndian) << QStringList { "set|A|H1|#1" }
            << utf16(QStringLiteral("[A]\nH1=#1\n"), bigEndian);
    }
}

void TestProfileDocument::edits()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, edits);
    QFETCH(QByteArray, after);

    ProfileDocument document(before);
    for (const QString &edit : edits)
        applyEdit(document, edit);
    // All the edits are applied before the bytes are compared, so a wrong intermediate state shows
    // only through the final result.
    QCOMPARE(document.bytes(), after);
    // The edited document reads like the same bytes read afresh.
    QCOMPARE(readBack(document), readBack(ProfileDocument(after)));
}

void TestProfileDocument::unchangedBytesSurviveParsing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // Keeping the bytes does not depend on whether they can be read: this row has a lone CR, a
    // reason for refusal in the table below.
    QTest::newRow("mixed line endings, lone CR, no final break")
        << QByteArray("[A]\r\nH1=#1\n\r\n\rx\r\r\n[B]\nH1=#2");
    QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF");
    // The length is given because a QByteArray built from a plain C string would end at the NUL.
    QTest::newRow("invalid UTF-8 and NUL bytes") << QByteArray("[\xFF\x00]\nH1=\xC3\n", 10);
}

void TestProfileDocument::refusedBytesAreOnlyKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Nine bytes: the mark, three full characters and a line feed without its second half.
    QTest::newRow("odd number of bytes") << QByteArray("\xFF\xFE[\0A\0]\0\n", 9);
    // Little endian 00 D8 is the high surrogate D800, and the bracket after it is no low surrogate
    // to complete the pair.
    QTest::newRow("lone high surrogate") << QByteArray("\xFF\xFE[\0\x00\xD8]\0", 8);
    QTest::newRow("lone low surrogate") << QByteArray("\xFE\xFF\0[\xDC\x00\0]", 8);
    QTest::newRow("high surrogate at the end") << QByteArray("\xFE\xFF\0A\xD8\x00", 6);
    // FF FE 00 00 also begins with the UTF-16 little endian mark, so checking for that mark alone
    // would take this for UTF-16 text starting with a NUL.
    QTest::newRow("UTF-32LE mark") << QByteArray("\xFF\xFE\0\0[\0\0\0A\0\0\0]\0\0\0", 16);
    QTest::newRow("UTF-32BE mark") << QByteArray("\0\0\xFE\xFF\0\0\0[\0\0\0A\0\0\0]", 16);
    QTest::newRow("NUL byte") << QByteArray("[A]\nH1=\0\n", 9);
    QTest::newRow("lone CR") << QByteArray("[A]\rH1=#111111\r[B]\r");
    // One mark at the start is accepted, but a second one would become part of the text in front
    // of the header.
    QTest::newRow("doubled mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[A]\n");
    QTest::newRow("mark after blanks") << QByteArray("[A]\n \t\xEF\xBB\xBF[B]\n");
    // The FC makes this Windows-1252, where EF BB BF are three ordinary characters, yet the
    // sequence is refused there as well.
    QTest::newRow("mark in Windows-1252") << QByteArray("[Gr\xFCn]\n\xEF\xBB\xBF[B]\n");
}

// Bytes the reader would misread are refused with a reason and kept as they are, listing nothing;
// edited, they would read otherwise.
void TestProfileDocument::refusedBytesAreOnlyKept()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!ProfileDocument::canRead(bytes));
    ProfileDocument document(bytes);
    QVERIFY(!document.readFailure().isEmpty());
    QCOMPARE(document.bytes(), bytes);
    QVERIFY(document.sectionNames().isEmpty());
    // Two readable counterparts guard against a check that refuses too much: the first is the
    // odd-length row without its last byte, the second has a single mark and mixes CRLF with LF.
    QVERIFY(ProfileDocument::canRead(QByteArray("\xFF\xFE[\0A\0]\0", 8)));
    QVERIFY(ProfileDocument::canRead(QByteArray("\xEF\xBB\xBF[A]\r\nH1=#1\r\n[B]\n")));
}

// An edit that would leave the text refused when read again is said before it is written.
void TestProfileDocument::editsThatWouldBeRefusedAreSaid()
{
    // Every header is the same [A], so duplicates count towards the limit, and a document holding
    // exactly the maximum is still accepted.
    ProfileDocument document(QByteArray("[A]\nH1=#1\n").repeated(ProfileDocument::maximumSections));
    QCOMPARE(document.readFailure(), QString());
    QCOMPARE(document.rereadFailure(), QString());
    document.setValue(QStringLiteral("B"), QStringLiteral("H1"), QStringLiteral("#2"));
    QCOMPARE(document.rereadFailure(),
             QString::fromUtf8("sie enthält mehr als 200.000 Abschnitte"));
    // This removes only the first of the many [A] sections, which is just enough to come back down
    // to the limit.
    document.eraseSection(QStringLiteral("A"));
    QCOMPARE(document.rereadFailure(), QString());
}

void TestProfileDocument::unchangedBytesSurviveParsing()
{
    QFETCH(QByteArray, bytes);
    ProfileDocument document(bytes);
    QCOMPARE(document.bytes(), bytes);
    // A rewrite that changes nothing leaves the bytes alone.
    document.eraseSection(QStringLiteral("not there"));
    QCOMPARE(document.bytes(), bytes);
}

// The expected result lists the characters the document's encoding cannot hold, each once and in
// order of first appearance; an empty string means the text can be stored.
void TestProfileDocument::unstorableCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unstorable");
    // The FC byte is what makes this input Windows-1252; without it the text would be ASCII and
    // take any character, as a later row shows.
    const QByteArray windows1252("[Gr\xFCn]\nH1=#1\n");
    const QString omega = QString::fromUtf8("\xCE\xA9");
    const QString palette = QString::fromUtf8("\xF0\x9F\x8E\xA8");
    QTest::newRow("Windows-1252, umlauts and euro")
        << windows1252 << QString::fromUtf8("\xC3\x84rger \xE2\x82\xAC \xC5\x92") << QString();
    QTest::newRow("Windows-1252, omega") << windows1252 << QString(u'x' + omega) << omega;
    // The palette character takes two code units but must be reported as one whole character, and
    // the repeats after the "a" add nothing.
    QTest::newRow("Windows-1252, each once, in order")
        << windows1252 << QString(omega + palette + u'a' + omega + palette)
        << QString(omega + palette);
    QTest::newRow("UTF-8 takes anything")
        << QByteArray("[Gr\xC3\xBCn]\n") << QString(omega + palette) << QString();
    QTest::newRow("ASCII file is UTF-8") << QByteArray("[A]\n") << omega << QString();
    QTest::newRow("UTF-16 takes anything")
        << QByteArray("\xFF\xFE[\0A\0]\0", 8) << QString(omega + palette) << QString();
    // Half a surrogate pair is no character in any Unicode encoding, so it is reported even where
    // other text is unrestricted. In the next row an "x" follows D800, which does not complete the
    // pair.
    QTest::newRow("lone surrogate, UTF-8")
        << QByteArray() << QString(QChar(0xDC00)) << QString(QChar(0xDC00));
    QTest::newRow("lone surrogate, UTF-16")
        << QByteArray("\xFF\xFE", 2) << QString(QChar(0xD800) + u'x') << QString(QChar(0xD800));
}

void TestProfileDocument::unstorableCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, unstorable);
    QCOMPARE(ProfileDocument(bytes).unstorableCharacters(text), unstorable);
}

// Only bytes and strings are handled, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestProfileDocument)

#include "tst_profiledocument.moc"
