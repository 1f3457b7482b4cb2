// The colour pick through the desktop portal, against the tests' own portal on a private
// session bus (run under dbus-run-session), on the offscreen platform.
#include "testportal.h"

#include "colour/htmlcolour.h"
#include "platform/portalcolourrequest.h"
#include "platform/screencolourpicker.h"

#include <QDBusConnection>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
// Compared word for word in availability() and, for a portal too old for PickColor, in outcome(),
// so a new wording in the program has to be entered here too.
const QString noPickReason
    = QStringLiteral("Auf diesem System kann keine Farbe vom Bildschirm gewählt werden: kein "
                     "Farbwähler des Desktops und kein X11");
// Long enough for a busy machine; a pick that works ends far sooner.
constexpr int outcomeTimeoutMs = 10000;
} // namespace

// A test that needs a portal starts m_portal with its own version and mode, and cleanup() ends it
// again, so no test meets the portal of the one before. The picker is judged from outside, by its
// two signals and errorString(), while TestPortal tells what reached the portal.
class TestPortalPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void availability_data();
    void availability();
    void pickedColour_data();
    void pickedColour();
    void outcome_data();
    void outcome();
    void eachRequestHasItsOwnToken();
    void deletingThePickerClosesTheRequest();

private:
    // Starts a pick and waits until it has ended; each must end with exactly one signal.
    void pickOnce(ScreenColourPicker &picker, QSignalSpy &picked, QSignalSpy &cancelled);

    TestPortal m_portal;
};

// When a check fails here, Qt Test skips the test functions, so none of them runs against a
// foreign portal.
void TestPortalPicker::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus (dbus-run-session?)");
    // Another owner of the bus name would answer in place of m_portal and would spoil the "no
    // portal" row.
    QVERIFY2(!TestPortal::isRunning(), "a portal runs on this bus: the test needs a private one");
}

void TestPortalPicker::cleanup()
{
    // Qt Test calls cleanup() after each data row, so stop() must also return true where nothing
    // was started, as in the "no portal" row.
    QVERIFY2(m_portal.stop(), "the portal did not end");
    // The finished requests are deleted later; here they are gone before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both spies have to be empty on entry, since the sum of their counts is compared with 0 and then
// with 1. A failed check returns from this function only and the caller goes on, which is why the
// callers check the counts themselves.
void TestPortalPicker::pickOnce(ScreenColourPicker &picker, QSignalSpy &picked,
                                QSignalSpy &cancelled)
{
    QWidget window;
    picker.start(&window);
    QVERIFY(picker.isActive());
    // Never from inside start().
    QCOMPARE(picked.count() + cancelled.count(), 0);
    // The waiting runs the event loop, without which no answer from the bus would be delivered.
    QTRY_VERIFY_WITH_TIMEOUT(picked.count() + cancelled.count() > 0, outcomeTimeoutMs);
    QVERIFY(!picker.isActive());
    // Whatever the portal still sends has arrived once it has answered a question after it.
    if (TestPortal::isRunning())
        m_portal.calls();
    // Delivers what came in with that answer; a second signal raised by it would bring the sum to
    // 2.
    QCoreApplication::processEvents();
    QCOMPARE(picked.count() + cancelled.count(), 1);
}

void TestPortalPicker::availability_data()
{
    // -1 stands for no portal at all: availability() starts one only from 0 upwards.
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("available");

    QTest::newRow("no portal") << -1 << false;
    QTest::newRow("version 1, without PickColor") << 1 << false;
    QTest::newRow("version 2") << 2 << true;
    // A newer version must be accepted too, not just the first one that has PickColor.
    QTest::newRow("version 4") << 4 << true;
}

void TestPortalPicker::availability()
{
    QFETCH(int, version);
    QFETCH(bool, available);
    if (version >= 0)
        QVERIFY2(m_portal.start(uint(version), QStringLiteral("success")),
                 qPrintable(m_portal.error()));

    const ScreenColourPicker::Availability result = ScreenColourPicker::availability();
    QCOMPARE(result.available(), available);
    // Offscreen there is no X11 to fall back on, so without a usable portal the method is None.
    QCOMPARE(result.method,
             available ? ScreenColourPicker::Method::Portal : ScreenColourPicker::Method::None);
    QCOMPARE(result.reason, available ? QString() : noPickReason);
}

void TestPortalPicker::pickedColour_data()
{
    // Red, green and blue as the text handed to the portal. The code expected is each channel
    // times 255, rounded: 0.2, 0.4 and 0.999 give 51, 102 and 254.745, which becomes 255, hence
    // #3366FF.
    QTest::addColumn<QString>("channels");
    QTest::addColumn<QString>("code");

    QTest::newRow("0.999 rounds up to 255") << "0.2,0.4,0.999"
                                            << "#3366FF";
    QTest::newRow("black") << "0,0,0"
                           << "#000000";
    QTest::newRow("white") << "1,1,1"
                           << "#FFFFFF";
    // 0.5 * 255 is 127.5, which goes up to 128, or 80 in hex.
    QTest::newRow("half rounds up") << "0.5,0.5,0.5"
                                    << "#808080";
    // 254.49, 0.51 and 63.75 become 254, 1 and 64; cutting off the fractions would give #FE003F.
    QTest::newRow("nearest, not truncated") << "0.998,0.002,0.25"
                                            << "#FE0140";
    // 1.5 counts as 1 and -0.5 as 0; 0.75 * 255 is 191.25, which becomes 191, or BF.
    QTest::newRow("outside 0..1 clamped") << "1.5,-0.5,0.75"
                                          << "#FF00BF";
}

void TestPortalPicker::pickedColour()
{
    QFETCH(QString, channels);
    QFETCH(QString, code);
    QVERIFY2(m_portal.start(2, QStringLiteral("success"), channels), qPrintable(m_portal.error()));

    ScreenColourPicker picker;
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    QSignalSpy cancelled(&picker, &ScreenColourPicker::cancelled);
    pickOnce(picker, picked, cancelled);
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(HtmlColour::fromColour(picked.at(0).at(0).value<QColor>()), code);
    QVERIFY(picker.errorString().isEmpty());
}

void TestPortalPicker::outcome_data()
{
    QTest::addColumn<uint>("version");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("channels");
    // The code picked; empty when the pick is cancelled.
    QTest::addColumn<QString>("code");
    // Whether a cancelled pick tells why.
    QTest::addColumn<bool>("withReason");
    // The PickColor calls the portal must have seen by the end.
    QTest::addColumn<int>("callsMade");

    const QString colour = QStringLiteral("0.2,0.4,0.999");
    // A picker that began to listen only after the reply to its call would miss this response and
    // run into the timeout.
    QTest::newRow("response before the reply")
        << 2u << "early" << colour << "#3366FF" << false << 1;
    // The path worked out from name and token does not fit here, so the picker has to go by the
    // one in the reply.
    QTest::newRow("request path of the portal's own")
        << 2u << "legacy" << colour << "#3366FF" << false << 1;
    // The one cancelled row without a reason: users who cancel know why.
    QTest::newRow("cancelled by the user") << 2u << "cancel" << colour << "" << false << 1;
    QTest::newRow("ended by the portal") << 2u << "failure" << colour << "" << true << 1;
    QTest::newRow("success without a colour") << 2u << "no-colour" << colour << "" << true << 1;
    QTest::newRow("colour of two numbers") << 2u << "wrong-colour" << colour << "" << true << 1;
    // NaN is false in each comparison of order, so a test for below 0 or above 1 alone would let
    // it through.
    QTest::newRow("channel not a number") << 2u << "success"
                                          << "nan,0,0"
                                          << "" << true << 1;
    QTest::newRow("error answer to the call") << 2u << "error" << colour << "" << true << 1;
    // The portal would answer with success, but the version rules the call out beforehand.
    QTest::newRow("version 1: not asked") << 1u << "success" << colour << "" << true << 0;
}

void TestPortalPicker::outcome()
{
    QFETCH(uint, version);
    QFETCH(QString, mode);
    QFETCH(QString, channels);
    QFETCH(QString, code);
    QFETCH(bool, withReason);
    QFETCH(int, callsMade);
    QVERIFY2(m_portal.start(version, mode, channels), qPrintable(m_portal.error()));

    ScreenColourPicker picker;
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    QSignalSpy cancelled(&picker, &ScreenColourPicker::cancelled);
    pickOnce(picker, picked, cancelled);
    if (code.isEmpty()) {
        QCOMPARE(picked.count(), 0);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(picker.errorString().isEmpty(), !withReason);
    } else {
        QCOMPARE(cancelled.count(), 0);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(HtmlColour::fromColour(picked.at(0).at(0).value<QColor>()), code);
    }
    // Only for this case is the exact text fixed; for the other failures it is enough that there
    // is one.
    if (version < PortalColourRequest::pickColorVersion)
        QCOMPARE(picker.errorString(), noPickReason);

    const auto calls = m_portal.calls();
    QCOMPARE(calls.size(), callsMade);
    for (const auto &call : calls) {
        // Offscreen there is no window the portal could know.
        QCOMPARE(call.first, QString());
        // The token becomes an element of a D-Bus object path, which allows only these characters.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(call.second).hasMatch(),
            qPrintable(call.second));
    }
}

void TestPortalPicker::eachRequestHasItsOwnToken()
{
    QVERIFY2(m_portal.start(2, QStringLiteral("success")), qPrintable(m_portal.error()));
    ScreenColourPicker picker;
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    QSignalSpy cancelled(&picker, &ScreenColourPicker::cancelled);
    pickOnce(picker, picked, cancelled);
    // pickOnce() starts counting at 0. The other spy is not cleared, so a cancelled first pick
    // would still be noticed.
    picked.clear();
    pickOnce(picker, picked, cancelled);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(cancelled.count(), 0);

    const auto calls = m_portal.calls();
    QCOMPARE(calls.size(), 2);
    QVERIFY(!calls.at(0).second.isEmpty());
    // The request path is made from connection name and token, so equal tokens would give both
    // requests the same path.
    QVERIFY(calls.at(0).second != calls.at(1).second);
}

void TestPortalPicker::deletingThePickerClosesTheRequest()
{
    QVERIFY2(m_portal.start(2, QStringLiteral("hold")), qPrintable(m_portal.error()));
    QWidget window;
    auto picker = std::make_unique<ScreenColourPicker>();
    picker->start(&window);
    // The picker may go only once the portal has the call; before that there is no token to read
    // and no request to close.
    QTRY_COMPARE_WITH_TIMEOUT(m_portal.calls().size(), 1, outcomeTimeoutMs);
    const QString token = m_portal.calls().at(0).second;
    picker.reset();

    // The path the portal made from our name and token, worked out by the script itself.
    const QString path
        = PortalColourRequest::requestPath(QDBusConnection::sessionBus().baseService(), token);
    // The closing reaches the portal after the destructor has returned, hence the polling.
    // Comparing the whole list also shows that nothing else was closed.
    QTRY_COMPARE_WITH_TIMEOUT(m_portal.closedRequests(), QStringList { path }, outcomeTimeoutMs);
}

QTEST_MAIN(TestPortalPicker)
#include "tst_portalpicker.moc"
