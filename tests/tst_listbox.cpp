/*
 * Feeds mouse, keyboard and type-ahead input to a ListBox and checks which row ends up selected
 * and which rows rowPicked() reports. The tests show a box, give it a starting selection where
 * they need one, and attach a ClickLog before the input, so the log holds only what happens from
 * then on. Selections made by user input are reported, and changes made by the program are not.
 * Most type-ahead checks run on a clock moved by hand, and one waits in real time.
 */
#include "platform/listbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
// A list box whose type-ahead clock the test moves by hand.
class TestListBox : public ListBox
{
public:
    // The tests refer to these entries by row, from Alpha at 0 to Delta at 5. The mixed case and
    // the shared beginnings of rows 2 to 4 matter to type-ahead.
    TestListBox()
    {
        addItems({ "Alpha", "beta", "Gamma", "Garten", "gamma2", "Delta" });
        // Tall enough to leave empty space under the six entries, which the click below them
        // needs, and to let one page key reach either end.
        resize(160, 250);
    }
    // Milliseconds, advanced only by the tests.
    qint64 now = 1000;
    // state() is protected in Qt's view class, so the subclass has to pass it on.
    bool editing() const { return state() == QAbstractItemView::EditingState; }

protected:
    qint64 typeAheadClock() const override { return now; }
};

// Records the row of every rowPicked(); -1000 where it was not the selected row at that moment.
class ClickLog : public QObject
{
public:
    // The log is the context object of the connection, which therefore ends with the log. The
    // tests declare it after the box, so it is destroyed first.
    explicit ClickLog(ListBox *box)
    {
        connect(box, &ListBox::rowPicked, this,
                [this, box](int row) { indexes.append(row == box->selectedRow() ? row : -1000); });
    }
    QList<int> indexes;
};

// The point is in viewport coordinates, so mouse events that use it must go to the viewport and
// not to the box.
QPoint centreOf(ListBox *box, int row)
{
    return box->visualItemRect(box->item(row)).center();
}
} // namespace

class tst_ListBox : public QObject
{
    Q_OBJECT

private slots:
    void mouseClick_data();
    void mouseClick();
    void ctrlClickKeepsTheSelection();
    void clickBelowTheEntries();
    void dragMovesTheSelection();
    void doubleClickOnlySelects();
    void keys_data();
    void keys();
    void arrowAfterTabFocusSelectsTheFocusedEntry();
    void typeAhead_data();
    void typeAhead();
    void typeAheadInRealTime();
    void programChangesRaiseNothing();

private:
    void show(ListBox &box)
    {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
    }
};

void tst_ListBox::mouseClick_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("clicked");

    QTest::newRow("nothing selected") << -1 << 2;
    QTest::newRow("another entry selected") << 0 << 3;
    QTest::newRow("the selected entry") << 4 << 4;
}

// A click raises rowPicked() once, with the clicked entry already selected; a click on the
// selected entry raises it again.
void tst_ListBox::mouseClick()
{
    QFETCH(int, selected);
    QFETCH(int, clicked);

    TestListBox box;
    show(box);
    box.setCurrentRow(selected);
    ClickLog log(&box);

    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, centreOf(&box, clicked));
    // The press alone already reports the row, and the release must add nothing.
    QCOMPARE(log.indexes, QList<int>({ clicked }));
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, centreOf(&box, clicked));
    QCOMPARE(log.indexes, QList<int>({ clicked }));
}

void tst_ListBox::ctrlClickKeepsTheSelection()
{
    TestListBox box;
    show(box);
    box.setCurrentRow(1);
    ClickLog log(&box);

    // In Qt's single selection mode, Ctrl with a click takes the selection off a selected entry.
    // Here the entry stays selected and is reported like a plain click.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(&box, 1));
    QCOMPARE(box.selectedRow(), 1);
    QCOMPARE(log.indexes, QList<int>({ 1 }));

    QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(box.selectedRow(), 1);
}

void tst_ListBox::clickBelowTheEntries()
{
    TestListBox box;
    show(box);
    box.setCurrentRow(2);
    ClickLog log(&box);

    const QPoint below(20, box.viewport()->height() - 5);
    // Confirms that the point really misses all entries, for instance if a larger font made the
    // rows taller.
    QVERIFY(!box.itemAt(below));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, below);

    QCOMPARE(box.selectedRow(), 2);
    QCOMPARE(log.indexes, QList<int>());
}

// Dragging with the button down moves the selection; every change is reported.
void tst_ListBox::dragMovesTheSelection()
{
    TestListBox box;
    show(box);
    ClickLog log(&box);

    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, centreOf(&box, 0));
    // A move has no button of its own, and the left button listed as held is what makes it a drag.
    // The single event jumps from row 0 to row 2, so row 1 is never reported.
    QMouseEvent move(QEvent::MouseMove, QPointF(centreOf(&box, 2)),
                     QPointF(box.viewport()->mapToGlobal(centreOf(&box, 2))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &move);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, centreOf(&box, 2));

    QCOMPARE(box.selectedRow(), 2);
    QCOMPARE(log.indexes, QList<int>({ 0, 2 }));
}

// A double click selects like a single click: no editing, nothing raised beyond the click's.
void tst_ListBox::doubleClickOnlySelects()
{
    TestListBox box;
    // Even an editable entry is not edited.
    box.item(3)->setFlags(box.item(3)->flags() | Qt::ItemIsEditable);
    show(box);
    ClickLog log(&box);

    // What the window system delivers: press, release, double click, release.
    const QPoint pos = centreOf(&box, 3);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, pos);

    QCOMPARE(box.selectedRow(), 3);
    // The first press reports the row, and the double click that follows must not report it again.
    QCOMPARE(log.indexes, QList<int>({ 3 }));
    QVERIFY(!box.editing());
    // Qt's usual editor for text is a QLineEdit inside the view, so its absence confirms that no
    // editor was opened.
    QVERIFY(!box.findChild<QLineEdit *>());
    QCOMPARE(box.item(3)->text(), QStringLiteral("Garten"));
}

void tst_ListBox::keys_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("Down") << 1 << int(Qt::Key_Down) << QList<int>({ 2 });
    QTest::newRow("Up") << 3 << int(Qt::Key_Up) << QList<int>({ 2 });
    QTest::newRow("Home") << 3 << int(Qt::Key_Home) << QList<int>({ 0 });
    QTest::newRow("End") << 1 << int(Qt::Key_End) << QList<int>({ 5 });
    // All entries fit on one page, so a page key goes straight to the last or the first row.
    QTest::newRow("PageDown") << 0 << int(Qt::Key_PageDown) << QList<int>({ 5 });
    QTest::newRow("PageUp") << 5 << int(Qt::Key_PageUp) << QList<int>({ 0 });
    // An empty list means that nothing is reported, and the test then expects the starting row to
    // remain selected.
    QTest::newRow("Down on the last entry") << 5 << int(Qt::Key_Down) << QList<int>();
    QTest::newRow("Up on the first entry") << 0 << int(Qt::Key_Up) << QList<int>();
    QTest::newRow("Down with nothing selected") << -1 << int(Qt::Key_Down) << QList<int>({ 0 });
}

void tst_ListBox::keys()
{
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(QList<int>, expected);

    TestListBox box;
    show(box);
    box.setCurrentRow(selected);
    ClickLog log(&box);

    QTest::keyClick(&box, Qt::Key(key));
    QCOMPARE(log.indexes, expected);
    QCOMPARE(box.selectedRow(), expected.isEmpty() ? selected : expected.last());
}

// Tabbing into a list with nothing selected puts Qt's focus frame on the first entry; Down then
// selects that entry rather than skipping to the second.
void tst_ListBox::arrowAfterTabFocusSelectsTheFocusedEntry()
{
    TestListBox box;
    show(box);
    ClickLog log(&box);

    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &focusIn);
    // Focus may set the current entry but not select it, so selectedRow() and currentRow() can
    // differ here.
    QCOMPARE(box.selectedRow(), -1);
    if (box.currentRow() != 0)
        QSKIP("Qt did not set a current entry on focus");

    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.selectedRow(), 0);
    QCOMPARE(log.indexes, QList<int>({ 0 }));
}

void tst_ListBox::typeAhead_data()
{
    // Letters in one string are typed quickly; a new string follows a pause of more than half a
    // second.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("clicks");

    QTest::newRow("one letter") << QStringList { "b" } << 1 << 1;
    QTest::newRow("ignoring case") << QStringList { "B" } << 1 << 1;
    // The search begins at the top for each letter, so Gamma is found and not gamma2, and it is
    // reported five times, once per letter.
    QTest::newRow("first entry from the top") << QStringList { "gamma" } << 2 << 5;
    // "g" and "ga" both find Gamma at row 2, and only "gar" moves on to Garten.
    QTest::newRow("letters extend the prefix") << QStringList { "gar" } << 3 << 3;
    QTest::newRow("a pause starts anew") << QStringList { "g", "d" } << 5 << 2;
    // "g" selects Gamma, then "gd" matches nothing, so the one report and the selection from the
    // first letter remain.
    QTest::newRow("no pause: no match, selection stays") << QStringList { "gd" } << 2 << 1;
    QTest::newRow("a repeated letter extends") << QStringList { "aa" } << 0 << 1;
    QTest::newRow("no match") << QStringList { "x" } << -1 << 0;
}

void tst_ListBox::typeAhead()
{
    QFETCH(QStringList, typed);
    QFETCH(int, selected);
    QFETCH(int, clicks);

    TestListBox box;
    show(box);
    ClickLog log(&box);

    for (const QString &letters : typed) {
        box.now += ListBox::typeAheadInterval + 100;
        for (const QChar letter : letters) {
            // Letters of one string lie exactly one interval apart, which must still extend the
            // prefix. With the step above, a new string begins two intervals and 100 ms after the
            // previous letter, which must start a new one.
            box.now += ListBox::typeAheadInterval;
            QTest::keyClicks(&box, QString(letter));
        }
    }

    QCOMPARE(box.selectedRow(), selected);
    QCOMPARE(log.indexes.size(), clicks);
    // last() must not be called on an empty list.
    if (clicks > 0)
        QCOMPARE(log.indexes.last(), selected);
}

// The real clock: after a pause the next letter starts a new prefix.
void tst_ListBox::typeAheadInRealTime()
{
    // A plain ListBox, so the clock is the real one and not the one the other tests move.
    ListBox box;
    box.addItems({ "Alpha", "Gamma", "Delta" });
    show(box);
    ClickLog log(&box);

    QTest::keyClicks(&box, QStringLiteral("g"));
    QCOMPARE(box.selectedRow(), 1);
    QTest::qWait(int(ListBox::typeAheadInterval) + 100);
    QTest::keyClicks(&box, QStringLiteral("d"));

    // Had the prefix lived on, "gd" would have matched nothing and row 1 would still be selected.
    QCOMPARE(box.selectedRow(), 2);
    QCOMPARE(log.indexes, QList<int>({ 1, 2 }));
}

void tst_ListBox::programChangesRaiseNothing()
{
    TestListBox box;
    show(box);
    ClickLog log(&box);

    box.setCurrentRow(3);
    QCOMPARE(box.selectedRow(), 3);
    box.setCurrentRow(-1);
    QCOMPARE(box.selectedRow(), -1);
    QVERIFY(!box.currentItem());
    // A row past the end leaves nothing selected.
    box.setCurrentRow(42);
    QCOMPARE(box.selectedRow(), -1);
    // A selected entry is needed so that clear() has a selection to remove.
    box.setCurrentRow(1);
    box.clear();
    QCOMPARE(box.selectedRow(), -1);
    box.addItems({ "Neu", "Noch eins" });
    QCOMPARE(box.selectedRow(), -1);

    QCOMPARE(log.indexes, QList<int>());
}

QTEST_MAIN(tst_ListBox)
#include "tst_listbox.moc"
