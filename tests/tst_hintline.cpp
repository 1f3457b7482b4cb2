/*
 * Tests which hint text HintLine reports as the pointer, the menus and the keyboard move about a
 * window. Each test gets a newly built set of widgets, drives it with cursor moves, sent events or
 * key clicks, and then compares hint() or the recorded hintChanged signals. The windows must be
 * shown and exposed before pointer tests, because the widget under the cursor is looked up by
 * screen position. Widget geometry is fixed by hand, so the points used in the tests depend on the
 * numbers in the set-up.
 */
#include "platform/hintline.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace {
const QString exitTip = QStringLiteral("Beenden des Programmes");
const QString panelTip = QStringLiteral("Hinweis der Tafel");
const QString buttonTip = QStringLiteral("Hinweis des Knopfes");

// A small main window shaped like the program's: a menu bar with one menu and a command
// without items, hinted and unhinted controls, and a non-modal child window.
struct TestWindow
{
    // Held by value, it owns the menu bar, the controls and, through hintedPanel, the child
    // dialog. The raw pointers below only refer to objects in that tree and end with it.
    QMainWindow window;
    QMenu *fileMenu = nullptr;
    QAction *colourAction = nullptr;
    QAction *separator = nullptr;
    QAction *exitAction = nullptr;
    QAction *infoAction = nullptr;
    QWidget *hintedPanel = nullptr;
    QPushButton *buttonInHintedPanel = nullptr;
    QWidget *plainPanel = nullptr;
    QLabel *labelInPlainPanel = nullptr;
    QPushButton *hintedButton = nullptr;
    QPushButton *longHintButton = nullptr;
    QDialog *childWindow = nullptr;
    QLabel *labelInChildWindow = nullptr;
    std::unique_ptr<HintLine> hintLine;

    TestWindow()
    {
        // The ampersand makes Alt+D open this menu, which keyboardMenuNavigation() relies on.
        fileMenu = window.menuBar()->addMenu(QStringLiteral("&Datei"));
        colourAction = fileMenu->addAction(QStringLiteral("&Farbauswahl ..."));
        colourAction->setStatusTip(QStringLiteral("Aufruf eines Dialoges"));
        // Stands between the two hinted items, so that the pointer and the Down key both have
        // something without a hint to cross.
        separator = fileMenu->addSeparator();
        exitAction = fileMenu->addAction(QStringLiteral("&Beenden"));
        exitAction->setStatusTip(exitTip);
        // A command directly in the bar, with no menu and deliberately no status tip.
        infoAction = window.menuBar()->addAction(QStringLiteral("&Info"));

        // No layout is set, so the geometries below stay as given and a local point always falls
        // on the same widget.
        auto *central = new QWidget;
        window.setCentralWidget(central);
        hintedPanel = new QWidget(central);
        hintedPanel->setObjectName(QStringLiteral("hintedPanel"));
        hintedPanel->setGeometry(10, 10, 150, 80);
        hintedPanel->setStatusTip(panelTip);
        buttonInHintedPanel = new QPushButton(QStringLiteral("A"), hintedPanel);
        buttonInHintedPanel->setObjectName(QStringLiteral("buttonInHintedPanel"));
        // Covers x 10 to 69 and y 10 to 34 of the panel. The default point (5, 5) and points such
        // as (100, 60) therefore hit the bare panel, not this button.
        buttonInHintedPanel->setGeometry(10, 10, 60, 25);

        // Same arrangement as the hinted panel, but neither the panel nor its label has a hint.
        plainPanel = new QWidget(central);
        plainPanel->setObjectName(QStringLiteral("plainPanel"));
        plainPanel->setGeometry(10, 100, 150, 80);
        labelInPlainPanel = new QLabel(QStringLiteral("B"), plainPanel);
        labelInPlainPanel->setObjectName(QStringLiteral("labelInPlainPanel"));
        labelInPlainPanel->setGeometry(10, 10, 60, 20);

        hintedButton = new QPushButton(QStringLiteral("C"), central);
        hintedButton->setObjectName(QStringLiteral("hintedButton"));
        hintedButton->setGeometry(200, 10, 80, 25);
        hintedButton->setStatusTip(buttonTip);

        longHintButton = new QPushButton(QStringLiteral("D"), central);
        longHintButton->setObjectName(QStringLiteral("longHintButton"));
        longHintButton->setGeometry(200, 50, 80, 25);
        // The bars must come through unchanged; the text is not cut at the first one.
        longHintButton->setStatusTip(QStringLiteral("Kurz|Lang|und noch mehr"));

        window.statusBar()->setObjectName(QStringLiteral("statusBar"));
        // The main window covers x 40 to 359 and y 40 to 279, and the child window starts at x
        // 480. The gap keeps one from covering the other, and movePointerOutside() uses a point
        // beyond both.
        window.setGeometry(40, 40, 320, 240);

        // A separate window whose parent has a hint: that hint must not reach into it.
        childWindow = new QDialog(hintedPanel);
        childWindow->setObjectName(QStringLiteral("childWindow"));
        childWindow->setGeometry(480, 40, 200, 120);
        labelInChildWindow = new QLabel(QStringLiteral("E"), childWindow);
        labelInChildWindow->setObjectName(QStringLiteral("labelInChildWindow"));
        labelInChildWindow->setGeometry(10, 10, 80, 20);

        // Created last, when the widgets and menus are complete, and released first in the
        // destructor.
        hintLine = std::make_unique<HintLine>();
        hintLine->watchMenuBar(window.menuBar());
    }

    ~TestWindow()
    {
        // The hint line must stop watching before the widgets go away.
        hintLine.reset();
    }
};

// Moves the pointer to a point of a widget. The platform may report the move itself (offscreen
// does); the move is also sent to the widget directly, as not every platform does.
void movePointer(QWidget *widget, QPoint local = QPoint(5, 5))
{
    // The cursor is placed before the event is sent, so that code asking QCursor::pos() and code
    // reading the event see the same spot. Pending events are handled in between, which lets a
    // move reported by the platform arrive first.
    const QPoint global = widget->mapToGlobal(local);
    QCursor::setPos(global);
    QCoreApplication::processEvents();
    // No button is held, so this is plain hovering and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    // The hint follows once the input has been handled.
    QCoreApplication::processEvents();
}

// Moves the pointer to a point outside every window of the program.
void movePointerOutside(QWidget *lastWidget)
{
    const QPoint global(760, 560);
    // A failed QVERIFY returns from this helper only; the calling test records the failure but
    // carries on with its next line.
    QVERIFY(!QApplication::widgetAt(global));
    QCursor::setPos(global);
    // Outside the program's windows no widget receives a move, so the last one is told by hand
    // that the pointer has left it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(lastWidget, &leave);
    QCoreApplication::processEvents();
}
} // namespace

// init() and cleanup() run around every test and also around every row of a table, so no row sees
// the hint or the highlighted menu item of the one before.
class TestHintLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hintOfWidget_data();
    void hintOfWidget();
    void hintUnderPointer_data();
    void hintUnderPointer();
    void pointerOutsideEveryWindowEmptiesHint();
    void hintChangedOnlyOnChange();
    void menuItemHintsWhileMenuOpen();
    void pointerOverSeparatorEmptiesHint();
    void pointerIgnoredWhileMenuOpen();
    void menuBarCommandWithoutHintEmptiesHint();
    void keyboardMenuNavigation();
    void menuBarLeavingKeyboardModeEmptiesHint_data();
    void menuBarLeavingKeyboardModeEmptiesHint();
    void statusTipsNeverReachStatusBar();
    void modalDialogBlocksHintsOfOtherWindows();

private:
    QWidget *widgetNamed(const QString &name) const;
    void showWindows();

    // Exists between init() and cleanup(). Tests may take pointers from it but must not keep them
    // any longer.
    std::unique_ptr<TestWindow> m_w;
};

void TestHintLine::init()
{
    m_w = std::make_unique<TestWindow>();
}

// The windows go first and the cursor is parked afterwards, at a corner outside where they stood.
// The next test then does not start with the pointer over a hinted control, and events still
// waiting are handled before its widgets are built.
void TestHintLine::cleanup()
{
    m_w.reset();
    QCursor::setPos(0, 0);
    QCoreApplication::processEvents();
}

// Looks a widget up by object name and gives null for an unknown one, so a misspelt row has to be
// caught by the caller's QVERIFY.
QWidget *TestHintLine::widgetNamed(const QString &name) const
{
    return m_w->window.findChild<QWidget *>(name) ? m_w->window.findChild<QWidget *>(name)
                                                  : m_w->childWindow->findChild<QWidget *>(name);
}

// Waits for exposure because a window that is not yet on screen cannot be found under the cursor.
// The child is shown second and may take the activation, so it is handed back to the main window
// at the end.
void TestHintLine::showWindows()
{
    m_w->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_w->window));
    m_w->childWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w->childWindow));
    m_w->window.activateWindow();
    QCoreApplication::processEvents();
}

// The table serves two tests: hintOfWidget() asks for the hint directly, and hintUnderPointer()
// reaches it through the pointer. An empty string means that no hint is expected.
void TestHintLine::hintOfWidget_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hinted control") << "hintedButton" << buttonTip;
    QTest::newRow("hinted panel") << "hintedPanel" << panelTip;
    // The button has no hint, so the search goes up to its parent, the panel, and takes the hint
    // found there.
    QTest::newRow("unhinted control in hinted panel") << "buttonInHintedPanel" << panelTip;
    QTest::newRow("unhinted control in unhinted panel") << "labelInPlainPanel" << QString();
    QTest::newRow("status bar of the main window") << "statusBar" << QString();
    QTest::newRow("a bar is part of the hint")
        << "longHintButton" << QStringLiteral("Kurz|Lang|und noch mehr");
    // The label and its dialog have no hint. The dialog's parent, hintedPanel, has one, but the
    // search ends at the window and gives an empty string.
    QTest::newRow("window boundary stops the search") << "labelInChildWindow" << QString();
}

// Uses the static lookup alone, so neither a visible window nor a pointer position is needed.
void TestHintLine::hintOfWidget()
{
    QFETCH(QString, widget);
    QFETCH(QString, expected);
    QWidget *target = widgetNamed(widget);
    QVERIFY(target);
    QCOMPARE(HintLine::hintOf(target), expected);
}

void TestHintLine::hintUnderPointer_data()
{
    hintOfWidget_data();
}

void TestHintLine::hintUnderPointer()
{
    QFETCH(QString, widget);
    QFETCH(QString, expected);
    showWindows();
    QWidget *target = widgetNamed(widget);
    QVERIFY(target);

    // Start from a different, known hint so that every row sees a real change or none.
    movePointer(m_w->hintedButton);
    QCOMPARE(m_w->hintLine->hint(), buttonTip);
    movePointer(target);
    // Makes sure the point really falls on the target and not on a child or another window, which
    // could give the right hint for the wrong reason.
    QCOMPARE(QApplication::widgetAt(QCursor::pos()), target);
    QCOMPARE(m_w->hintLine->hint(), expected);
}

void TestHintLine::pointerOutsideEveryWindowEmptiesHint()
{
    showWindows();
    movePointer(m_w->hintedButton);
    QCOMPARE(m_w->hintLine->hint(), buttonTip);
    // Set up after the button's hint has appeared, so it counts nothing but the change caused by
    // leaving.
    QSignalSpy changes(m_w->hintLine.get(), &HintLine::hintChanged);
    movePointerOutside(m_w->hintedButton);
    QCOMPARE(m_w->hintLine->hint(), QString());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QString());
}

void TestHintLine::hintChangedOnlyOnChange()
{
    showWindows();
    QSignalSpy changes(m_w->hintLine.get(), &HintLine::hintChanged);

    // At (100, 60) the pointer is over the panel itself, clear of the button inside it.
    movePointer(m_w->hintedPanel, QPoint(100, 60));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), panelTip);

    // Moving within the control, and onto an unhinted child that shows the same hint.
    movePointer(m_w->hintedPanel, QPoint(110, 65));
    movePointer(m_w->buttonInHintedPanel, QPoint(3, 3));
    movePointer(m_w->buttonInHintedPanel, QPoint(20, 10));
    QCOMPARE(changes.count(), 1);

    // Two unhinted widgets in a row: the first move clears the hint, the second finds it empty
    // already and must not signal again. The count goes from 1 to 2, not 3.
    movePointer(m_w->labelInPlainPanel);
    movePointer(m_w->plainPanel, QPoint(100, 60));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toString(), QString());

    movePointer(m_w->hintedButton);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.at(2).at(0).toString(), buttonTip);
}

void TestHintLine::menuItemHintsWhileMenuOpen()
{
    showWindows();
    movePointer(m_w->hintedButton);
    // The button's hint is already set, so the first change recorded is the one made by opening
    // the menu.
    QSignalSpy changes(m_w->hintLine.get(), &HintLine::hintChanged);

    // popup() returns at once, where exec() would block the test until the menu was closed.
    m_w->fileMenu->popup(m_w->window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(m_w->fileMenu));
    QCOMPARE(QApplication::activePopupWidget(), m_w->fileMenu);

    // No events are processed between highlighting an item and checking the hint, so the hint has
    // to follow the highlight immediately.
    m_w->fileMenu->setActiveAction(m_w->exitAction);
    QCOMPARE(m_w->hintLine->hint(), exitTip);
    m_w->fileMenu->setActiveAction(m_w->colourAction);
    QCOMPARE(m_w->hintLine->hint(), QStringLiteral("Aufruf eines Dialoges"));

    m_w->fileMenu->hide();
    // The cursor still rests over the hinted button, but closing the menu does not bring that hint
    // back; it takes a new movement of the pointer.
    QCOMPARE(m_w->hintLine->hint(), QString());

    // Opening the menu, with no item highlighted yet, already drops the control's hint.
    QStringList seen;
    for (const QList<QVariant> &change : std::as_const(changes))
        seen.append(change.at(0).toString());
    // The whole sequence is compared, so an extra signal between two items would fail as well as a
    // missing one.
    QCOMPARE(
        seen,
        QStringList({ QString(), exitTip, QStringLiteral("Aufruf eines Dialoges"), QString() }));
}

void TestHintLine::pointerOverSeparatorEmptiesHint()
{
    showWindows();
    m_w->fileMenu->popup(m_w->window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(m_w->fileMenu));
    QMenu *menu = m_w->fileMenu;

    // Two moves to neighbouring points of the same item; the highlight is checked after the
    // second.
    movePointer(menu, menu->actionGeometry(m_w->exitAction).center());
    movePointer(menu, menu->actionGeometry(m_w->exitAction).center() + QPoint(1, 1));
    QCOMPARE(menu->activeAction(), m_w->exitAction);
    QCOMPARE(m_w->hintLine->hint(), exitTip);

    movePointer(menu, menu->actionGeometry(m_w->separator).center());
    // A separator cannot be highlighted, so the menu is left without an active item and there is
    // nothing to take a hint from.
    QVERIFY(!menu->activeAction());
    QCOMPARE(m_w->hintLine->hint(), QString());
    menu->hide();
}

void TestHintLine::pointerIgnoredWhileMenuOpen()
{
    showWindows();
    QMenu *menu = m_w->fileMenu;
    menu->popup(m_w->window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    // The pointer leaving the menu for the main window takes the highlight away.
    menu->setActiveAction(m_w->exitAction);
    movePointer(m_w->hintedButton);
    QVERIFY(!menu->activeAction());
    QCOMPARE(m_w->hintLine->hint(), QString());

    // Whatever reaches the main window while the menu is open does not replace the hint of
    // the highlighted item.
    menu->setActiveAction(m_w->exitAction);
    QCOMPARE(m_w->hintLine->hint(), exitTip);
    const QPoint local(7, 7);
    QMouseEvent move(QEvent::MouseMove, QPointF(local),
                     QPointF(m_w->hintedButton->mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent straight to the button, past the open menu, which would otherwise receive the mouse
    // input. The same goes for the activation of the main window below; neither may replace the
    // item's hint.
    QApplication::sendEvent(m_w->hintedButton, &move);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&m_w->window, &activate);
    QCoreApplication::processEvents();
    QCOMPARE(m_w->hintLine->hint(), exitTip);

    menu->hide();
    QCOMPARE(m_w->hintLine->hint(), QString());
    // Once the menu is closed, the pointer decides again.
    movePointer(m_w->hintedButton, QPoint(6, 6));
    QCOMPARE(m_w->hintLine->hint(), buttonTip);
}

void TestHintLine::menuBarCommandWithoutHintEmptiesHint()
{
    showWindows();
    m_w->fileMenu->popup(m_w->window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(m_w->fileMenu));
    m_w->fileMenu->setActiveAction(m_w->exitAction);
    QCOMPARE(m_w->hintLine->hint(), exitTip);

    // The highlight passes from a hinted menu item to a bar command without a hint. The old text
    // must go, as it would otherwise seem to describe the command.
    m_w->window.menuBar()->setActiveAction(m_w->infoAction);
    QCOMPARE(m_w->window.menuBar()->activeAction(), m_w->infoAction);
    QCOMPARE(m_w->hintLine->hint(), QString());
}

void TestHintLine::keyboardMenuNavigation()
{
    showWindows();
    // Key input and the Alt shortcut need an active window; being visible is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&m_w->window));
    movePointer(m_w->hintedButton);
    QCOMPARE(m_w->hintLine->hint(), buttonTip);

    QTest::keyClick(&m_w->window, Qt::Key_D, Qt::AltModifier);
    // The menu may take a few turns of the event loop to open, so the comparison is repeated until
    // it holds or times out.
    QTRY_COMPARE(QApplication::activePopupWidget(), m_w->fileMenu);
    // The menu opens with its first item highlighted, or with none.
    const bool firstHighlighted = m_w->fileMenu->activeAction() == m_w->colourAction;
    QCOMPARE(m_w->hintLine->hint(),
             firstHighlighted ? QStringLiteral("Aufruf eines Dialoges") : QString());

    // Down to the next item past the separator.
    QTest::keyClick(m_w->fileMenu, Qt::Key_Down);
    // With the first item highlighted, one Down skips the separator and reaches exitAction. With
    // none highlighted, the first Down lands on colourAction and a second is needed.
    if (m_w->fileMenu->activeAction() != m_w->exitAction)
        QTest::keyClick(m_w->fileMenu, Qt::Key_Down);
    QCOMPARE(m_w->fileMenu->activeAction(), m_w->exitAction);
    QCOMPARE(m_w->hintLine->hint(), exitTip);

    QTest::keyClick(m_w->fileMenu, Qt::Key_Escape);
    QTRY_VERIFY(!m_w->fileMenu->isVisible());
    // As after closing by code, the hint stays empty although the pointer has been over the hinted
    // button since the start.
    QCOMPARE(m_w->hintLine->hint(), QString());
}

void TestHintLine::menuBarLeavingKeyboardModeEmptiesHint_data()
{
    // The key travels as an int, for which Qt Test needs no further type registration, and is
    // turned back into a Qt::Key where it is pressed.
    QTest::addColumn<int>("leaveKey");
    QTest::newRow("Alt again") << int(Qt::Key_Alt);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestHintLine::menuBarLeavingKeyboardModeEmptiesHint()
{
    QFETCH(int, leaveKey);
    showWindows();
    QVERIFY(QTest::qWaitForWindowActive(&m_w->window));
    // Gives the focus a known place to return to, which is checked once the bar has left keyboard
    // mode.
    m_w->hintedButton->setFocus();
    QMenuBar *bar = m_w->window.menuBar();

    // Alt alone puts the bar into keyboard mode with its first menu highlighted.
    QTest::keyClick(m_w->hintedButton, Qt::Key_Alt);
    QCOMPARE(bar->activeAction(), m_w->fileMenu->menuAction());
    QVERIFY(bar->hasFocus());
    // The highlighted menu title has no status tip of its own, so the hint is empty even though
    // the menu's items have theirs.
    QCOMPARE(m_w->hintLine->hint(), QString());

    // The pointer, moved over a hinted control meanwhile, sets a hint again.
    movePointer(m_w->hintedButton);
    QCOMPARE(m_w->hintLine->hint(), buttonTip);

    QTest::keyClick(bar, Qt::Key(leaveKey));
    QVERIFY(!bar->activeAction());
    QVERIFY(m_w->hintedButton->hasFocus());
    // Leaving keyboard mode clears the hint that the pointer had set meanwhile, although the
    // cursor has not moved off the button.
    QCOMPARE(m_w->hintLine->hint(), QString());
}

void TestHintLine::statusTipsNeverReachStatusBar()
{
    showWindows();
    QStatusBar *statusBar = m_w->window.statusBar();

    // A status tip event normally climbs from the widget to its main window, which shows the text
    // in its status bar. An empty status bar shows that it was stopped on the way.
    QStatusTipEvent tip(QStringLiteral("Statushinweis"));
    QApplication::sendEvent(m_w->hintedButton, &tip);
    QCOMPARE(statusBar->currentMessage(), QString());

    // Qt's own route: the highlighted menu item and the widget under the pointer.
    movePointer(m_w->hintedButton);
    m_w->fileMenu->popup(m_w->window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(m_w->fileMenu));
    m_w->fileMenu->setActiveAction(m_w->exitAction);
    QCOMPARE(m_w->hintLine->hint(), exitTip);
    QCOMPARE(statusBar->currentMessage(), QString());
    m_w->fileMenu->hide();
    // Checked again after hiding, since closing a menu can cause status tips of its own.
    QCOMPARE(statusBar->currentMessage(), QString());
}

void TestHintLine::modalDialogBlocksHintsOfOtherWindows()
{
    showWindows();
    movePointer(m_w->hintedButton);
    QCOMPARE(m_w->hintLine->hint(), buttonTip);

    // Lives on the stack and is destroyed at the end of the test, before cleanup() deletes its
    // parent window, so it is not deleted twice.
    QDialog modal(&m_w->window);
    modal.setWindowModality(Qt::ApplicationModal);
    // Placed below the child window and clear of the main window, so the hinted button stays
    // uncovered and it is the modality, not the stacking, that suppresses its hint.
    modal.setGeometry(480, 300, 200, 120);
    auto *field = new QPushButton(QStringLiteral("F"), &modal);
    field->setGeometry(10, 10, 80, 25);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));

    // Over the dialog, whose controls have no hints.
    movePointer(field);
    QCOMPARE(m_w->hintLine->hint(), QString());

    // The main window behind it takes no input, so it shows no hint either.
    QCursor::setPos(m_w->hintedButton->mapToGlobal(QPoint(5, 5)));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&modal, &activate);
    QCoreApplication::processEvents();
    QCOMPARE(m_w->hintLine->hint(), QString());

    modal.hide();
    // With the dialog hidden the main window takes input again, and the next movement over the
    // button brings its hint back.
    movePointer(m_w->hintedButton, QPoint(6, 6));
    QCOMPARE(m_w->hintLine->hint(), buttonTip);
}

// Unlike tests without a display, this one needs a full QApplication for its widgets, menus and
// cursor.
QTEST_MAIN(TestHintLine)
#include "tst_hintline.moc"
