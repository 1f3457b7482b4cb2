// The pieces of the colour pick from the screen that need no portal: the portal's request path
// and colour channels, and a system with neither a session bus nor X11 (the test runs
// offscreen, with a session bus address that leads nowhere).
#include "platform/portalcolourrequest.h"
#include "platform/screencolourpicker.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <limits>

namespace {
// Compared in full with both the availability reason and the picker's error string, so a change of
// wording on either side fails the test.
const QString noPickReason
    = QStringLiteral("Auf diesem System kann keine Farbe vom Bildschirm gewählt werden: kein "
                     "Farbwähler des Desktops und kein X11");
} // namespace

class TestScreenColourPicker : public QObject
{
    Q_OBJECT

private slots:
    void requestPath_data();
    void requestPath();
    void channel_data();
    void channel();
    void withoutBusNorX11();
};

// Each expected path is the base, the unique name without its leading colon and with dots turned
// into underscores, a slash, then the token unchanged: ":1.2.3" with "tintvane_7" ends in
// "1_2_3/tintvane_7".
void TestScreenColourPicker::requestPath_data()
{
    QTest::addColumn<QString>("uniqueName");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("path");

    const QString base = QStringLiteral("/org/freedesktop/portal/desktop/request/");
    QTest::newRow("colon dropped, dot replaced") << ":1.42"
                                                 << "t" << base + "1_42/t";
    QTest::newRow("every dot") << ":1.2.3"
                               << "tintvane_7" << base + "1_2_3/tintvane_7";
    QTest::newRow("long number") << ":1.123456"
                                 << "a_b" << base + "1_123456/a_b";
}

void TestScreenColourPicker::requestPath()
{
    QFETCH(QString, uniqueName);
    QFETCH(QString, token);
    QFETCH(QString, path);
    QCOMPARE(PortalColourRequest::requestPath(uniqueName, token), path);
}

void TestScreenColourPicker::channel_data()
{
    QTest::addColumn<double>("value");
    // -1 for no channel.
    QTest::addColumn<int>("expected");

    const double infinity = std::numeric_limits<double>::infinity();
    // The expected numbers are value * 255 rounded to the nearest integer: 0.999 gives 254.745, so
    // 255; 0.998 gives 254.49, so 254; 0.5 gives 127.5, so 128.
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("1") << 1.0 << 255;
    QTest::newRow("0.999 rounds up") << 0.999 << 255;
    QTest::newRow("0.998 rounds down") << 0.998 << 254;
    QTest::newRow("half of a step rounds up") << 0.5 << 128;
    QTest::newRow("0.2 exactly 51") << 0.2 << 51;
    // Half a step is 0.5 / 255, about 0.00196; these two rows sit on either side of it, at 0.497
    // and 0.502 after scaling.
    QTest::newRow("below the first half step") << 0.00195 << 0;
    QTest::newRow("above the first half step") << 0.00197 << 1;
    // Values outside 0 to 1 are clamped to the nearer end, infinities included. NaN has no nearer
    // end, so it must yield no channel at all.
    QTest::newRow("negative") << -0.1 << 0;
    QTest::newRow("above 1") << 1.1 << 255;
    QTest::newRow("infinity") << infinity << 255;
    QTest::newRow("minus infinity") << -infinity << 0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -1;
}

void TestScreenColourPicker::channel()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    const std::optional<int> channel = PortalColourRequest::channel(value);
    // Checked first so that the NaN row, expected -1, passes on an empty optional, which must not
    // be dereferenced below.
    QCOMPARE(channel.has_value(), expected >= 0);
    if (channel)
        QCOMPARE(*channel, expected);
}

void TestScreenColourPicker::withoutBusNorX11()
{
    const ScreenColourPicker::Availability availability = ScreenColourPicker::availability();
    QVERIFY(!availability.available());
    QCOMPARE(availability.method, ScreenColourPicker::Method::None);
    QCOMPARE(availability.reason, noPickReason);

    QWidget window;
    ScreenColourPicker picker;
    // Both spies are connected before the first start, so they count signals from every attempt.
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    QSignalSpy cancelled(&picker, &ScreenColourPicker::cancelled);
    // Twice: a pick that could not start leaves the picker ready for the next.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        picker.start(&window);
        // The failure must not be reported from inside start(): the count is unchanged and the
        // pick still active until wait() runs the event loop, for up to ten seconds.
        QCOMPARE(cancelled.count(), attempt - 1);
        QVERIFY(picker.isActive());
        QVERIFY(cancelled.wait(10000));
        // Exactly one more cancellation per attempt; a duplicate signal by this point would break
        // the count.
        QCOMPARE(cancelled.count(), attempt);
        QVERIFY(!picker.isActive());
        QCOMPARE(picker.errorString(), noPickReason);
    }
    QCOMPARE(picked.count(), 0);
}

QTEST_MAIN(TestScreenColourPicker)
#include "tst_screencolourpicker.moc"
