// The main window repaints only what a change touches (opaque labels and bars, a bar that repaints
// around its handle, strips that repaint when their colours change). What is on screen afterwards
// must be exactly what a full repaint of the window draws. The comparison is of two paintings by
// the same program in the same run, so it holds with any installed fonts.
#include "forms/mainwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/schemepages.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QApplication>
#include <QRadioButton>
#include <QScreen>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using Steps = std::function<void(MainWindow &)>;
// Makes the function type known to Qt's meta type system, so that a data column can hold a whole
// sequence of actions and QFETCH can hand it back to the test.
Q_DECLARE_METATYPE(Steps)

namespace {
// findChild gives null for a name that no slider has, and the steps use the result without a
// check, so a renamed slider ends the run with a crash.
TrackBar *bar(MainWindow &form, const char *name)
{
    return form.findChild<TrackBar *>(QLatin1String(name));
}

// The first pixel where two pictures differ, or a null point.
QPoint firstDifference(const QImage &a, const QImage &b)
{
    // Both pictures are read within the size of the first one, so the caller has to compare the
    // sizes before.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
        }
    }
    // A null point is (0, 0), which is also the answer for a difference in the very first pixel.
    // The caller therefore compares that pixel itself.
    return {};
}
} // namespace

class tst_IncrementalPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screenMatchesFullRepaint_data();
    void screenMatchesFullRepaint();
};

void tst_IncrementalPaint::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void tst_IncrementalPaint::screenMatchesFullRepaint_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::newRow("red slider dragged down and up") << Steps([](MainWindow &form) {
        for (int p = 220; p >= 0; --p)
            bar(form, "redSlider")->setValue(p);
        // Steps of three, 0 to 129: each move leaves a gap between the old and the new handle
        // position that is larger than in the loop above.
        for (int p = 0; p <= 130; p += 3)
            bar(form, "redSlider")->setValue(p);
    });
    QTest::newRow("arrow keys on the green slider") << Steps([](MainWindow &form) {
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(bar(form, "greenSlider"), Qt::Key_Up);
        QTest::keyClick(bar(form, "greenSlider"), Qt::Key_End);
    });
    QTest::newRow("top text, then the sliders moved") << Steps([](MainWindow &form) {
        form.findChild<QRadioButton *>(QStringLiteral("topTextRadio"))->click();
        moveSliders(&form, 200, 30, 60);
        moveSliders(&form, 0, 255, 7);
    });
    QTest::newRow("middle background, blue slider") << Steps([](MainWindow &form) {
        form.findChild<QRadioButton *>(QStringLiteral("middleBackgroundRadio"))->click();
        for (int p = 0; p <= 255; p += 5)
            bar(form, "blueSlider")->setValue(p);
    });
    QTest::newRow("middle text, codes of changing width") << Steps([](MainWindow &form) {
        form.findChild<QRadioButton *>(QStringLiteral("middleTextRadio"))->click();
        // 17 is 0x11, so green runs through the doubled digits 00, 11, 22 up to FF and the
        // caption's width changes with their shapes.
        for (int p = 0; p <= 255; p += 17)
            bar(form, "greenSlider")->setValue(p);
        moveSliders(&form, 0xDF, 0xDF, 0xDF);
        moveSliders(&form, 0x11, 0x11, 0x11);
    });
    QTest::newRow("bold caption, shorter code") << Steps([](MainWindow &form) {
        // The click makes the caption bold; the codes that follow are then #11DDDD and #6FDDDD.
        QTest::mouseClick(form.findChild<ColourLabel *>(QStringLiteral("topBackgroundCaption")),
                          Qt::LeftButton);
        bar(form, "redSlider")->setValue(17);
        bar(form, "redSlider")->setValue(111);
    });
    QTest::newRow("scheme loaded") << Steps([](MainWindow &form) {
        ColourScheme::Colours colours;
        // The channels stay in range: the last colour, i = 5, is (200, 105, 90).
        for (size_t i = 0; i < 6; ++i)
            colours[i] = QColor::fromRgb(int(i) * 40, 255 - int(i) * 30, 90);
        form.scheme()->setColours(colours);
        form.showLoadedScheme();
    });
}

void tst_IncrementalPaint::screenMatchesFullRepaint()
{
    QFETCH(Steps, steps);
    ColourScheme scheme;
    SchemePages pages(&scheme);
    ColourVisionSimulation simulation;
    QUndoStack undoStack;
    // Declared after the objects it points to, the window is destroyed before them.
    auto form = std::make_unique<MainWindow>(&pages, &simulation, &undoStack);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The first full painting has to be over before the steps, or it would hide what they fail to
    // repaint.
    QCoreApplication::processEvents();

    steps(*form);
    QCoreApplication::processEvents();

    // grabWindow reads the pixels on the screen, while grab below has the widgets draw themselves
    // anew. Both become RGB32 so that the pixel values compare without any difference in alpha.
    const QImage onScreen
        = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage repainted = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.size(), repainted.size());
    const QPoint at = firstDifference(onScreen, repainted);
    // The second half covers the pixel at (0, 0), for which firstDifference cannot tell a
    // difference from none.
    QVERIFY2(at.isNull() && onScreen.pixel(0, 0) == repainted.pixel(0, 0),
             qPrintable(QStringLiteral("first difference at %1,%2").arg(at.x()).arg(at.y())));
}

QTEST_MAIN(tst_IncrementalPaint)
#include "tst_incrementalpaint.moc"
