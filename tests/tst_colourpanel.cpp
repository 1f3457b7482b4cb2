#include "platform/colourlabel.h"
#include "platform/colourpanel.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {
// The window as it is on screen once the posted paints are done: only what asked for a repaint
// has been painted again.
QImage shown(QWidget &window)
{
    QCoreApplication::processEvents();
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int pixelsOf(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                ++count;
        }
    }
    return count;
}

// Pixels of text drawn in colour on white: with antialiasing a glyph's pixels are blends of the
// two, so this counts those at least half way to colour, whatever the font makes of the text.
int inkOf(const QImage &image, const QRect &area, const QColor &colour)
{
    const int channels[] = { colour.red(), colour.green(), colour.blue() };
    int deepest = 0;
    for (int i = 1; i < 3; ++i) {
        if (channels[i] < channels[deepest])
            deepest = i;
    }
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int shown[] = { pixel.red(), pixel.green(), pixel.blue() };
            const double share = (255.0 - shown[deepest]) / (255.0 - channels[deepest]);
            bool onTheBlend = share >= 0.5 && share <= 1.05;
            for (int i = 0; i < 3 && onTheBlend; ++i)
                onTheBlend = std::abs(shown[i] - (255.0 - share * (255.0 - channels[i]))) <= 24;
            if (onTheBlend)
                ++count;
        }
    }
    return count;
}
} // namespace

class tst_ColourPanel : public QObject
{
    Q_OBJECT

private slots:
    void buttonFaceFollowsThePalette_data();
    void buttonFaceFollowsThePalette();
    void captionIsPaintedInItsColour_data();
    void captionIsPaintedInItsColour();
};

void tst_ColourPanel::buttonFaceFollowsThePalette_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("shownBefore");
    QTest::addColumn<QColor>("shownAfter");

    const QColor before(0x12, 0x34, 0x56);
    const QColor after(0x65, 0x43, 0x21);
    const QColor own(0xAA, 0xBB, 0xCC);
    QTest::newRow("no colour: the palette's button colour") << QColor() << before << after;
    QTest::newRow("a colour of its own") << own << own << own;
}

// Without a colour of its own the panel shows the palette's button colour, also a new one; a colour
// of its own stays.
void tst_ColourPanel::buttonFaceFollowsThePalette()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, shownBefore);
    QFETCH(QColor, shownAfter);

    ColourPanel panel;
    panel.resize(40, 30);
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    panel.setPalette(colours);
    panel.setColour(QColor(0x01, 0x02, 0x03));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.setColour(colour);
    QCOMPARE(panel.colour(), colour);
    QCOMPARE(shown(panel).pixelColor(20, 15), shownBefore);

    colours.setColor(QPalette::Button, QColor(0x65, 0x43, 0x21));
    panel.setPalette(colours);
    QCOMPARE(shown(panel).pixelColor(20, 15), shownAfter);

    panel.unsetColour();
    QVERIFY(!panel.colour().isValid());
    QCOMPARE(shown(panel).pixelColor(20, 15), QColor(0x65, 0x43, 0x21));
}

void tst_ColourPanel::captionIsPaintedInItsColour_data()
{
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<QString>("caption");

    QTest::newRow("black until set") << QColor() << QStringLiteral("Hintergrund: #DDDDDD");
    QTest::newRow("its own colour")
        << QColor(0xC0, 0x10, 0x20) << QStringLiteral("Schrift: #C01020");
}

// The caption draws its text, in its text colour, inside its own rectangle on the panel, sized to
// the text; a new caption is repainted at once.
void tst_ColourPanel::captionIsPaintedInItsColour()
{
    QFETCH(QColor, textColour);
    QFETCH(QString, caption);

    ColourPanel panel;
    panel.resize(240, 60);
    panel.setColour(Qt::white);
    auto *label = new ColourLabel(&panel);
    label->move(20, 20);
    if (textColour.isValid())
        label->setTextColour(textColour);
    label->setCaption(caption);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QColor expected = textColour.isValid() ? textColour : QColor(Qt::black);

    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > 20);
    const QImage image = shown(panel);
    QVERIFY(inkOf(image, label->geometry(), expected) > 10);
    const QRect outside = panel.rect();
    QCOMPARE(inkOf(image, outside, expected), inkOf(image, label->geometry(), expected));
    QCOMPARE(pixelsOf(image, QRect(0, 0, 240, 20), Qt::white), 240 * 20);
    // The label draws the text itself, not the panel behind it.
    const QImage alone = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(inkOf(alone, alone.rect(), expected) > 10);

    // A shorter caption leaves nothing of the longer one.
    label->setCaption(QStringLiteral("#"));
    const QImage shorter = shown(panel);
    QCOMPARE(inkOf(shorter, outside, expected), inkOf(shorter, label->geometry(), expected));
}

QTEST_MAIN(tst_ColourPanel)
#include "tst_colourpanel.moc"
