/*
 * Checks the texts that failures of the scheme layer are shown as: how SchemeError joins a message
 * and its reason, which words SystemError gives an errno value, and how ShownName writes a name
 * with control characters or undecodable bytes. Most checks are tables: a slot ending in _data
 * fills rows, and Qt Test then runs the slot of the same name without the suffix once per row,
 * where QFETCH picks up the columns by name. The slots share no state, so each can run alone and
 * in any order.
 */
#include "scheme/nativepath.h"
#include "scheme/schemeerror.h"
#include "scheme/shownname.h"
#include "scheme/systemerror.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

// The text a failure of the scheme layer is shown as, in the scheme dialog, the main window and
// on the command line alike.
class TestSchemeError : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name alone; renaming just one of them would leave the QFETCH
    // lines without their table.
    void text_data();
    void text();
    void withMessageKeepsKindAndReason();
    void systemReasonsAreGerman_data();
    void systemReasonsAreGerman();
    void otherSystemReasonsAreNamed();
    void shownName_data();
    void shownName();
};

void TestSchemeError::text_data()
{
    // Names and types must match the QFETCH lines in text(), and each row's values fill the
    // columns in this order.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("text");

    // Without a reason the text is one line: a full stop is added, but no line feed follows.
    QTest::newRow("message only")
        << QString::fromUtf8("Das Schema „Halb“ hat keinen gültigen Wert für S2") << QString()
        << QString::fromUtf8("Das Schema „Halb“ hat keinen gültigen Wert für S2.");
    QTest::newRow("message with its full stop")
        << QString::fromUtf8("Das Schema „Keins“ gibt es nicht mehr.") << QString()
        << QString::fromUtf8("Das Schema „Keins“ gibt es nicht mehr.");
    // "!" lies below ".", so nothing is added; the German closing quote does not.
    QTest::newRow("exclamation mark")
        << "Bitte einen Namen eingeben !" << QString() << "Bitte einen Namen eingeben !";
    // The message gains a full stop and a line feed; the reason already ends in a full stop and
    // gets no second one.
    QTest::newRow("German closing quote")
        << QString::fromUtf8("Das Schema kann nicht nach „/tmp/a.css“ exportiert werden")
        << QString::fromUtf8("Die Datei kann nicht geschrieben werden: das ist ein Ordner.")
        << QString::fromUtf8("Das Schema kann nicht nach „/tmp/a.css“ exportiert werden.\n"
                             "Die Datei kann nicht geschrieben werden: das ist ein Ordner.");
    // Each part is completed on its own: "…schema.ini" and "Die Platte ist voll" both gain a full
    // stop, and the dot inside the path does not count as one.
    QTest::newRow("reason without full stop")
        << "Unable to write to /tmp/schema.ini" << QString::fromUtf8("Die Platte ist voll")
        << QString::fromUtf8("Unable to write to /tmp/schema.ini.\nDie Platte ist voll.");
}

void TestSchemeError::text()
{
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QFETCH(QString, text);
    QCOMPARE(SchemeError(SchemeError::Kind::File, message, reason).text(), text);
}

void TestSchemeError::withMessageKeepsKindAndReason()
{
    // A default error stands for "no failure": it tests as false and has an empty text.
    QVERIFY(!SchemeError());
    QCOMPARE(SchemeError().text(), QString());
    // The message starts out empty, so "was" can only come from withMessage(), while kind and
    // reason must be carried over from the original.
    const SchemeError error
        = SchemeError(SchemeError::Kind::File, QString(), QStringLiteral("warum"))
              .withMessage(QStringLiteral("was"));
    QVERIFY(error);
    QCOMPARE(error.kind(), SchemeError::Kind::File);
    QCOMPARE(error.message(), QStringLiteral("was"));
    QCOMPARE(error.reason(), QStringLiteral("warum"));
}

void TestSchemeError::systemReasonsAreGerman_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // Rows are named by symbol because the numbers behind errno macros differ between platforms.
    QTest::newRow("ENOSPC") << ENOSPC << QString::fromUtf8("kein Platz mehr auf dem Datenträger");
    QTest::newRow("EPIPE") << EPIPE
                           << QString::fromUtf8("der Empfänger hat die Verbindung geschlossen");
    QTest::newRow("EBADF") << EBADF << QStringLiteral("der Datenstrom ist geschlossen");
    // EACCES and EPERM are different numbers with the same wording, so each needs a row of its
    // own.
    QTest::newRow("EACCES") << EACCES << QStringLiteral("keine Berechtigung");
    QTest::newRow("EPERM") << EPERM << QStringLiteral("keine Berechtigung");
    QTest::newRow("ENOENT") << ENOENT << QStringLiteral("nicht vorhanden");
    QTest::newRow("EROFS") << EROFS << QString::fromUtf8("das Dateisystem ist schreibgeschützt");
    QTest::newRow("EDQUOT") << EDQUOT << QString::fromUtf8("das Speicherkontingent ist erschöpft");
    QTest::newRow("EIO") << EIO << QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    QTest::newRow("ENOTDIR") << ENOTDIR << QStringLiteral("ein Teil des Pfades ist kein Ordner");
    // These reasons carry no full stop, so they can end a longer sentence, as this one does after
    // the colon in a row of text_data().
    QTest::newRow("EISDIR") << EISDIR << QStringLiteral("das ist ein Ordner");
    QTest::newRow("ELOOP") << ELOOP
                           << QStringLiteral("ein symbolischer Verweis, dem nicht gefolgt wird");
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << QStringLiteral("der Pfad ist zu lang");
    QTest::newRow("EMFILE") << EMFILE << QStringLiteral("zu viele offene Dateien");
    QTest::newRow("ENFILE") << ENFILE << QStringLiteral("zu viele offene Dateien");
    QTest::newRow("EBUSY") << EBUSY << QStringLiteral("wird gerade benutzt");
    QTest::newRow("ETXTBSY") << ETXTBSY << QStringLiteral("wird gerade benutzt");
    QTest::newRow("EEXIST") << EEXIST << QStringLiteral("ist bereits vorhanden");
    QTest::newRow("EXDEV") << EXDEV
                           << QStringLiteral("Quelle und Ziel liegen auf verschiedenen "
                                             "Dateisystemen");
    QTest::newRow("ENOMEM") << ENOMEM << QStringLiteral("nicht genug Arbeitsspeicher");
    QTest::newRow("EFBIG") << EFBIG << QString::fromUtf8("die Datei würde zu groß");
    QTest::newRow("EINVAL") << EINVAL << QString::fromUtf8("ungültiges Argument");
    // On Linux EWOULDBLOCK is the same number, so this row covers it too.
    QTest::newRow("EAGAIN") << EAGAIN
                            << QString::fromUtf8("vorübergehend nicht möglich, bitte erneut "
                                                 "versuchen");
    QTest::newRow("EINTR") << EINTR << QStringLiteral("durch ein Signal unterbrochen");
    QTest::newRow("ENXIO") << ENXIO << QStringLiteral("das Gerät ist nicht vorhanden");
    QTest::newRow("ENOTEMPTY") << ENOTEMPTY << QStringLiteral("der Ordner ist nicht leer");
    QTest::newRow("ENOLCK") << ENOLCK << QString::fromUtf8("keine Sperre verfügbar");
    QTest::newRow("ESTALE") << ESTALE
                            << QString::fromUtf8("die Netzwerkdatei ist nicht mehr gültig");
    QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP
                                << QString::fromUtf8("vom Dateisystem nicht unterstützt");
}

// The reasons a user can meet come in German words, never in the system's English ones.
void TestSchemeError::systemReasonsAreGerman()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    QCOMPARE(SystemError::text(error), reason);
}

// Any other number is named by its symbol beside the system's own words.
void TestSchemeError::otherSystemReasonsAreNamed()
{
    // The expected text is put together at run time, since both the number and the strerror()
    // wording depend on the system; strerror() answers in the locale's encoding, hence
    // fromLocal8Bit(). On Linux with English messages it reads "Systemfehler 88 (ENOTSOCK: Socket
    // operation on non-socket)".
    QCOMPARE(SystemError::text(ENOTSOCK),
             QStringLiteral("Systemfehler %1 (ENOTSOCK: %2)")
                 .arg(ENOTSOCK)
                 .arg(QString::fromLocal8Bit(std::strerror(ENOTSOCK))));
}

void TestSchemeError::shownName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QString::fromUtf8("Grün und Blau")
                           << QString::fromUtf8("Grün und Blau");
    // A control character becomes a backslash, "u" and four upper-case hex digits; the doubled
    // backslash here is only C++ spelling.
    QTest::newRow("line feed") << QStringLiteral("Ke\nins") << QStringLiteral("Ke\\u000Ains");
    // Each character is escaped by itself; the pair is not folded into one line break.
    QTest::newRow("carriage return and line feed")
        << QStringLiteral("a\r\nb") << QStringLiteral("a\\u000D\\u000Ab");
    // Tab has a short form, and a real backslash is doubled, so a name holding a backslash and a
    // "t" stays distinct from one holding a tab.
    QTest::newRow("tab and backslash") << QStringLiteral("a\tb\\c") << QStringLiteral("a\\tb\\\\c");
    // Only the escape character itself is replaced; "[31m" stays readable but can no longer switch
    // a terminal's colour.
    QTest::newRow("escape, next line, line separator")
        << QString::fromUtf8("\x1B[31m\u0085\u2028x")
        << QStringLiteral("\\u001B[31m\\u0085\\u2028x");
    QTest::newRow("byte that is no UTF-8") << NativePath::decode(QByteArray("N\xFF\x80"
                                                                            "acht"))
                                           << QStringLiteral("N\\xFF\\x80acht");
    QTest::newRow("lone surrogate of a text")
        << QString(QChar(0xD800)) << QStringLiteral("\\uD800");
    // These four bytes are U+1F3A8, held in a QString as D83C DFA8; a complete pair is one valid
    // character and stays unescaped, unlike the lone D800 above.
    QTest::newRow("pair of surrogates")
        << QString::fromUtf8("\xF0\x9F\x8E\xA8") << QString::fromUtf8("\xF0\x9F\x8E\xA8");
}

// A name quoted in a message stays on one line and shows what it holds.
void TestSchemeError::shownName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(ShownName::of(name), shown);
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSchemeError)
#include "tst_schemeerror.moc"
