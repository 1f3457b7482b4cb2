// The colour pick of our own on X11, in a private X server (in_xvfb.sh) with a private session
// bus: the pointer and the keys come from xdotool through the X server, as a user's would.
#include "testportal.h"

#include "colour/htmlcolour.h"
#include "platform/screencolourpicker.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {
// The upper limit of each wait; a wait ends as soon as its condition holds, so a passing run does
// not take this long.
constexpr int outcomeTimeoutMs = 10000;
// The two colours have the same green and swap red and blue, so a pick that mixed up the channel
// order would return the other side's colour and fail.
const QColor leftColour(0x33, 0x66, 0xCC);
const QColor rightColour(0xCC, 0x66, 0x33);

// A window of two colours, left and right of its middle.
class TwoColourWindow : public QWidget
{
public:
    TwoColourWindow()
    {
        // Without a frame, the window's point (0, 0) is its outermost visible pixel, which the
        // corner row below relies on.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(200, 200, 300, 200);
    }
    // The last pixel column of the left colour, in the window.
    static constexpr int lastLeftColumn = 149;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, lastLeftColumn + 1, height()), leftColour);
        // Starts at column 150 and is as wide as the whole window; the painter clips what lies
        // beyond the right edge.
        painter.fillRect(QRect(lastLeftColumn + 1, 0, width(), height()), rightColour);
    }
};

// Window 0 stands for the whole screen, so this reads what is really displayed. The global point
// is used as the screen's own, which fits a primary screen that begins at (0, 0). A failed grab
// gives an invalid colour, which equals neither test colour.
QColor screenColourAt(const QPoint &global)
{
    const QPixmap pixel
        = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1);
    return pixel.isNull() ? QColor() : QColor::fromRgb(pixel.toImage().pixel(0, 0));
}

// Blocks until xdotool has ended. execute() returns a negative number when the program cannot
// start or crashes, so that counts as failure just like a non-zero exit code.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Moves the pointer through the X server and waits until it is there. (xdotool's own --sync
// waits for a motion, which never comes when the pointer is there already.)
bool movePointer(const QPoint &point)
{
    if (QCursor::pos() != point
        && !xdotool({ QStringLiteral("mousemove"), QString::number(point.x()),
                      QString::number(point.y()) }))
        return false;
    return QTest::qWaitFor([&point] { return QCursor::pos() == point; }, outcomeTimeoutMs);
}

// Recognises the pick's window by its object name, which must therefore match the one the picker
// sets. A hidden one does not count; null means that no pick covers the screen.
QWidget *overlay()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == QLatin1String("screenPickOverlay") && window->isVisible())
            return window;
    }
    return nullptr;
}
} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row gets a new window and
// begins without a portal. The portal object itself is shared by all rows; a test that needs the
// service starts it, and cleanup() ends it.
class TestX11Picker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void availability_data();
    void availability();
    void clickTakesThePixelUnderThePointer_data();
    void clickTakesThePixelUnderThePointer();
    void keysMoveAndTake_data();
    void keysMoveAndTake();
    void escapeCancels();
    void portalGetsTheWindow();
    void portalErrorFallsBackToOwnPick();

private:
    // Starts a pick over the window and waits until our own pick covers the screen.
    void startOwnPick(ScreenColourPicker &picker);
    QPoint global(int x, int y) const { return m_window->mapToGlobal(QPoint(x, y)); }

    TestPortal m_portal;
    std::unique_ptr<TwoColourWindow> m_window;
};

void TestX11Picker::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!TestPortal::isRunning(), "a portal runs on this bus: the test needs a private one");
}

void TestX11Picker::init()
{
    m_window = std::make_unique<TwoColourWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), outcomeTimeoutMs));
    // On the screen itself, not only in the window: the pick takes the screen's pixels.
    QTRY_COMPARE_WITH_TIMEOUT(screenColourAt(global(10, 10)), leftColour, outcomeTimeoutMs);
    // One point from each half, near opposite corners, so that both fills have reached the screen
    // before a test picks from it.
    QTRY_COMPARE_WITH_TIMEOUT(screenColourAt(global(290, 190)), rightColour, outcomeTimeoutMs);
}

void TestX11Picker::cleanup()
{
    // Also runs after rows that started no portal, so stop() has to succeed then too.
    QVERIFY2(m_portal.stop(), "the portal did not end");
    m_window.reset();
    // Carries out pending deleteLater() calls of all objects now, so that no widget of this row is
    // still among the top-level windows in the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestX11Picker::startOwnPick(ScreenColourPicker &picker)
{
    picker.start(m_window.get());
    // Polled, because the overlay may come only after a portal has answered with an error.
    QTRY_VERIFY_WITH_TIMEOUT(overlay() != nullptr, outcomeTimeoutMs);
    QVERIFY(QTest::qWaitForWindowExposed(overlay(), outcomeTimeoutMs));
    // The overlay has to cover the screen exactly, or some pixels could not be clicked.
    QCOMPARE(overlay()->geometry(), QGuiApplication::primaryScreen()->geometry());
}

void TestX11Picker::availability_data()
{
    QTest::addColumn<int>("portalVersion");
    QTest::addColumn<ScreenColourPicker::Method>("method");

    // -1 stands for no portal at all: the test starts one only for versions from 0 up.
    QTest::newRow("no portal") << -1 << ScreenColourPicker::Method::X11;
    QTest::newRow("portal without PickColor") << 1 << ScreenColourPicker::Method::X11;
    QTest::newRow("portal with PickColor") << 2 << ScreenColourPicker::Method::Portal;
}

void TestX11Picker::availability()
{
    QFETCH(int, portalVersion);
    QFETCH(ScreenColourPicker::Method, method);
    if (portalVersion >= 0) {
        QVERIFY2(m_portal.start(uint(portalVersion), QStringLiteral("success")),
                 qPrintable(m_portal.error()));
    }
    const ScreenColourPicker::Availability result = ScreenColourPicker::availability();
    QCOMPARE(result.method, method);
    QVERIFY(result.available());
    QCOMPARE(result.reason, QString());
}

void TestX11Picker::clickTakesThePixelUnderThePointer_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("left") << 40 << 100 << leftColour;
    // Columns 149 and 150 lie on either side of the colour edge, so a pick that is off by one
    // pixel sideways fails in one of these two rows.
    QTest::newRow("last pixel of the left") << TwoColourWindow::lastLeftColumn << 100 << leftColour;
    QTest::newRow("first pixel of the right")
        << TwoColourWindow::lastLeftColumn + 1 << 100 << rightColour;
    QTest::newRow("top left corner") << 0 << 0 << leftColour;
}

void TestX11Picker::clickTakesThePixelUnderThePointer()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, colour);

    ScreenColourPicker picker;
    // The spies are connected before the pick starts, so no signal can be missed.
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    QSignalSpy cancelled(&picker, &ScreenColourPicker::cancelled);
    startOwnPick(picker);
    const QPoint point = global(x, y);
    QVERIFY(movePointer(point));
    QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("1") }));
    // xdotool runs while this process is blocked, so the click is handled only once wait() runs
    // the event loop; the signal cannot come before the wait begins.
    QVERIFY(picked.wait(outcomeTimeoutMs));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(cancelled.count(), 0);
    // Compared as colour codes, since QColor's own comparison also tells apart colours that are
    // stored in different models.
    QCOMPARE(HtmlColour::fromColour(picked.at(0).at(0).value<QColor>()),
             HtmlColour::fromColour(colour));
    QCOMPARE(overlay(), nullptr);
}

void TestX11Picker::keysMoveAndTake_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QColor>("colour");

    const int last = TwoColourWindow::lastLeftColumn;
    // Each row starts right beside the edge, so one step of one pixel changes the colour: from
    // 149, Right leads to 150, which is the right colour. The rows also go through the three keys
    // that take the pixel: Return, space and KP_Enter.
    QTest::newRow("right over the edge")
        << last << QStringList { "Right", "Return" } << rightColour;
    QTest::newRow("left over the edge")
        << last + 1 << QStringList { "Left", "space" } << leftColour;
    QTest::newRow("right and back")
        << last << QStringList { "Right", "Left", "KP_Enter" } << leftColour;
    QTest::newRow("up and down stay")
        << last << QStringList { "Up", "Down", "Return" } << leftColour;
}

void TestX11Picker::keysMoveAndTake()
{
    QFETCH(int, x);
    QFETCH(QStringList, keys);
    QFETCH(QColor, colour);

    ScreenColourPicker picker;
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    startOwnPick(picker);
    const QPoint point = global(x, 100);
    QVERIFY(movePointer(point));
    // One call sends all keys in their order, for example "xdotool key Right Left KP_Enter".
    QVERIFY(xdotool(QStringList { QStringLiteral("key") } + keys));
    QVERIFY(picked.wait(outcomeTimeoutMs));
    QCOMPARE(HtmlColour::fromColour(picked.at(0).at(0).value<QColor>()),
             HtmlColour::fromColour(colour));
}

void TestX11Picker::escapeCancels()
{
    ScreenColourPicker picker;
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    QSignalSpy cancelled(&picker, &ScreenColourPicker::cancelled);
    startOwnPick(picker);
    QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }));
    QVERIFY(cancelled.wait(outcomeTimeoutMs));
    QCOMPARE(picked.count(), 0);
    // An empty error text is what tells the user's cancelling from a pick that failed.
    QCOMPARE(picker.errorString(), QString());
    QCOMPARE(overlay(), nullptr);
    QVERIFY(!picker.isActive());
}

void TestX11Picker::portalGetsTheWindow()
{
    QVERIFY2(m_portal.start(2, QStringLiteral("success")), qPrintable(m_portal.error()));
    ScreenColourPicker picker;
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    picker.start(m_window.get());
    QVERIFY(picked.wait(outcomeTimeoutMs));
    // Neither half of the window has this colour (the left one is #3366CC), so it can only have
    // come from the portal.
    QCOMPARE(HtmlColour::fromColour(picked.at(0).at(0).value<QColor>()), QStringLiteral("#3366FF"));
    const auto calls = m_portal.calls();
    QCOMPARE(calls.size(), 1);
    // The portal's form for a parent window on X11: "x11:" and the window's number in hexadecimal
    // without 0x, so 0x1400007 becomes "x11:1400007".
    QCOMPARE(calls.at(0).first, QStringLiteral("x11:%1").arg(m_window->winId(), 0, 16));
}

void TestX11Picker::portalErrorFallsBackToOwnPick()
{
    QVERIFY2(m_portal.start(2, QStringLiteral("error")), qPrintable(m_portal.error()));
    ScreenColourPicker picker;
    QSignalSpy picked(&picker, &ScreenColourPicker::picked);
    QSignalSpy cancelled(&picker, &ScreenColourPicker::cancelled);
    startOwnPick(picker);
    const QPoint point = global(280, 20);
    QVERIFY(movePointer(point));
    QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("1") }));
    QVERIFY(picked.wait(outcomeTimeoutMs));
    // The portal's error must not reach the caller as a cancelled pick while our own one takes
    // over.
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(HtmlColour::fromColour(picked.at(0).at(0).value<QColor>()),
             HtmlColour::fromColour(rightColour));
    // Exactly one call: the portal was asked first and not again after its error.
    QCOMPARE(m_portal.calls().size(), 1);
}

// Creates the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestX11Picker)
#include "tst_x11picker.moc"
