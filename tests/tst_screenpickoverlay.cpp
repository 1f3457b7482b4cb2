// Our own pick over an image of the screen, offscreen: which pixel a click or the keys take,
// also on a scaled screen, and what the magnifier shows.
#include "platform/screenpickoverlay.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Every pixel of a different colour: red and blue from the column, green from the row.
constexpr int imageWidth = 300;
constexpr int imageHeight = 240;

// Gives the colour painted at a pixel, so that a picked colour names the pixel it came from. Red
// holds the column modulo 256 and blue its overflow: column 299 gives red 43 and blue 1, column 43
// gives red 43 and blue 0. Green takes the row as it is, so rows must stay below 256.
QColor colourOf(const QPoint &pixel)
{
    return QColor(pixel.x() % 256, pixel.y(), pixel.x() / 256);
}

QImage screenImage()
{
    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    for (int y = 0; y < imageHeight; ++y) {
        for (int x = 0; x < imageWidth; ++x)
            image.setPixelColor(x, y, colourOf(QPoint(x, y)));
    }
    return image;
}

// The overlay over a screen of the image's size divided by scale (a screen scaled by it).
std::unique_ptr<ScreenPickOverlay> shownOverlay(int scale)
{
    auto overlay = std::make_unique<ScreenPickOverlay>(screenImage());
    // Scale 2 gives a widget of 150 x 120 and scale 3 one of 100 x 80 for the same 300 x 240
    // image. Both sides must divide evenly by the scale, or the ratio the rows count on is no
    // longer exact.
    overlay->resize(imageWidth / scale, imageHeight / scale);
    overlay->show();
    // A window that is not exposed in time gives a null pointer, which the tests check before they
    // use the overlay.
    if (!QTest::qWaitForWindowExposed(overlay.get()))
        return nullptr;
    return overlay;
}

// A mouse event at a position; QTest's own take the position 0,0 for the widget's middle.
void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, const QPoint &position)
{
    // Qt reports the buttons held after the event: a press includes its own button, a release no
    // longer does, and a move here has none.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button,
                      buttons, Qt::NoModifier);
    // sendEvent() delivers at once and takes no ownership, so the event can live on the stack and
    // its effect can be checked on return.
    QCoreApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, Qt::MouseButton button, const QPoint &position)
{
    sendMouse(widget, QEvent::MouseButtonPress, button, position);
    sendMouse(widget, QEvent::MouseButtonRelease, button, position);
}

int countOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    // rgb() gives alpha 255, so a pixel counts only if it is opaque and matches exactly.
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == wanted ? 1 : 0;
    }
    return count;
}
} // namespace

// Each test builds a fresh overlay, drives it with mouse, key or close events and then checks its
// signals, current pixel or grabbed image. The slots ending in _data fill the rows for the slot of
// the same name.
class TestScreenPickOverlay : public QObject
{
    Q_OBJECT

private slots:
    void clickTakesThePixelUnderThePointer_data();
    void clickTakesThePixelUnderThePointer();
    void keys_data();
    void keys();
    void cancelling_data();
    void cancelling();
    void magnifierShowsTheNeighbourhood_data();
    void magnifierShowsTheNeighbourhood();
};

void TestScreenPickOverlay::clickTakesThePixelUnderThePointer_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("top left") << 1 << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("bottom right") << 1 << QPoint(299, 239) << QPoint(299, 239);
    QTest::newRow("inside") << 1 << QPoint(137, 61) << QPoint(137, 61);
    // Widget positions are multiplied by the scale: 68,30 becomes pixel 136,60.
    QTest::newRow("scaled by 2") << 2 << QPoint(68, 30) << QPoint(136, 60);
    // The widget's last position is 149,119, so the pointer alone ends at 298,238 and cannot reach
    // column 299 or row 239.
    QTest::newRow("scaled by 2, bottom right") << 2 << QPoint(149, 119) << QPoint(298, 238);
    QTest::newRow("scaled by 3") << 3 << QPoint(45, 20) << QPoint(135, 60);
}

void TestScreenPickOverlay::clickTakesThePixelUnderThePointer()
{
    QFETCH(int, scale);
    QFETCH(QPoint, position);
    QFETCH(QPoint, pixel);
    const auto overlay = shownOverlay(scale);
    QVERIFY(overlay);
    QSignalSpy picked(overlay.get(), &ScreenPickOverlay::picked);
    QSignalSpy cancelled(overlay.get(), &ScreenPickOverlay::cancelled);

    // The move alone must already set the current pixel; the click then has to take the same one.
    sendMouse(overlay.get(), QEvent::MouseMove, Qt::NoButton, position);
    QCOMPARE(overlay->currentPixel(), pixel);
    click(overlay.get(), Qt::LeftButton, position);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).value<QColor>(), colourOf(pixel));
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(overlay->isHidden());
    // Taken once only.
    QTest::keyClick(overlay.get(), Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
}

void TestScreenPickOverlay::keys_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("pixel");

    // Start and result are pixels of the image, not widget positions, so the same middle serves
    // for scale 1 and 2.
    const QPoint middle(150, 120);
    QTest::newRow("right, Enter") << 1 << middle << QList<int> { Qt::Key_Right, Qt::Key_Enter }
                                  << QPoint(151, 120);
    QTest::newRow("left, Return") << 1 << middle << QList<int> { Qt::Key_Left, Qt::Key_Return }
                                  << QPoint(149, 120);
    QTest::newRow("up up, space") << 1 << middle
                                  << QList<int> { Qt::Key_Up, Qt::Key_Up, Qt::Key_Space }
                                  << QPoint(150, 118);
    QTest::newRow("down, right, Return")
        << 1 << middle << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Return }
        << QPoint(151, 121);
    QTest::newRow("not past the left edge")
        << 1 << QPoint(0, 5) << QList<int> { Qt::Key_Left, Qt::Key_Return } << QPoint(0, 5);
    QTest::newRow("not past the bottom right corner")
        << 1 << QPoint(299, 239) << QList<int> { Qt::Key_Right, Qt::Key_Down, Qt::Key_Return }
        << QPoint(299, 239);
    // The Return at the end completes the one pick the test expects. It takes the start pixel,
    // which shows that A and Tab moved nothing.
    QTest::newRow("other keys do nothing")
        << 1 << middle << QList<int> { Qt::Key_A, Qt::Key_Tab, Qt::Key_Return } << middle;
    // One key is one pixel of the screen image, also where the pointer cannot reach it alone.
    QTest::newRow("scaled by 2: one pixel right")
        << 2 << middle << QList<int> { Qt::Key_Right, Qt::Key_Return } << QPoint(151, 120);
    QTest::newRow("scaled by 2: three pixels down")
        << 2 << middle << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space }
        << QPoint(150, 123);
}

void TestScreenPickOverlay::keys()
{
    QFETCH(int, scale);
    QFETCH(QPoint, start);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, pixel);
    const auto overlay = shownOverlay(scale);
    QVERIFY(overlay);
    QSignalSpy picked(overlay.get(), &ScreenPickOverlay::picked);
    overlay->setCurrentPixel(start);

    for (const int key : keys) {
        QTest::keyClick(overlay.get(), Qt::Key(key));
        // The motion the moved pointer causes comes in between, as it would on a screen.
        QCoreApplication::processEvents();
    }
    QCOMPARE(picked.count(), 1);
    QCOMPARE(overlay->currentPixel(), pixel);
    QCOMPARE(picked.at(0).at(0).value<QColor>(), colourOf(pixel));
}

void TestScreenPickOverlay::cancelling_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Escape") << "Escape";
    QTest::newRow("right button") << "right button";
    // This value is not compared by name: the last branch of the test closes the window for it.
    QTest::newRow("window closed") << "close";
}

void TestScreenPickOverlay::cancelling()
{
    QFETCH(QString, how);
    const auto overlay = shownOverlay(1);
    QVERIFY(overlay);
    QSignalSpy picked(overlay.get(), &ScreenPickOverlay::picked);
    QSignalSpy cancelled(overlay.get(), &ScreenPickOverlay::cancelled);

    if (how == QLatin1String("Escape"))
        QTest::keyClick(overlay.get(), Qt::Key_Escape);
    else if (how == QLatin1String("right button"))
        click(overlay.get(), Qt::RightButton, QPoint(20, 20));
    else
        overlay->close();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(overlay->isHidden());
    // Nothing more once it has ended.
    overlay->close();
    QTest::keyClick(overlay.get(), Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(picked.count(), 0);
}

void TestScreenPickOverlay::magnifierShowsTheNeighbourhood_data()
{
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("middle") << QPoint(150, 120);
    QTest::newRow("near the top left") << QPoint(40, 60);
    // The magnifier goes to the other side of the pointer there.
    QTest::newRow("near the bottom right") << QPoint(290, 230);
}

void TestScreenPickOverlay::magnifierShowsTheNeighbourhood()
{
    QFETCH(QPoint, pixel);
    const auto overlay = shownOverlay(1);
    QVERIFY(overlay);
    sendMouse(overlay.get(), QEvent::MouseMove, Qt::NoButton, pixel);
    QCOMPARE(overlay->currentPixel(), pixel);
    const QImage shown = overlay->grab().toImage();

    // The reach of the lens on each side of the pixel; 15 pixels, for example, would give 7 and
    // run from -7 to 7. The row near the bottom right has 9 pixels left to the right and below,
    // which half must not exceed.
    const int half = ScreenPickOverlay::magnifiedPixels / 2;
    const int square = ScreenPickOverlay::magnification * ScreenPickOverlay::magnification;
    // Each pixel of the lens is a square: the corners of the neighbourhood ...
    for (const QPoint &corner :
         { QPoint(-half, -half), QPoint(half, -half), QPoint(-half, half), QPoint(half, half) }) {
        // At scale 1 the background can show the same pixel once more outside the lens, so the
        // count may exceed the square. A pixel beyond the lens can come from that background only,
        // hence at most one further down.
        QVERIFY2(countOf(shown, colourOf(pixel + corner)) >= square,
                 qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
    }
    // ... and nothing beyond it; the pixel itself is framed inside its square.
    QVERIFY(countOf(shown, colourOf(pixel + QPoint(half + 1, 0))) <= 1);
    // Allows for a frame one pixel wide on each side: a square of 8 x 8 would keep 6 x 6 = 36
    // pixels of the colour.
    const int inner
        = (ScreenPickOverlay::magnification - 2) * (ScreenPickOverlay::magnification - 2);
    QVERIFY(countOf(shown, colourOf(pixel)) >= inner);
}

QTEST_MAIN(TestScreenPickOverlay)
#include "tst_screenpickoverlay.moc"
