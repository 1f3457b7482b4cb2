#include "scheme/schemeerror.h"

#include <QtTest>

// The text a failure of the scheme layer is shown as, in the scheme dialog, the main window and
// on the command line alike.
class TestSchemeError : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void withMessageKeepsKindAndReason();
};

void TestSchemeError::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("text");

    QTest::newRow("message only")
        << QString::fromUtf8("Das Schema „Halb“ hat keinen gültigen Wert für S2") << QString()
        << QString::fromUtf8("Das Schema „Halb“ hat keinen gültigen Wert für S2.");
    QTest::newRow("message with its full stop")
        << QString::fromUtf8("Das Schema „Keins“ gibt es nicht mehr.") << QString()
        << QString::fromUtf8("Das Schema „Keins“ gibt es nicht mehr.");
    // "!" lies below ".", so nothing is added; the German closing quote does not.
    QTest::newRow("exclamation mark")
        << "Bitte einen Namen eingeben !" << QString() << "Bitte einen Namen eingeben !";
    QTest::newRow("German closing quote")
        << QString::fromUtf8("Das Schema kann nicht nach „/tmp/a.css“ exportiert werden")
        << QString::fromUtf8("Die Datei kann nicht geschrieben werden: das ist ein Ordner.")
        << QString::fromUtf8("Das Schema kann nicht nach „/tmp/a.css“ exportiert werden.\n"
                             "Die Datei kann nicht geschrieben werden: das ist ein Ordner.");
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
    QVERIFY(!SchemeError());
    QCOMPARE(SchemeError().text(), QString());
    const SchemeError error
        = SchemeError(SchemeError::Kind::File, QString(), QStringLiteral("warum"))
              .withMessage(QStringLiteral("was"));
    QVERIFY(error);
    QCOMPARE(error.kind(), SchemeError::Kind::File);
    QCOMPARE(error.message(), QStringLiteral("was"));
    QCOMPARE(error.reason(), QStringLiteral("warum"));
}

QTEST_GUILESS_MAIN(TestSchemeError)
#include "tst_schemeerror.moc"
