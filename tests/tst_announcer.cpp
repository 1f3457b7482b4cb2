#include "announcementrecorder.h"
#include "platform/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QtTest>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

// What the announcer hands to Qt's accessibility layer: with Qt 6.8 and newer a polite
// announcement of the message for its window; with an older Qt nothing, whatever the message.
// (The offscreen platform has no accessibility bridge that would pass the event on, so the test
// reads the event itself.) A listener hears what the program announces, on any Qt.
class TestAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void announcement_data();
    void announcement();
    void nullSourceAnnouncesNothing();
    void listenerHearsTheProgram();
};

void TestAnnouncer::announcement_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("announced");
    QTest::newRow("saved") << QStringLiteral("Schema „Nacht“ gespeichert") << true;
    QTest::newRow("verdict") << QStringLiteral("Mitte: normale Schrift, AAA nicht erfüllt") << true;
    QTest::newRow("empty") << QString() << false;
}

void TestAnnouncer::announcement()
{
    QFETCH(QString, message);
    QFETCH(bool, announced);
    QLabel source(QStringLiteral("Farbschemata"));
    const auto event = Announcer::announcement(&source, message);
    if (!Announcer::available() || !announced) {
        QVERIFY(event == nullptr);
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QVERIFY(event != nullptr);
    QCOMPARE(event->type(), QAccessible::Announcement);
    QCOMPARE(event->object(), &source);
    const auto *announcement = static_cast<QAccessibleAnnouncementEvent *>(event.get());
    QCOMPARE(announcement->message(), message);
    QCOMPARE(announcement->politeness(), QAccessible::AnnouncementPoliteness::Polite);
#endif
}

void TestAnnouncer::nullSourceAnnouncesNothing()
{
    QVERIFY(Announcer::announcement(nullptr, QStringLiteral("Schema „Nacht“ gelöscht")) == nullptr);
}

void TestAnnouncer::listenerHearsTheProgram()
{
    QLabel source(QStringLiteral("Farbschemata"));
    {
        AnnouncementRecorder recorder;
        Announcer::announce(&source, QStringLiteral("Schema „Nacht“ geladen"));
        Announcer::announce(&source, QString());
        Announcer::announce(nullptr, QStringLiteral("Schema „Nacht“ gelöscht"));
        QCOMPARE(recorder.messages(), QStringList { QStringLiteral("Schema „Nacht“ geladen") });
        QCOMPARE(recorder.lastSource(), &source);
    }
    // The recorder gave the announcements back to Qt.
    QVERIFY(!Announcer::listener());
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
