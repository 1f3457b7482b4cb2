/*
 * Checks a PaintBox pixel by pixel: which pixels a line covers, when paint() is raised, and when
 * drawn content reaches the widget and the screen. The tests draw through a PaintBox::Drawing,
 * whose canvas takes a pen colour, a start point and then lines, and let the Drawing end before
 * they read the image, a grab or the window. A line leaves out its end point, so the drawing
 * helpers aim one pixel past the last column. The tests build their own boxes and share no state.
 */
#include "platform/paintbox.h"

#include <QApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {
// Draws the red gradient of a strip, one row per value, the way the main window does.
void drawRedGradient(PaintBox *box)
{
    // One Drawing spans all the rows, so outside paint() the box repaints once when it goes out of
    // scope, not once per line.
    PaintBox::Drawing drawing(box);
    const QRect r = box->clientRect();
    for (int i = 0; i < 256; ++i) {
        drawing.canvas().setPenColor(RGB(i, 0, 0));
        drawing.canvas().moveTo(r.left(), r.top() + i);
        // QRect::right() is left + width - 1 and lineTo stops before its end point. In a box 12
        // wide right() is 11, so the line must aim at 12 to colour column 11.
        drawing.canvas().lineTo(r.right() + 1, r.top() + i);
    }
}

void fill(PaintBox *box, ColourValue colour)
{
    PaintBox::Drawing drawing(box);
    drawing.canvas().setPenColor(colour);
    for (int y = 0; y < box->height(); ++y) {
        drawing.canvas().moveTo(0, y);
        drawing.canvas().lineTo(box->width(), y);
    }
}

// The match is exact and includes alpha: qRgb() colours are opaque, so a pixel with another alpha
// would not be found.
QSet<QPoint> pixelsOf(const QImage &image, QRgb colour)
{
    QSet<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                pixels.insert(QPoint(x, y));
        }
    }
    return pixels;
}

// Counts paint events reaching a widget, whether or not the box raises paint() for them. Comparing
// the two counts tells a plain repaint from a request to the owner to redraw.
class PaintEventCounter : public QObject
{
public:
    explicit PaintEventCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on; true would swallow it and the widget would not be painted.
        return false;
    }
};

// What the box shows on screen, read from the window's backing store.
QImage onScreen(PaintBox *box)
{
    // The window handle exists only after the native window is created, so callers show the window
    // and wait for its exposure first.
    QWindow *window = box->window()->windowHandle();
    const QPoint topLeft = box->mapTo(box->window(), QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), topLeft.x(), topLeft.y(), box->width(), box->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name then runs once per row.
class tst_PaintBox : public QObject
{
    Q_OBJECT

private slots:
    void gradientRows_data();
    void gradientRows();
    void drawingOnAHiddenBoxUsesItsSize();
    void lineCoverage_data();
    void lineCoverage();
    void slantedLinesStopBeforeTheEndPoint_data();
    void slantedLinesStopBeforeTheEndPoint();
    void lineToContinuesFromItsEndPoint();
    void systemColourPen();
    void repaintRaisesPaint();
    void drawingInsidePaintDoesNotRepaintAgain();
    void drawingOutsidePaintIsShownAtOnce();
    void resizeReallocatesTheImage();
};

void tst_PaintBox::gradientRows_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("top") << 0;
    QTest::newRow("middle") << 128;
    QTest::newRow("bottom") << 255;
}

// Row i of a strip shows RGB(i, 0, 0) over its full width, in the image and on the widget.
void tst_PaintBox::gradientRows()
{
    QFETCH(int, row);

    PaintBox box;
    box.resize(12, 256);
    // A grab raises paint() too, so this handler supplies the gradient for the rendered picture,
    // while the direct call below draws from outside paint().
    connect(&box, &PaintBox::paint, &box, [&box] { drawRedGradient(&box); });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    drawRedGradient(&box);

    const QRgb expected = qRgb(row, 0, 0);
    const QImage rendered = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(rendered.size(), QSize(12, 256));
    for (int x : { 0, 5, 11 }) {
        QCOMPARE(box.image().pixel(x, row), expected);
        QCOMPARE(rendered.pixel(x, row), expected);
    }
}

// A box sized while hidden gets its resize event only when shown; drawing must already cover the
// new size.
void tst_PaintBox::drawingOnAHiddenBoxUsesItsSize()
{
    PaintBox box;
    box.resize(12, 256);
    drawRedGradient(&box);

    QCOMPARE(box.image().size(), QSize(12, 256));
    QCOMPARE(box.image().pixel(11, 255), qRgb(255, 0, 0));
}

void tst_PaintBox::lineCoverage_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("covered");

    // Both helpers take inclusive bounds, so a line from 0 to 5 is expected as row(3, 0, 4).
    const auto row = [](int y, int first, int last) {
        QList<QPoint> points;
        for (int x = first; x <= last; ++x)
            points.append(QPoint(x, y));
        return points;
    };
    const auto column = [](int x, int first, int last) {
        QList<QPoint> points;
        for (int y = first; y <= last; ++y)
            points.append(QPoint(x, y));
        return points;
    };

    QTest::newRow("to the right edge") << QPoint(0, 3) << QPoint(12, 3) << row(3, 0, 11);
    QTest::newRow("0 to 5") << QPoint(0, 3) << QPoint(5, 3) << row(3, 0, 4);
    // The start is covered and the end left out in either direction: 5 to 0 gives columns 5 down
    // to 1, not 4 down to 0.
    QTest::newRow("leftwards") << QPoint(5, 3) << QPoint(0, 3) << row(3, 1, 5);
    QTest::newRow("downwards") << QPoint(2, 0) << QPoint(2, 4) << column(2, 0, 3);
    QTest::newRow("upwards") << QPoint(2, 4) << QPoint(2, 0) << column(2, 1, 4);
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3)
                              << QList<QPoint>({ { 0, 0 }, { 1, 1 }, { 2, 2 } });
    QTest::newRow("zero length") << QPoint(4, 4) << QPoint(4, 4) << QList<QPoint>();
    QTest::newRow("clipped at both sides") << QPoint(-5, 7) << QPoint(20, 7) << row(7, 0, 11);
    // The ends are 4,000,000,000 apart, more than a 32-bit int holds, so clipping cannot rest on a
    // plain int difference.
    QTest::newRow("far outside") << QPoint(-2000000000, 7) << QPoint(2000000000, 7)
                                 << row(7, 0, 11);
    QTest::newRow("above the box") << QPoint(0, -1) << QPoint(12, -1) << QList<QPoint>();
    QTest::newRow("below the box") << QPoint(0, 16) << QPoint(12, 16) << QList<QPoint>();
    QTest::newRow("right of the box") << QPoint(12, 0) << QPoint(12, 16) << QList<QPoint>();
    QTest::newRow("clipped column") << QPoint(3, -10) << QPoint(3, 100) << column(3, 0, 15);
    // (-2, -2) and (-1, -1) lie outside and (2, 2) is the end point, which leaves two pixels.
    QTest::newRow("slanted, partly outside")
        << QPoint(-2, -2) << QPoint(2, 2) << QList<QPoint>({ { 0, 0 }, { 1, 1 } });
}

void tst_PaintBox::lineCoverage()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, covered);

    PaintBox box;
    box.resize(12, 16);
    fill(&box, RGB(255, 255, 255));
    {
        PaintBox::Drawing drawing(&box);
        drawing.canvas().setPenColor(RGB(0, 0, 0));
        drawing.canvas().moveTo(from.x(), from.y());
        drawing.canvas().lineTo(to.x(), to.y());
    }

    // Comparing whole sets catches stray pixels as well as missing ones.
    const QSet<QPoint> expected(covered.cbegin(), covered.cend());
    QCOMPARE(pixelsOf(box.image(), qRgb(0, 0, 0)), expected);
}

void tst_PaintBox::slantedLinesStopBeforeTheEndPoint_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // The longer axis sets the pixel count: 11 for the shallow line, 15 for the steep one, then 9
    // and 13 for the two leftward ones.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(11, 4);
    QTest::newRow("steep") << QPoint(1, 0) << QPoint(4, 15);
    QTest::newRow("up and left") << QPoint(11, 15) << QPoint(2, 9);
    QTest::newRow("down and left") << QPoint(10, 1) << QPoint(0, 14);
}

// One pixel per step along the longer axis, from the start point, never the end point, with no
// gaps.
void tst_PaintBox::slantedLinesStopBeforeTheEndPoint()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    PaintBox box;
    box.resize(12, 16);
    fill(&box, RGB(255, 255, 255));
    {
        PaintBox::Drawing drawing(&box);
        drawing.canvas().setPenColor(RGB(0, 0, 0));
        drawing.canvas().moveTo(from.x(), from.y());
        drawing.canvas().lineTo(to.x(), to.y());
    }

    const QSet<QPoint> pixels = pixelsOf(box.image(), qRgb(0, 0, 0));
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(pixels.size(), steps);
    QVERIFY(pixels.contains(from));
    QVERIFY(!pixels.contains(to));
    // Each pixel but the start must have another one among its eight neighbours, diagonals
    // included.
    for (const QPoint &p : pixels) {
        if (p == from)
            continue;
        bool connected = false;
        for (const QPoint &q : pixels)
            connected |= q != p && std::abs(q.x() - p.x()) <= 1 && std::abs(q.y() - p.y()) <= 1;
        QVERIFY2(connected, "the line has a gap");
    }
}

void tst_PaintBox::lineToContinuesFromItsEndPoint()
{
    PaintBox box;
    box.resize(12, 16);
    fill(&box, RGB(255, 255, 255));
    {
        PaintBox::Drawing drawing(&box);
        drawing.canvas().setPenColor(RGB(0, 0, 0));
        drawing.canvas().moveTo(0, 2);
        drawing.canvas().lineTo(3, 2);
        drawing.canvas().lineTo(3, 5);
    }

    // The first line stops before (3, 2) but leaves the position there, so the corner is coloured
    // by the second line, which in turn leaves out (3, 5).
    const QSet<QPoint> expected { { 0, 2 }, { 1, 2 }, { 2, 2 }, { 3, 2 }, { 3, 3 }, { 3, 4 } };
    QCOMPARE(pixelsOf(box.image(), qRgb(0, 0, 0)), expected);
}

void tst_PaintBox::systemColourPen()
{
    PaintBox box;
    box.resize(12, 16);
    {
        PaintBox::Drawing drawing(&box);
        drawing.canvas().setPenColor(clBtnFace);
        drawing.canvas().moveTo(0, 0);
        drawing.canvas().lineTo(12, 0);
    }
    QCOMPARE(box.image().pixel(6, 0), QApplication::palette().color(QPalette::Button).rgb());
}

void tst_PaintBox::repaintRaisesPaint()
{
    PaintBox box;
    box.resize(12, 256);
    int paints = 0;
    connect(&box, &PaintBox::paint, &box, [&paints] { ++paints; });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY(paints > 0);

    // update() only schedules a paint, so the count is polled while events run. grab() renders
    // before it returns, so exactly one more is required there.
    const int before = paints;
    box.update();
    QTRY_VERIFY(paints > before);

    const int beforeGrab = paints;
    box.grab();
    QCOMPARE(paints, beforeGrab + 1);
}

// The owner draws through a Drawing inside paint(); that must not start a nested repaint.
void tst_PaintBox::drawingInsidePaintDoesNotRepaintAgain()
{
    PaintBox box;
    box.resize(12, 256);
    connect(&box, &PaintBox::paint, &box, [&box] { drawRedGradient(&box); });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Set after the exposure, so window start-up messages do not count. The pattern matches any
    // non-empty message, so a Qt warning about a recursive repaint also fails the test.
    QTest::failOnWarning(QRegularExpression("."));

    PaintEventCounter counter(&box);
    box.grab();
    QCOMPARE(counter.count, 1);
}

// Drawing outside paint() is on screen when the Drawing ends, painted synchronously, and shows
// what was drawn without the owner being asked to redraw over it.
void tst_PaintBox::drawingOutsidePaintIsShownAtOnce()
{
    QWidget window;
    window.resize(40, 300);
    PaintBox box(&window);
    box.setGeometry(10, 20, 12, 256);
    int paints = 0;
    // The handler paints the whole box blue, so a red row can stay on screen only if the box
    // repaints without raising paint().
    connect(&box, &PaintBox::paint, &box, [&box, &paints] {
        ++paints;
        fill(&box, RGB(0, 0, 255));
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(onScreen(&box).pixel(5, 10), qRgb(0, 0, 255));

    PaintEventCounter counter(&box);
    const int paintsBefore = paints;
    {
        PaintBox::Drawing drawing(&box);
        drawing.canvas().setPenColor(RGB(255, 0, 0));
        drawing.canvas().moveTo(0, 10);
        drawing.canvas().lineTo(12, 10);
        // Nothing is painted while the Drawing is alive; the one paint event comes at the closing
        // brace, with no event loop run in between.
        QCOMPARE(counter.count, 0);
    }
    QCOMPARE(counter.count, 1);
    QCOMPARE(paints, paintsBefore);

    const QImage screen = onScreen(&box);
    QCOMPARE(screen.pixel(0, 10), qRgb(255, 0, 0));
    QCOMPARE(screen.pixel(11, 10), qRgb(255, 0, 0));
    // Row 9 is still blue: the red line was added to the earlier contents, not drawn on an emptied
    // image.
    QCOMPARE(screen.pixel(5, 9), qRgb(0, 0, 255));
}

void tst_PaintBox::resizeReallocatesTheImage()
{
    PaintBox box;
    box.resize(12, 256);
    int paints = 0;
    connect(&box, &PaintBox::paint, &box, [&box, &paints] {
        ++paints;
        drawRedGradient(&box);
    });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const int before = paints;
    box.resize(20, 300);
    QTRY_VERIFY(paints > before);
    QCOMPARE(box.image().size(), QSize(20, 300));
    // Column 19 exists only in the new size, so this pixel shows that the handler drew on the
    // larger image.
    QCOMPARE(box.image().pixel(19, 255), qRgb(255, 0, 0));
}

// QTEST_MAIN creates the QApplication that widgets and the palette need.
QTEST_MAIN(tst_PaintBox)
#include "tst_paintbox.moc"
