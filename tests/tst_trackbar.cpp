/*
 * Sends synthetic key, mouse and wheel events to a TrackBar and checks which notifications come
 * out, in what order and with which value. Each test builds its own bar, sets a start value where
 * it needs one and only then attaches a ChangeLog, so the log holds nothing from the setup. The
 * log keeps scrolled() and valueChanged() in two lists, because the first also comes where the
 * value stays and the second does not. The mouse tests show the bar first and take their positions
 * from the handle rectangle that the style reports.
 */
#include "platform/trackbar.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {
// Records the value at every scroll notification (positions) and at every valueChanged()
// (changes), as a handler connected to it would see it; -1 where the signal's argument was not the
// bar's value at that moment.
class ChangeLog : public QObject
{
public:
    // The lambdas read the bar through the captured pointer. The log is the context object of both
    // connections, so they end with it; in each test it is declared after the bar and therefore
    // destroyed before it. Plain lambdas as receivers are also why the class needs no Q_OBJECT.
    explicit ChangeLog(TrackBar *bar)
    {
        connect(bar, &TrackBar::scrolled, this,
                [this, bar](int value) { positions.append(value == bar->value() ? value : -1); });
        connect(bar, &QSlider::valueChanged, this,
                [this, bar](int value) { changes.append(value == bar->value() ? value : -1); });
    }
    QList<int> positions;
    QList<int> changes;
};

// A subclass is needed because initStyleOption() is protected in QSlider.
class TestTrackBar : public TrackBar
{
public:
    // Asks the style where the handle is at the current value and size, in the bar's own
    // coordinates. The result is a snapshot: after setValue() or a resize it has to be fetched
    // again.
    QRect handleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

// Delivers one event directly, so the handlers have run when the call returns and the log can be
// checked on the next line. button is the one that caused the event, buttons are those held
// afterwards: a left press is Left/Left, a move NoButton/Left, a release Left/NoButton.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Used instead of QTest::keyPress(), which has no parameter for the auto-repeat flag.
void sendKey(QWidget *widget, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}
} // namespace

class tst_TrackBar : public QObject
{
    Q_OBJECT

private slots:
    void keyStepRaisesTwice_data();
    void keyStepRaisesTwice();
    void heldKeyEndsOnce();
    void otherKeysRaiseNothing();
    void assignment_data();
    void assignment();
    void dragRaisesOnEveryMoveAndOnRelease();
    void releaseWithoutMovingRaisesAgain();
    void clickOnTheTrack_data();
    void clickOnTheTrack();
    void holdOnTheTrackRepeats();
    void middleClickIsOneNotification();
    void wheelStep_data();
    void wheelStep();

private:
    // The size must be settled before handleRect() is asked. The height leaves room for the
    // offsets used below: a drag that starts in the upper half, at most at 134, and goes 100
    // pixels down still ends inside 269.
    void showBar(TestTrackBar &bar)
    {
        bar.resize(20, 269);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
    }
};

void tst_TrackBar::keyStepRaisesTwice_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    QTest::newRow("Down increases") << int(Qt::Key_Down) << 100 << 101;
    QTest::newRow("Up decreases") << int(Qt::Key_Up) << 100 << 99;
    QTest::newRow("Right increases") << int(Qt::Key_Right) << 100 << 101;
    QTest::newRow("Left decreases") << int(Qt::Key_Left) << 100 << 99;
    // The page keys move by one like the arrows; the clicks on the track below count on the same
    // page step.
    QTest::newRow("PageDown one step") << int(Qt::Key_PageDown) << 100 << 101;
    QTest::newRow("PageUp one step") << int(Qt::Key_PageUp) << 100 << 99;
    QTest::newRow("Home") << int(Qt::Key_Home) << 100 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 100 << 255;
    // Start and expected value are equal in these rows: the step is stopped by the end of the
    // range, so two notifications are due but no change.
    QTest::newRow("Up at the top") << int(Qt::Key_Up) << 0 << 0;
    QTest::newRow("Down at the bottom") << int(Qt::Key_Down) << 255 << 255;
    QTest::newRow("Home at the top") << int(Qt::Key_Home) << 0 << 0;
}

// One step raises a notification for the step and again for the end of the movement, with the
// same position, also where the position cannot move; valueChanged() comes only for a new value.
void tst_TrackBar::keyStepRaisesTwice()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, expected);

    TrackBar bar;
    bar.setValue(start);
    ChangeLog log(&bar);

    // Press and release are sent apart, so that the notification of the step can be told from the
    // one that ends the movement.
    QTest::keyPress(&bar, Qt::Key(key));
    QCOMPARE(log.positions, QList<int>({ expected }));
    QTest::keyRelease(&bar, Qt::Key(key));
    QCOMPARE(log.positions, QList<int>({ expected, expected }));
    QCOMPARE(log.changes, expected == start ? QList<int>() : QList<int>({ expected }));
}

// A held key: every auto-repeated press is a step, only the final release ends the movement.
void tst_TrackBar::heldKeyEndsOnce()
{
    TrackBar bar;
    bar.setValue(100);
    ChangeLog log(&bar);

    // The three presses give 101, 102 and 103. The two releases marked as auto-repeat add nothing,
    // and the last one, without the mark, repeats 103. Without telling these releases apart, the
    // log would hold six entries instead of four.
    sendKey(&bar, QEvent::KeyPress, Qt::Key_Down, false);
    sendKey(&bar, QEvent::KeyRelease, Qt::Key_Down, true);
    sendKey(&bar, QEvent::KeyPress, Qt::Key_Down, true);
    sendKey(&bar, QEvent::KeyRelease, Qt::Key_Down, true);
    sendKey(&bar, QEvent::KeyPress, Qt::Key_Down, true);
    sendKey(&bar, QEvent::KeyRelease, Qt::Key_Down, false);

    QCOMPARE(log.positions, QList<int>({ 101, 102, 103, 103 }));
    QCOMPARE(log.changes, QList<int>({ 101, 102, 103 }));
}

// keyClick() sends press and release, so this also covers the release: it may raise the closing
// notification only for a key that moves the thumb.
void tst_TrackBar::otherKeysRaiseNothing()
{
    TrackBar bar;
    bar.setValue(100);
    ChangeLog log(&bar);

    QTest::keyClick(&bar, Qt::Key_A);
    QTest::keyClick(&bar, Qt::Key_Space);
    QTest::keyClick(&bar, Qt::Key_Return);

    QCOMPARE(log.positions, QList<int>());
    QCOMPARE(bar.value(), 100);
}

void tst_TrackBar::assignment_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("same value") << 100 << 100 << QList<int>();
    QTest::newRow("higher value") << 100 << 150 << QList<int>({ 150 });
    QTest::newRow("lower value") << 100 << 7 << QList<int>({ 7 });
    // The value is clamped before it is compared: -5 becomes 0, which is a change from 10 but none
    // from 0 in the next row.
    QTest::newRow("below the range") << 10 << -5 << QList<int>({ 0 });
    QTest::newRow("below the range at 0") << 0 << -5 << QList<int>();
    QTest::newRow("above the range") << 10 << 300 << QList<int>({ 255 });
    QTest::newRow("above the range at 255") << 255 << 300 << QList<int>();
}

// An assignment from code raises valueChanged() once, inside the call and after the value is
// set, and only when the value differs; it is no scroll notification.
void tst_TrackBar::assignment()
{
    QFETCH(int, start);
    QFETCH(int, assigned);
    QFETCH(QList<int>, expected);

    TrackBar bar;
    bar.setValue(start);
    ChangeLog log(&bar);

    bar.setValue(assigned);

    QCOMPARE(log.changes, expected);
    QCOMPARE(log.positions, QList<int>());
    QCOMPARE(bar.value(), qBound(0, assigned, 255));
}

void tst_TrackBar::dragRaisesOnEveryMoveAndOnRelease()
{
    TestTrackBar bar;
    showBar(bar);
    ChangeLog log(&bar);

    // Position 0 is at the top.
    const QRect handle = bar.handleRect();
    // A vertical QSlider has its minimum at the bottom unless its appearance is inverted. The
    // check comes first because the growing values expected below depend on the direction.
    QVERIFY2(handle.bottom() < bar.height() / 2, "position 0 must be at the top");

    QPoint pos = handle.center();
    // Grabbing the handle moves nothing yet, so the press alone must stay silent.
    sendMouse(&bar, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(log.positions, QList<int>());

    int previous = 0;
    for (int move = 1; move <= 5; ++move) {
        pos.ry() += 20;
        // The 256 positions share less than 269 pixels of travel, so 20 pixels are more than one
        // position and each move must reach a higher value.
        sendMouse(&bar, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(log.positions.size(), move);
        QVERIFY2(log.positions.last() > previous, "dragging down increases the position");
        QCOMPARE(log.positions.last(), bar.value());
        previous = bar.value();
    }

    sendMouse(&bar, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    // Five moves and the release make six; the release repeats the value of the last move.
    QCOMPARE(log.positions.size(), 6);
    QCOMPARE(log.positions.last(), previous);
}

void tst_TrackBar::releaseWithoutMovingRaisesAgain()
{
    TestTrackBar bar;
    showBar(bar);
    bar.setValue(100);
    ChangeLog log(&bar);

    // Read after setValue(100), since the handle has moved away from the top by then. The press
    // hits the handle itself, so it makes no page step and only the release is logged.
    const QPoint pos = bar.handleRect().center();
    sendMouse(&bar, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&bar, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(log.positions, QList<int>({ 100 }));
}

void tst_TrackBar::clickOnTheTrack_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("belowTheThumb");
    QTest::addColumn<int>("expected");

    // The start values leave free track on the side that is clicked: at 0 the thumb is at the top,
    // at 200 there is room above it.
    QTest::newRow("below the thumb") << 0 << true << 1;
    QTest::newRow("above the thumb") << 200 << false << 199;
}

// A click on the track moves one page (one step) towards the pointer and raises valueChanged();
// the release raises it again.
void tst_TrackBar::clickOnTheTrack()
{
    QFETCH(int, start);
    QFETCH(bool, belowTheThumb);
    QFETCH(int, expected);

    TestTrackBar bar;
    showBar(bar);
    bar.setValue(start);
    ChangeLog log(&bar);

    const QRect handle = bar.handleRect();
    // 20 pixels beyond the handle's edge is on the track, where a press makes a page step instead
    // of grabbing the thumb.
    const QPoint pos(handle.center().x(), belowTheThumb ? handle.bottom() + 20 : handle.top() - 20);
    sendMouse(&bar, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(log.positions, QList<int>({ expected }));
    // No events are processed between press and release, so the repeat timer of the held button
    // gets no chance to add a step.
    sendMouse(&bar, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(log.positions, QList<int>({ expected, expected }));
}

// Holding the button on the track repeats the page step; every repeat is a notification.
void tst_TrackBar::holdOnTheTrackRepeats()
{
    TestTrackBar bar;
    showBar(bar);
    ChangeLog log(&bar);

    // Close to the far end, so that the thumb, moving one position at a time, stays well short of
    // the pointer while the test waits; the repeat would end on reaching it.
    const QPoint pos(bar.handleRect().center().x(), bar.height() - 3);
    sendMouse(&bar, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    // QTRY_VERIFY keeps the event loop running, which the repeat timer needs to fire.
    QTRY_VERIFY(log.positions.size() >= 3);

    for (int i = 1; i < log.positions.size(); ++i)
        QCOMPARE(log.positions.at(i), log.positions.at(i - 1) + 1);
    // Taken right before the release with no event processing in between, so the one entry more
    // can only come from the release.
    const int before = log.positions.size();
    sendMouse(&bar, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(log.positions.size(), before + 1);
    QCOMPARE(log.positions.last(), bar.value());

    // The repeat stops with the release.
    QTest::qWait(200);
    QCOMPARE(log.positions.size(), before + 1);
}

// The middle button puts the thumb under the pointer; QSlider triggers two actions for that
// press, which must still be one notification.
void tst_TrackBar::middleClickIsOneNotification()
{
    TestTrackBar bar;
    showBar(bar);
    // The style decides which buttons set the position directly, so the test only makes sense
    // where the middle button is among them.
    if (!(bar.style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons) & Qt::MiddleButton))
        QSKIP("the style does not set the position with the middle button");
    ChangeLog log(&bar);

    const QPoint pos(bar.handleRect().center().x(), bar.height() / 2);
    sendMouse(&bar, QEvent::MouseButtonPress, pos, Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(log.positions.size(), 1);
    // Half the height stands for about half of 0 to 255, that is 127. The margin to both sides
    // leaves room for the handle's length and the style's rounding.
    QVERIFY(bar.value() > 100 && bar.value() < 155);
    QCOMPARE(log.positions.last(), bar.value());

    sendMouse(&bar, QEvent::MouseButtonRelease, pos, Qt::MiddleButton, Qt::NoButton);
    QCOMPARE(log.positions.size(), 2);
}

void tst_TrackBar::wheelStep_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");

    // 120 is one notch of a common mouse wheel, in Qt's unit of an eighth of a degree. A positive
    // delta means turning away from the user, which lowers the value here as 0 is at the top.
    QTest::newRow("up moves the thumb up") << 120 << 99;
    QTest::newRow("down moves the thumb down") << -120 << 101;
}

void tst_TrackBar::wheelStep()
{
    QFETCH(int, delta);
    QFETCH(int, expected);

    TestTrackBar bar;
    showBar(bar);
    bar.setValue(100);
    ChangeLog log(&bar);

    const QPoint pos = bar.rect().center();
    QWheelEvent event(QPointF(pos), QPointF(bar.mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &event);

    // Unlike a key step, a wheel step has no release that ends it, so the position comes once.
    QCOMPARE(log.positions, QList<int>({ expected }));
}

// The test class with Q_OBJECT is defined in a .cpp, so moc's output for it has to be included at
// the end.
QTEST_MAIN(tst_TrackBar)
#include "tst_trackbar.moc"
