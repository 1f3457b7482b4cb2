/*
 * Drives the real main window through widgets found by object name and checks what a user would
 * meet: geometry, menus, captions, sliders, hints, clipboard and focus. For every test function
 * and data row, init builds a scheme, its pages, a colour vision simulation and a window upon
 * them, and cleanup takes them down again, so changes to the scheme do not carry over. Tests work
 * from both ends: some change the scheme and look at the page, others operate a control and read
 * the scheme, the code field and the status bar. The clipboard and the application's palette are
 * shared by the whole run.
 */
#include "forms/mainwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/schemepages.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/gradientstrip.h"
#include "platform/screencolourpicker.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// Qt Test finds the private slots through the meta object and runs them in the order declared
// here. A slot whose name ends in _data is not run as a test: it supplies the rows for the slot of
// the same name without the ending.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these three by name: initTestCase runs once before everything else, init and
    // cleanup run around each test function, and for a function with data around each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    void windowFrame();
    void regions_data();
    void regions();
    void initialPage();
    void menu_data();
    void menu();
    void beendenClosesTheWindow();

    void schemeChangeShowsOnPage_data();
    void schemeChangeShowsOnPage();
    void pageShowsSchemeUnderAnyPalette();
    void translucentColourArrivesOpaque();
    void boldToggle();
    void doubleClickTogglesOnce();

    void hintFollowsThePointer_data();
    void hintFollowsThePointer();
    void hintFollowsTheMenu();

    void sliderDrivesCurrentComponent();
    void stripRows_data();
    void stripRows();
    void setSlidersWithSliderColourMovesNothing();
    void selectingComponentCascades();
    void checkedRadioClickDoesNothing();
    void arrowKeysSelectComponent_data();
    void arrowKeysSelectComponent();
    void mnemonicReachesTheCodeField();
    void executeLoad();
    void executeLoadMovesTheCheckMark();

    void webSafe_data();
    void webSafe();
    void webSafeAtCornersMovesNothing();
    void colourDialogFirstUseAndMemory();
    void colourDialogCancel();
    void copyPutsCodeOnClipboard();
    void menuItemsShareTheHandlers();
    void copyAsNotation_data();
    void copyAsNotation();
    void controlCCopiesTheCode();
    void pickedColourIsOneStep();
    void shortcuts_data();
    void shortcuts();
    void shortcutsAreUnique();
    void menuLettersAreUnique_data();
    void menuLettersAreUnique();
    void focusAndTabOrder();
    void tabReachesTheCheckedRadioButton();
    void cssOfInitialPage();
    void cssAfterLoad();

private:
    // The search starts at m_form, so this and the short forms below can be used only while a
    // window exists, that is between init and cleanup.
    template<typename T> T *child(const char *name) const
    {
        return namedChild<T>(m_form.get(), name);
    }
    ColourLabel *label(const char *name) const { return child<ColourLabel>(name); }
    TrackBar *bar(const char *name) const { return child<TrackBar>(name); }
    // Reads the text from the widget and not from the scheme, so that a comparison with it shows
    // what the window displays.
    QString code() const { return child<QLineEdit>("codeField")->text(); }
    void setSliders(int red, int green, int blue);
    void hover(QWidget *widget);

    // The window is handed plain pointers to the objects above it and owns none of them. Members
    // are destroyed in reverse order, so as the last one m_form goes first; a new member that the
    // window points to belongs above it.
    std::unique_ptr<ColourScheme> m_scheme;
    std::unique_ptr<SchemePages> m_pages;
    // The one object here that init does not build anew. It lives as long as the test object, and
    // cleanup empties it, so a test can count its steps from 0.
    QUndoStack m_undoStack;
    std::unique_ptr<ColourVisionSimulation> m_simulation;
    std::unique_ptr<MainWindow> m_form;
};

void TestMainWindow::initTestCase()
{
    // The cast gives a QApplication because QTEST_MAIN creates one for a widget test; with a plain
    // core application it would give null, and the dereference would fail.
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    // Window text is fixed to black for the run, starting from the palette that prepare leaves
    // behind. Done before prepare, the change could be lost if that sets a palette of its own.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(palette);
}

// Builds from the bottom up, since each constructor takes pointers to objects made before it. A
// window that never appears fails the check here, and Qt Test then skips the test function and
// goes on to cleanup.
void TestMainWindow::init()
{
    m_scheme = std::make_unique<ColourScheme>();
    m_pages = std::make_unique<SchemePages>(m_scheme.get());
    m_simulation = std::make_unique<ColourVisionSimulation>();
    m_form = std::make_unique<MainWindow>(m_pages.get(), m_simulation.get(), &m_undoStack);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Runs after a failed test too. The undo steps go first, while the window and the scheme they were
// made with still exist; then the window goes before the objects it points to.
void TestMainWindow::cleanup()
{
    m_undoStack.clear();
    m_form.reset();
    m_simulation.reset();
    m_pages.reset();
    m_scheme.reset();
}

// Moves the sliders one after the other, so the window passes through mixed colours. From the
// initial #DDDDDD, setSliders(25, 26, 230) shows #19DDDD and #191ADD before it reaches #191AE6.
// Tests that count signals have to reset their counter afterwards.
void TestMainWindow::setSliders(int red, int green, int blue)
{
    bar("redSlider")->setValue(red);
    bar("greenSlider")->setValue(green);
    bar("blueSlider")->setValue(blue);
}

void TestMainWindow::hover(QWidget *widget)
{
    const QPoint local = widget->rect().center();
    // The cursor is really moved, so that a position asked of the system agrees with the events
    // that follow.
    QCursor::setPos(widget->mapToGlobal(local));
    QTest::mouseMove(widget, local);
    // An event sent directly reaches the widget at once, even on a platform where the cursor
    // cannot be placed. It carries no button, so it is a plain hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(widget->mapToGlobal(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    // Lets anything that the move has queued, such as a posted event, take effect before the
    // caller reads the hint.
    QCoreApplication::processEvents();
}

void TestMainWindow::windowFrame()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tintvane"));
    const int menuHeight = m_form->menuBar()->height();
    QVERIFY(menuHeight > 0);
    // The height is made of the menu bar, 512 pixels of content and 19 pixels of status bar: 512 +
    // 19 = 531. The menu bar's own height depends on font and style, so it is measured and not
    // fixed.
    QCOMPARE(m_form->size(), QSize(784, 531 + menuHeight));
    // Equal minimum and maximum sizes are what keep the user from resizing the window; the missing
    // maximise button and size grip below go with that.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(m_form->centralWidget()->geometry(), QRect(0, menuHeight, 784, 512));
    QCOMPARE(child<QStatusBar>("statusBar")->geometry(), QRect(0, menuHeight + 512, 784, 19));
    QVERIFY(!child<QStatusBar>("statusBar")->isSizeGripEnabled());
    // Two panels: the hint line 670 pixels wide, the code in the rest of the bar.
    const QRect hint = child<QLabel>("hintPanel")->geometry();
    const QRect code = child<QLabel>("codePanel")->geometry();
    QVERIFY(hint.left() <= 2);
    QCOMPARE(hint.width(), 670);
    // Ten pixels of play for the gap between the two panels, because the style decides the spacing
    // inside a status bar.
    QVERIFY2(code.left() >= 670 && code.left() <= 680, qPrintable(QString::number(code.left())));
    QVERIFY2(code.right() >= 780, qPrintable(QString::number(code.right())));
    QCOMPARE(child<QLabel>("codePanel")->text(), QStringLiteral("#DDDDDD"));
    QCOMPARE(m_form->font().pixelSize(), 11);
    // The window takes its background from the desktop's Button role, so the comparison is with
    // the palette in use and not with a fixed colour.
    QCOMPARE(m_form->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));

    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry includes the title bar and borders. QRect::center works in whole pixels and
    // drops a half, so one pixel of difference is allowed.
    QVERIFY(qAbs(m_form->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(m_form->frameGeometry().center().y() - screen.center().y()) <= 1);
}

// Places are relative to the parent widget, not to the window. That is why greenStrip lies at (0,
// 0), and why middleArea, a child of topArea, ends at 160 + 97 = 257, exactly the height of
// topArea.
void TestMainWindow::regions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("sliderPanel") << "sliderPanel" << QRect(8, 8, 241, 297);
    QTest::newRow("selectionPanel") << "selectionPanel" << QRect(8, 312, 241, 193);
    QTest::newRow("previewPanel") << "previewPanel" << QRect(256, 8, 521, 497);
    QTest::newRow("topArea") << "topArea" << QRect(8, 8, 505, 257);
    QTest::newRow("middleArea") << "middleArea" << QRect(232, 160, 225, 97);
    QTest::newRow("bottomArea") << "bottomArea" << QRect(8, 264, 505, 225);
    QTest::newRow("redSlider") << "redSlider" << QRect(16, 22, 20, 269);
    // A strip is 256 pixels high, one row for each value of a channel; stripRows relies on this
    // when it uses a row number as a colour value.
    QTest::newRow("blueStripPanel") << "blueStripPanel" << QRect(131, 28, 12, 256);
    QTest::newRow("greenStrip") << "greenStrip" << QRect(0, 0, 12, 256);
    QTest::newRow("codeGroup") << "codeGroup" << QRect(152, 200, 81, 81);
    QTest::newRow("codeField") << "codeField" << QRect(5, 20, 73, 21);
    QTest::newRow("copyButton") << "copyButton" << QRect(8, 48, 65, 25);
    QTest::newRow("colourDialogButton") << "colourDialogButton" << QRect(160, 32, 65, 25);
    QTest::newRow("webSafeButton") << "webSafeButton" << QRect(160, 72, 65, 25);
    QTest::newRow("bottomTextRadio") << "bottomTextRadio" << QRect(32, 144, 89, 17);
    QTest::newRow("middleAreaFrame") << "middleAreaFrame" << QRect(104, 56, 105, 57);
}

// The search is for a plain QWidget, so one table serves panels, sliders, buttons and strips
// alike. The check for null comes before the geometry is read, so a wrong name fails its row
// without a crash.
void TestMainWindow::regions()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QWidget *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);
}

void TestMainWindow::initialPage()
{
    // Listed in the order of the scheme's parts: background and text of the top, middle and bottom
    // area. Every text starts black, which is why one text colour is expected for all six labels
    // in the loop.
    const std::pair<const char *, const char *> captions[] = {
        { "topBackgroundCaption", "Hintergrund: #DDDDDD" },
        { "topTextCaption", "Schrift: #000000" },
        { "middleBackgroundCaption", "Hintergrund: #999999" },
        { "middleTextCaption", "Schrift: #000000" },
        { "bottomBackgroundCaption", "Hintergrund: #BBBBBB" },
        { "bottomTextCaption", "Schrift: #000000" },
    };
    for (const auto &[name, caption] : captions) {
        ColourLabel *preview = label(name);
        QCOMPARE(preview->caption(), QString::fromUtf8(caption));
        QCOMPARE(preview->textColour(), QColor(Qt::black));
        QCOMPARE(preview->font().pixelSize(), 13);
        // With its own background filled, the label would cover the colour of the area it is meant
        // to lie on.
        QVERIFY(!preview->autoFillBackground());
        QCOMPARE(preview->statusTip(),
                 QStringLiteral("Mausklick zur Änderung des Schriftstiles (Normal - Fett)"));
    }
    QCOMPARE(child<ColourPanel>("topArea")->colour(), QColor(0xDD, 0xDD, 0xDD));
    QCOMPARE(child<ColourPanel>("middleArea")->colour(), QColor(0x99, 0x99, 0x99));
    QCOMPARE(child<ColourPanel>("bottomArea")->colour(), QColor(0xBB, 0xBB, 0xBB));
    // The places in regions_data for middleArea hold only with this parent.
    QCOMPARE(child<ColourPanel>("middleArea")->parentWidget(), child<ColourPanel>("topArea"));

    auto *edit = child<QLineEdit>("codeField");
    QCOMPARE(edit->text(), QStringLiteral("#DDDDDD"));
    QVERIFY(edit->isReadOnly());
    QVERIFY(!edit->hasFrame());
    // Tab passes the field by, as focusAndTabOrder shows in full, but it can still take the focus
    // by mnemonic or by setFocus.
    QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
    // The ampersand gives the box the mnemonic Alt+H, which mnemonicReachesTheCodeField presses;
    // the trailing space is part of the title and of the comparison.
    QCOMPARE(child<QGroupBox>("codeGroup")->title(), QStringLiteral("&HTML-Farbe "));
    QCOMPARE(statusHint(m_form.get()), QString());
    QCOMPARE(statusCode(m_form.get()), QStringLiteral("#DDDDDD"));

    QCOMPARE(m_form->selectedPart(), ColourScheme::Part::TopBackground);
    // 0xDD is 221, the value of each channel of #DDDDDD, the colour of the part selected at the
    // start.
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        QCOMPARE(bar(name)->value(), 221);
    for (const char *name : { "redValueLabel", "greenValueLabel", "blueValueLabel" })
        QCOMPARE(child<QLabel>(name)->text(), QStringLiteral("221"));
    QVERIFY(child<QRadioButton>("topBackgroundRadio")->isChecked());
}

// One row for each menu item, keyed by its object name. An empty menu name stands for an item that
// sits directly on the menu bar. The hint is compared with the status tip, the text the status bar
// shows while the pointer is on the item.
void TestMainWindow::menu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    const QString dialogHint = QStringLiteral(
        "Aufruf eines Dialoges als Alternative zur Farbeinstellung mittels der Schieberegler");
    QTest::newRow("colourDialogAction") << "colourDialogAction"
                                        << "fileMenu"
                                        << "&Farbauswahldialog ..." << dialogHint;
    QTest::newRow("schemeDialogAction")
        << "schemeDialogAction"
        << "fileMenu"
        << "&Schema laden/speichern ..."
        << "Dialog zum Abspeichern des aktuellen oder Laden bzw. Löschen eines bereits "
           "gespeicherten Farbschemas";
    QTest::newRow("exportAction")
        << "exportAction"
        << "fileMenu"
        << "&Exportieren ..."
        << "Speichern der sechs Farben des Schemas als Datei für Webseiten: CSS, SCSS, Tailwind "
           "oder Design Tokens";
    QTest::newRow("importAction")
        << "importAction"
        << "fileMenu"
        << "&Importieren ..."
        << "Übernahme der Farben eines Schemas aus einer Datei im Format CSS, SCSS, Tailwind oder "
           "Design Tokens";
    QTest::newRow("quitAction") << "quitAction"
                                << "fileMenu"
                                << "&Beenden"
                                << "Beenden des Programmes";
    // On a new window the undo stack is empty, so the hints of undo and redo say that there is
    // nothing to undo or repeat.
    QTest::newRow("undoAction") << "undoAction"
                                << "editMenu"
                                << "&Rückgängig"
                                << "Nichts rückgängig zu machen";
    QTest::newRow("redoAction") << "redoAction"
                                << "editMenu"
                                << "Wieder&holen"
                                << "Nichts zu wiederholen";
    QTest::newRow("copyCodeAction")
        << "copyCodeAction"
        << "editMenu"
        << "&Farbwert kopieren"
        << "Kopieren des aktuellen HTML - Farbwertes in die Zwischenablage zur Übernahme in "
           "andere Programme";
    QTest::newRow("pasteColourAction")
        << "pasteColourAction"
        << "editMenu"
        << "Farbe e&infügen"
        << "Übernahme einer als CSS-Wert kopierten Farbe aus der Zwischenablage für die "
           "ausgewählte Komponente";
    QTest::newRow("enterColourAction")
        << "enterColourAction"
        << "editMenu"
        << "Farbwert ein&geben ..."
        << "Eingabe einer Farbe als CSS-Wert (z. B. #3366CC oder oklch(55% 0.15 260)) für die "
           "ausgewählte Komponente";
    QTest::newRow("pickColourAction")
        << "pickColourAction"
        << "editMenu"
        << "Farbe vom &Bildschirm"
        << "Übernahme der Farbe eines Bildpunktes, der auf dem Bildschirm gewählt wird, für die "
           "ausgewählte Komponente";
    QTest::newRow("webSafeAction")
        << "webSafeAction"
        << "editMenu"
        << "Umwandeln in &Webfarbe"
        << "Umwandlung der aktuell eingestellten Farbe in die nächstliegende \"websichere\" "
           "Farbe";
    QTest::newRow("copyCssAction")
        << "copyCssAction"
        << "editMenu"
        << "Schema als &CSS kopieren"
        << "Kopieren aller sechs Farben des Schemas als CSS in die Zwischenablage";
    QTest::newRow("pasteCssAction")
        << "pasteCssAction"
        << "editMenu"
        << "Schema aus CSS &einfügen"
        << "Übernahme der Farben eines als CSS kopierten Schemas aus der Zwischenablage";
    QTest::newRow("deriveDarkPageAction")
        << "deriveDarkPageAction"
        << "editMenu"
        << "&Dunkle Variante ableiten"
        << "Ableiten der dunklen Seite aus der hellen: Helligkeit gespiegelt, Kontraste auf das "
           "Ziel des Kontrastfensters gebracht";
    QTest::newRow("contrastAction")
        << "contrastAction"
        << "editMenu"
        << "&Kontrast prüfen ..."
        << "Anzeige des Kontrastes von Schrift und Hintergrund der drei Bereiche";
    // The rows of the view menu share their menu name, and the object name is also the row's name.
    // The texts come in as plain char pointers, and fromUtf8 keeps their umlauts whole.
    const auto viewRow = [](const char *name, const char *text, const char *hint) {
        QTest::newRow(name) << name << "viewMenu" << QString::fromUtf8(text)
                            << QString::fromUtf8(hint);
    };
    viewRow("normalVisionAction", "&Normale Farbsicht",
            "Anzeige der Vorschau und der Kontraste in den tatsächlichen Farben des Schemas");
    viewRow("protanopiaAction", "&Protanopie (Rotblindheit)",
            "Simulation der Vorschau und der Kontraste, wie Menschen ohne Rotsinn (Protanopie) "
            "die Farben sehen");
    viewRow("deuteranopiaAction", "D&euteranopie (Grünblindheit)",
            "Simulation der Vorschau und der Kontraste, wie Menschen ohne Grünsinn (Deuteranopie) "
            "die Farben sehen");
    viewRow("tritanopiaAction", "&Tritanopie (Blaublindheit)",
            "Simulation der Vorschau und der Kontraste, wie Menschen ohne Blausinn (Tritanopie) "
            "die Farben sehen");
    viewRow("achromatopsiaAction", "&Achromatopsie (keine Farben)",
            "Simulation der Vorschau und der Kontraste, wie Menschen ohne jedes Farbensehen "
            "(Achromatopsie) die Seite sehen: nur in Helligkeiten");
    viewRow("strength100Action", "Stärke &100 %",
            "Simulation des vollständigen Ausfalles des gewählten Farbsinnes");
    viewRow("strength60Action", "Stärke &60 %",
            "Simulation einer deutlichen Schwäche des gewählten Farbsinnes (Farbanomalie)");
    viewRow("strength30Action", "Stärke &30 %",
            "Simulation einer leichten Schwäche des gewählten Farbsinnes (Farbanomalie)");
    viewRow("rgbMixingAction", "Mischen in &RGB",
            "Mischen der Farbe aus ihren Anteilen Rot, Grün und Blau");
    viewRow("oklchMixingAction", "Mischen in &OKLCH",
            "Mischen der Farbe aus Helligkeit, Buntheit und Farbton (OKLCH), in sRGB gebracht wie "
            "in CSS Color 4");
    viewRow("lightPageAction", "&Helle Seite",
            "Zeigen und Bearbeiten der hellen Seite des Schemas");
    viewRow("darkPageAction", "&Dunkle Seite",
            "Zeigen und Bearbeiten der dunklen Seite des Schemas (prefers-color-scheme: dark); ein "
            "Schema ohne sie erhält sie abgeleitet");
    // The item has no submenu and no hint; it acts directly from the menu bar.
    QTest::newRow("aboutAction") << "aboutAction"
                                 << ""
                                 << "&Info"
                                 << "";
}

// The first half checks the item of the current row. From the menu bar on, the checks concern the
// whole menu and do not depend on the row, so they are repeated with each one, and a wrong order
// of items fails every row.
void TestMainWindow::menu()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    auto *action = m_form->findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->statusTip(), hint);
    if (menu.isEmpty()) {
        QVERIFY(m_form->menuBar()->actions().contains(action));
        QVERIFY(!action->menu());
    } else {
        auto *owner = m_form->findChild<QMenu *>(menu);
        QVERIFY(owner);
        QVERIFY(owner->actions().contains(action));
        // The items' texts must not pop up as tool tips as well, since the status bar already
        // shows a hint for them.
        QVERIFY(!owner->toolTipsVisible());
    }

    const QList<QAction *> bar = m_form->menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar.at(0)->text(), QStringLiteral("&Datei"));
    QCOMPARE(bar.at(1)->text(), QStringLiteral("&Bearbeiten"));
    QCOMPARE(bar.at(2)->text(), QStringLiteral("&Ansicht"));
    QCOMPARE(bar.at(3)->objectName(), QStringLiteral("aboutAction"));
    // Turns a menu into a list of object names with "-" for a separator, so that one comparison
    // checks contents, order and grouping. A submenu appears through the name of its own action,
    // as copyAsMenuAction does in the edit menu.
    const auto itemsOf = [this](const char *menuName) {
        QStringList items;
        for (const QAction *action : child<QMenu>(menuName)->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return items;
    };
    QCOMPARE(itemsOf("fileMenu"),
             QStringList({ "colourDialogAction", "schemeDialogAction", "-", "exportAction",
                           "importAction", "-", "quitAction" }));
    QCOMPARE(itemsOf("editMenu"),
             QStringList({ "undoAction", "redoAction", "-", "copyCodeAction", "copyAsMenuAction",
                           "pasteColourAction", "enterColourAction", "pickColourAction",
                           "webSafeAction", "-", "copyCssAction", "pasteCssAction",
                           "deriveDarkPageAction", "contrastAction" }));
    // Four groups of radio items: the deficiency (normal vision checked), the strength (100 %
    // checked), the mixing (RGB checked), the page (the light page checked).
    const QList<QAction *> ansicht = child<QMenu>("viewMenu")->actions();
    // Twelve items in groups of 5, 3, 2 and 2, with three separators between them. The groups take
    // the indices 0 to 4, 6 to 8, 10 to 11 and 13 to 14.
    QCOMPARE(ansicht.size(), 15);
    for (int separator : { 5, 9, 12 })
        QVERIFY(ansicht.at(separator)->isSeparator());
    for (int i = 0; i < ansicht.size(); ++i) {
        if (i == 5 || i == 9 || i == 12)
            continue;
        const QAction *item = ansicht.at(i);
        QVERIFY(item->isCheckable());
        QVERIFY(item->actionGroup());
        QVERIFY(item->actionGroup()->isExclusive());
        // Each comparison works both ways: items inside the range must share the group of its
        // first item, and items outside must not. Items 10 and 11 are outside all three ranges, so
        // they must belong to none of these groups.
        QCOMPARE(item->actionGroup() == ansicht.at(0)->actionGroup(), i < 5);
        QCOMPARE(item->actionGroup() == ansicht.at(6)->actionGroup(), i > 5 && i < 9);
        QCOMPARE(item->actionGroup() == ansicht.at(13)->actionGroup(), i > 12);
        // The first item of each group is the one checked at the start.
        QCOMPARE(item->isChecked(), i == 0 || i == 6 || i == 10 || i == 13);
    }
}

// Closing must only hide the window: m_form owns it, so a window that deleted itself on closing
// would be gone when isVisible is asked and deleted a second time in cleanup.
void TestMainWindow::beendenClosesTheWindow()
{
    QVERIFY(m_form->isVisible());
    child<QAction>("quitAction")->trigger();
    QVERIFY(!m_form->isVisible());
}

// The part is its number in the scheme's order. A background row names the area that takes the
// colour and no text captions. A text row names no area but two captions, because the text colour
// of an area is used by both of its labels. The caption column is the one label that spells out
// the part's code.
void TestMainWindow::schemeChangeShowsOnPage_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QStringList>("textCaptions");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("radio");
    QTest::newRow("top background") << 0 << "topArea" << QStringList() << "topBackgroundCaption"
                                    << "topBackgroundRadio";
    QTest::newRow("top text") << 1 << "" << QStringList { "topBackgroundCaption", "topTextCaption" }
                              << "topTextCaption"
                              << "topTextRadio";
    QTest::newRow("middle background")
        << 2 << "middleArea" << QStringList() << "middleBackgroundCaption"
        << "middleBackgroundRadio";
    QTest::newRow("middle text") << 3 << ""
                                 << QStringList { "middleBackgroundCaption", "middleTextCaption" }
                                 << "middleTextCaption"
                                 << "middleTextRadio";
    QTest::newRow("bottom background")
        << 4 << "bottomArea" << QStringList() << "bottomBackgroundCaption"
        << "bottomBackgroundRadio";
    QTest::newRow("bottom text") << 5 << ""
                                 << QStringList { "bottomBackgroundCaption", "bottomTextCaption" }
                                 << "bottomTextCaption"
                                 << "bottomTextRadio";
}

// A colour set in the scheme from elsewhere reaches exactly its own places on the page; the code
// field and the sliders follow it only when its part is the selected one.
void TestMainWindow::schemeChangeShowsOnPage()
{
    QFETCH(int, part);
    QFETCH(QString, area);
    QFETCH(QStringList, textCaptions);
    QFETCH(QString, caption);
    QFETCH(QString, radio);

    const QStringList areas { "topArea", "middleArea", "bottomArea" };
    const QStringList captions { "topBackgroundCaption",    "topTextCaption",
                                 "middleBackgroundCaption", "middleTextCaption",
                                 "bottomBackgroundCaption", "bottomTextCaption" };
    // The state before the change is kept, so that the loops below can also show that nothing else
    // on the page moved.
    QMap<QString, QColor> areasBefore;
    QMap<QString, QString> captionsBefore;
    for (const QString &name : areas)
        areasBefore[name] = m_form->findChild<ColourPanel *>(name)->colour();
    for (const QString &name : captions)
        captionsBefore[name] = m_form->findChild<ColourLabel *>(name)->caption();

    const QColor colour = QColor::fromRgb(0x11, 0x22, 0x33);
    // Goes directly to the scheme and past the window's controls, so the window can learn of it
    // only from the scheme.
    m_scheme->setColour(ColourScheme::Part(part), colour);

    // A text row has an empty area name, which matches none of the three, so there all areas must
    // keep their colour.
    for (const QString &name : areas) {
        const QColor expected = name == area ? colour : areasBefore[name];
        QCOMPARE(m_form->findChild<ColourPanel *>(name)->colour(), expected);
    }
    // Backgrounds have the even numbers 0, 2 and 4, texts the odd ones.
    const QString prefix
        = part % 2 == 0 ? QStringLiteral("Hintergrund: ") : QStringLiteral("Schrift: ");
    for (const QString &name : captions) {
        auto *preview = m_form->findChild<ColourLabel *>(name);
        // Text colour and caption are separate questions: with part 1, topBackgroundCaption is
        // drawn in the new colour, yet its words still give the code of the background.
        QCOMPARE(preview->textColour(),
                 textCaptions.contains(name) ? QColor(0x11, 0x22, 0x33) : QColor(Qt::black));
        QCOMPARE(preview->caption(),
                 name == caption ? prefix + QStringLiteral("#112233") : captionsBefore[name]);
    }
    // The radio button carries the code in its accessible description, so a screen reader can tell
    // the colour of a part that is not selected.
    QCOMPARE(child<QRadioButton>(radio.toLatin1().constData())->accessibleDescription(),
             QStringLiteral("#112233"));
    // The window starts with part 0 selected, so only that row may move the sliders and the code
    // field.
    const bool selected = part == 0;
    QCOMPARE(code(), selected ? QStringLiteral("#112233") : QStringLiteral("#DDDDDD"));
    QCOMPARE(statusCode(m_form.get()), code());
    QCOMPARE(bar("redSlider")->value(), selected ? 0x11 : 221);

    // Selected, the part's colour is on the sliders, in the code field and in the status bar.
    QTest::mouseClick(child<QRadioButton>(radio.toLatin1().constData()), Qt::LeftButton);
    // The click must not write the old slider colour into the newly selected part, so the scheme
    // is asked again. In the row of part 0 the button is already checked and the click changes
    // nothing.
    QCOMPARE(m_scheme->colour(ColourScheme::Part(part)), colour);
    QCOMPARE(slidersColour(m_form.get()), colour);
    QCOMPARE(code(), QStringLiteral("#112233"));
    QCOMPARE(statusCode(m_form.get()), QStringLiteral("#112233"));
    // Now the part is selected in every row, so a second change from outside has to reach the
    // sliders at once. Green 0xDC is 220, the number expected beside its slider.
    m_scheme->setColour(ColourScheme::Part(part), QColor::fromRgb(0xFE, 0xDC, 0xBA));
    QCOMPARE(slidersColour(m_form.get()), QColor::fromRgb(0xFE, 0xDC, 0xBA));
    QCOMPARE(child<QLabel>("greenValueLabel")->text(), QStringLiteral("220"));
    QCOMPARE(code(), QStringLiteral("#FEDCBA"));
}

// Whatever the desktop palette, the page shows the scheme's colours: the text starts black, as
// the captions say, also under a palette whose window text is red.
void TestMainWindow::pageShowsSchemeUnderAnyPalette()
{
    // The window goes first because it points to the pages and the scheme that are replaced below.
    // A new window is needed so that it is built with the red palette already in force.
    m_form.reset();
    const QPalette saved = QApplication::palette();
    QPalette red = saved;
    red.setColor(QPalette::WindowText, QColor(0xC8, 0, 0));
    red.setColor(QPalette::Text, QColor(0xC8, 0, 0));
    QApplication::setPalette(red);
    m_scheme = std::make_unique<ColourScheme>();
    m_pages = std::make_unique<SchemePages>(m_scheme.get());
    m_form = std::make_unique<MainWindow>(m_pages.get(), m_simulation.get(), &m_undoStack);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    const QImage page = child<QWidget>("topArea")->grab().toImage();
    int black = 0;
    int reddish = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // Exact black is the inside of a letter. Smoothed edges in grey have equal channels
            // and count as neither. Red text of (200, 0, 0) is far beyond the margin of 40, and so
            // is its half-tone on #DDDDDD, about (210, 110, 110).
            if (pixel == QColor(Qt::black))
                ++black;
            else if (pixel.red() > pixel.green() + 40)
                ++reddish;
        }
    }
    // The palette belongs to the whole application, so it is put back before the checks: a failing
    // check leaves the function at once and would hand the red palette on to the next tests.
    QApplication::setPalette(saved);
    // Shows that text was drawn at all; without it, an empty picture would also have no red pixel.
    QVERIFY(black > 0);
    QCOMPARE(reddish, 0);
    for (const char *name : { "topBackgroundCaption", "topTextCaption", "middleTextCaption" })
        QCOMPARE(label(name)->textColour(), QColor(Qt::black));

    // Choosing the text moves the sliders to black, the colour the page shows.
    QTest::mouseClick(child<QRadioButton>("topTextRadio"), Qt::LeftButton);
    QCOMPARE(slidersColour(m_form.get()), QColor::fromRgb(0, 0, 0));
    QCOMPARE(code(), QStringLiteral("#000000"));
}

// A translucent colour set into the scheme arrives as the opaque colour of its channels.
void TestMainWindow::translucentColourArrivesOpaque()
{
    // The alpha of 0x40 must be dropped and not blended: mixed with the area behind, the colour on
    // the page would no longer be #123456.
    m_scheme->setColour(ColourScheme::Part::MiddleBackground, QColor(0x12, 0x34, 0x56, 0x40));
    const QColor opaque(0x12, 0x34, 0x56);
    QCOMPARE(child<ColourPanel>("middleArea")->colour(), opaque);
    QCOMPARE(label("middleBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #123456"));
    // Besides the colour the panel reports, a pixel it really paints is checked. The point (200,
    // 90) is near the lower right corner of the 225 by 97 pixels of the area.
    QCOMPARE(QColor(child<ColourPanel>("middleArea")->grab().toImage().pixel(200, 90)), opaque);
}

void TestMainWindow::boldToggle()
{
    ColourLabel *top = label("topBackgroundCaption");
    const int normalWidth = top->width();
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(top->font().bold());
    QVERIFY(!label("topTextCaption")->font().bold());
    // Bold letters need more room and the label has to grow with them. Equal width is accepted
    // because a font may have a bold face that is no wider.
    QVERIFY(top->width() >= normalWidth);
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(!top->font().bold());
    QCOMPARE(top->font().pixelSize(), 13);

    // Italic or underline never survive a toggle.
    QFont decorated = top->font();
    // The italics and underline are put on the normal font, so the next click turns it bold. The
    // toggle has to set the style outright instead of changing the weight of whatever font it
    // finds.
    decorated.setItalic(true);
    decorated.setUnderline(true);
    top->setFont(decorated);
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(top->font().bold());
    QVERIFY(!top->font().italic());
    QVERIFY(!top->font().underline());
}

void TestMainWindow::doubleClickTogglesOnce()
{
    // What a widget receives for a real double click.
    ColourLabel *bottom = label("bottomTextCaption");
    const QPointF at = bottom->rect().center();
    const QPointF global = bottom->mapToGlobal(at);
    // Besides the double click event itself, the sequence holds two presses and two releases. The
    // label must end up bold; one that toggled on each of the two releases, or on each of the two
    // presses, would be back to normal.
    const QEvent::Type sequence[]
        = { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease };
    for (QEvent::Type type : sequence) {
        // The held buttons describe the state after the event, so a release has none, while the
        // button that caused it is still the left one.
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(bottom, &event);
    }
    QVERIFY(bottom->font().bold());
}

void TestMainWindow::hintFollowsThePointer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const QString choose
        = QStringLiteral("Auswahl der Komponente, für die die Farbe eingestellt werden soll");
    // The radio button and the label beside it expect the same words, the hint of the panel they
    // lie in, so the hint has to be sought in the parents when a widget has none.
    QTest::newRow("radio button, hint of its panel") << "middleTextRadio" << choose;
    QTest::newRow("label in the selection panel") << "selectionLabel" << choose;
    QTest::newRow("slider") << "greenSlider"
                            << "Einstellen des grünen Farbanteiles für die ausgewählte Komponente";
    QTest::newRow("preview label") << "middleTextCaption"
                                   << "Mausklick zur Änderung des Schriftstiles (Normal - Fett)";
    QTest::newRow("no hint anywhere") << "redLetter"
                                      << "";
    QTest::newRow("preview area") << "bottomArea"
                                  << "";
}

void TestMainWindow::hintFollowsThePointer()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    // First a widget that has a hint, so the line is filled. Otherwise the rows that expect an
    // empty hint would pass even if moving the pointer never cleared anything.
    hover(child<QWidget>("redSlider"));
    QVERIFY(!statusHint(m_form.get()).isEmpty());
    hover(m_form->findChild<QWidget *>(name));
    QCOMPARE(statusHint(m_form.get()), hint);
    // The status bar's own temporary message must stay unused: while one is shown, QStatusBar
    // hides the ordinary widgets in it, and the code panel would vanish with them.
    QVERIFY(child<QStatusBar>("statusBar")->currentMessage().isEmpty());
}

void TestMainWindow::hintFollowsTheMenu()
{
    auto *datei = child<QMenu>("fileMenu");
    // Opens the menu as the keyboard would. The menu and its hint may appear with a delay, so the
    // QTRY checks run the event loop until the state is reached or the time is up.
    m_form->menuBar()->setActiveAction(datei->menuAction());
    QTRY_VERIFY(datei->isVisible());
    datei->setActiveAction(child<QAction>("quitAction"));
    QTRY_COMPARE(statusHint(m_form.get()), QStringLiteral("Beenden des Programmes"));
    // Closing the menu must take the hint away with it; a hint left behind would describe an item
    // that is no longer visible.
    datei->close();
    QTRY_COMPARE(statusHint(m_form.get()), QString());
}

void TestMainWindow::sliderDrivesCurrentComponent()
{
    // One slider move must reach everything that shows the colour: red goes from 221 to 0, so
    // #DDDDDD becomes #00DDDD in number, caption, area, code field, status bar and scheme.
    bar("redSlider")->setValue(0);
    QCOMPARE(child<QLabel>("redValueLabel")->text(), QStringLiteral("0"));
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #00DDDD"));
    QCOMPARE(child<ColourPanel>("topArea")->colour(), QColor(0, 221, 221));
    QCOMPARE(code(), QStringLiteral("#00DDDD"));
    QCOMPARE(statusCode(m_form.get()), QStringLiteral("#00DDDD"));
    QCOMPARE(m_scheme->colour(ColourScheme::Part::TopBackground), QColor::fromRgb(0, 221, 221));
    // The green strip keeps red and blue from the sliders, now 0 and 221, and runs through green
    // from row 0 to row 255. The two pixels are its opposite corners, the strip being 12 pixels
    // wide.
    const QImage green = child<GradientStrip>("greenStrip")->grab().toImage();
    QCOMPARE(QColor(green.pixel(0, 0)), QColor(0, 0, 221));
    QCOMPARE(QColor(green.pixel(11, 255)), QColor(0, 255, 221));
}

void TestMainWindow::stripRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    // Sliders at 10, 20, 30.
    QTest::newRow("red 0") << "redStrip" << 0 << QColor(0, 20, 30);
    // In each strip its own channel equals the row number and the other two come from the sliders.
    // So red 128 gives (128, 20, 30), and the red slider's own value of 10 has no effect on the
    // red strip.
    QTest::newRow("red 128") << "redStrip" << 128 << QColor(128, 20, 30);
    QTest::newRow("red 255") << "redStrip" << 255 << QColor(255, 20, 30);
    QTest::newRow("green 0") << "greenStrip" << 0 << QColor(10, 0, 30);
    QTest::newRow("green 128") << "greenStrip" << 128 << QColor(10, 128, 30);
    QTest::newRow("green 255") << "greenStrip" << 255 << QColor(10, 255, 30);
    QTest::newRow("blue 0") << "blueStrip" << 0 << QColor(10, 20, 0);
    QTest::newRow("blue 128") << "blueStrip" << 128 << QColor(10, 20, 128);
    QTest::newRow("blue 255") << "blueStrip" << 255 << QColor(10, 20, 255);
}

void TestMainWindow::stripRows()
{
    QFETCH(QString, box);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    moveSliders(m_form.get(), 10, 20, 30);
    auto *strip = m_form->findChild<GradientStrip *>(box);
    QCOMPARE(paintedRowColour(strip, row), colour);
    // What is on screen: the widget rendered, also after it was covered and uncovered.
    strip->update();
    const QImage shown = strip->grab().toImage();
    // Left edge, middle and right edge of the 12 columns: a row has one colour over its full
    // width.
    for (int x : { 0, 5, 11 })
        QCOMPARE(QColor(shown.pixel(x, row)), colour);
}

void TestMainWindow::setSlidersWithSliderColourMovesNothing()
{
    int changes = 0;
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        connect(bar(name), &QSlider::valueChanged, this, [&changes] { ++changes; });
    auto *sliders = child<ChannelSliders>("channelSliders");
    // The sliders already stand at 221, and a slider sends valueChanged only when its value
    // differs, so showing the same colour again must stay silent.
    sliders->showColour(QColor::fromRgb(221, 221, 221));
    QCOMPARE(changes, 0);
    // Only green differs, so one signal is expected; red and blue must not report a change that
    // did not happen.
    sliders->showColour(QColor::fromRgb(221, 0, 221));
    QCOMPARE(changes, 1);
}

void TestMainWindow::selectingComponentCascades()
{
    QStringList captions;
    // Notes the caption at the very moment the code field changes. One entry means that the code
    // went from #DDDDDD to #000000 in one go, without stops such as #00DDDD while the sliders
    // moved one by one, and that the caption was right throughout.
    connect(child<QLineEdit>("codeField"), &QLineEdit::textChanged, this,
            [&] { captions << label("topTextCaption")->caption(); });
    // Selecting a part is a change of view. Any signal counted here would mean that moving the
    // sliders had written a colour back into the scheme.
    QSignalSpy changes(m_scheme.get(), &ColourScheme::coloursChanged);
    QTest::mouseClick(child<QRadioButton>("topTextRadio"), Qt::LeftButton);
    QCOMPARE(m_form->selectedPart(), ColourScheme::Part::TopText);
    // The sliders move to the part's colour; the part itself never takes another colour.
    QCOMPARE(captions, QStringList({ "Schrift: #000000" }));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(code(), QStringLiteral("#000000"));
    QCOMPARE(m_scheme->colour(ColourScheme::Part::TopText), QColor::fromRgb(0, 0, 0));
    QCOMPARE(label("topBackgroundCaption")->textColour(), QColor(Qt::black));
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        QCOMPARE(bar(name)->value(), 0);
    QCOMPARE(child<QLabel>("blueValueLabel")->text(), QStringLiteral("0"));

    // Back to the background, whose colour the sliders then show again.
    captions.clear();
    // On the way back the background must still have its own colour and not the black that the
    // sliders showed for the text.
    QTest::mouseClick(child<QRadioButton>("topBackgroundRadio"), Qt::LeftButton);
    QCOMPARE(m_form->selectedPart(), ColourScheme::Part::TopBackground);
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #DDDDDD"));
    QCOMPARE(changes.count(), 0);
}

void TestMainWindow::checkedRadioClickDoesNothing()
{
    int changes = 0;
    connect(bar("redSlider"), &QSlider::valueChanged, this, [&changes] { ++changes; });
    bar("redSlider")->setValue(100); // the sliders no longer show the top background
    // Moving the slider has itself sent a signal; the count starts over so that it holds only what
    // the click causes.
    changes = 0;
    QTest::mouseClick(child<QRadioButton>("topBackgroundRadio"), Qt::LeftButton);
    QCOMPARE(changes, 0);
    QCOMPARE(bar("redSlider")->value(), 100);
}

// From and to are object names, and the part is the number expected for the button reached. The
// rows cover a step within an area, steps between areas in both directions and the wrap at both
// ends.
void TestMainWindow::arrowKeysSelectComponent_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("part");
    QTest::newRow("down from the top")
        << "topBackgroundRadio" << int(Qt::Key_Down) << "topTextRadio" << 1;
    QTest::newRow("down into the middle")
        << "topTextRadio" << int(Qt::Key_Down) << "middleBackgroundRadio" << 2;
    QTest::newRow("right out of the middle")
        << "middleTextRadio" << int(Qt::Key_Right) << "bottomBackgroundRadio" << 4;
    QTest::newRow("down from the last wraps")
        << "bottomTextRadio" << int(Qt::Key_Down) << "topBackgroundRadio" << 0;
    QTest::newRow("up from the first wraps")
        << "topBackgroundRadio" << int(Qt::Key_Up) << "bottomTextRadio" << 5;
    QTest::newRow("left back into the middle")
        << "bottomBackgroundRadio" << int(Qt::Key_Left) << "middleTextRadio" << 3;
}

// The arrow keys go through the six parts in their order, whatever the buttons' places.
void TestMainWindow::arrowKeysSelectComponent()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(int, part);
    // Qt reports a focus widget only for the active window, so without the activation the focus
    // check below would fail whatever the keys do.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *start = child<QRadioButton>(from.toLatin1().constData());
    // Checks the button from code, which has to select its part just as a click does; focus is set
    // separately, because setChecked does not move it.
    start->setChecked(true);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QVERIFY(child<QRadioButton>(to.toLatin1().constData())->isChecked());
    QCOMPARE(m_form->selectedPart(), ColourScheme::Part(part));
    // Check mark and focus have to move together, or the next arrow key would start from the wrong
    // button.
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(to.toLatin1().constData()));
    QCOMPARE(slidersColour(m_form.get()), m_scheme->colour(ColourScheme::Part(part)));
}

// Alt+H, the mnemonic of "HTML-Farbe", takes the focus to the read-only code field.
void TestMainWindow::mnemonicReachesTheCodeField()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The key goes to the window, not to a widget with a mnemonic, because Qt looks mnemonics up
    // for the window as a whole.
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("codeField"));
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
}

void TestMainWindow::executeLoad()
{
    // The six colours are given in the order of the parts, top background first and bottom text
    // last. showLoadedScheme follows setColours, as the window can only show what the scheme
    // already holds.
    m_scheme->setColours({ QColor::fromRgb(0x11, 0x22, 0x33), QColor::fromRgb(0x44, 0x55, 0x66),
                           QColor::fromRgb(0x77, 0x88, 0x99), QColor::fromRgb(0xAA, 0xBB, 0xCC),
                           QColor::fromRgb(0xDD, 0xEE, 0xFF), QColor::fromRgb(0x00, 0x11, 0x22) });
    m_form->showLoadedScheme();
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #112233"));
    QCOMPARE(label("topTextCaption")->caption(), QStringLiteral("Schrift: #445566"));
    QCOMPARE(label("middleBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #778899"));
    QCOMPARE(label("middleTextCaption")->caption(), QStringLiteral("Schrift: #AABBCC"));
    QCOMPARE(label("bottomBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #DDEEFF"));
    QCOMPARE(label("bottomTextCaption")->caption(), QStringLiteral("Schrift: #001122"));
    // The label that names the background is itself drawn in the text colour of its area, here
    // #AABBCC.
    QCOMPARE(label("middleBackgroundCaption")->textColour(), QColor(0xAA, 0xBB, 0xCC));
    QCOMPARE(child<ColourPanel>("bottomArea")->colour(), QColor(0xDD, 0xEE, 0xFF));
    QVERIFY(child<QRadioButton>("topBackgroundRadio")->isChecked());
    QCOMPARE(m_form->selectedPart(), ColourScheme::Part::TopBackground);
    // The sliders stand at the top background #112233, that is 17, 34 and 51.
    QCOMPARE(bar("redSlider")->value(), 17);
    QCOMPARE(bar("greenSlider")->value(), 34);
    QCOMPARE(bar("blueSlider")->value(), 51);
    QCOMPARE(code(), QStringLiteral("#112233"));
    QCOMPARE(statusCode(m_form.get()), QStringLiteral("#112233"));
}

void TestMainWindow::executeLoadMovesTheCheckMark()
{
    // Starts from the last part, so that the selection has a way to go: loading a scheme returns
    // it to the top background.
    QTest::mouseClick(child<QRadioButton>("bottomTextRadio"), Qt::LeftButton);
    QCOMPARE(m_form->selectedPart(), ColourScheme::Part::BottomText);
    const ColourScheme::Colours loaded
        = { QColor::fromRgb(1, 2, 3),    QColor::fromRgb(4, 5, 6),    QColor::fromRgb(7, 8, 9),
            QColor::fromRgb(10, 11, 12), QColor::fromRgb(13, 14, 15), QColor::fromRgb(16, 17, 18) };
    m_scheme->setColours(loaded);
    m_form->showLoadedScheme();
    QVERIFY(child<QRadioButton>("topBackgroundRadio")->isChecked());
    QVERIFY(!child<QRadioButton>("bottomTextRadio")->isChecked());
    QCOMPARE(m_form->selectedPart(), ColourScheme::Part::TopBackground);
    // Every part keeps the loaded colour, also the one selected before.
    QCOMPARE(m_scheme->colours(), loaded);
    // The channels 16, 17 and 18 are 10, 11 and 12 in hexadecimal. Had the sliders' old colour
    // been written to the part selected before, this caption would show it.
    QCOMPARE(label("bottomTextCaption")->caption(), QStringLiteral("Schrift: #101112"));
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #010203"));
    QCOMPARE(code(), QStringLiteral("#010203"));
}

void TestMainWindow::webSafe_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("safe");
    // Web-safe values are the multiples of 51, and each position goes to the nearest. The pairs
    // sit on both sides of the midpoints 25.5, 76.5, 127.5, 178.5 and 229.5: 25 goes down to 0, 26
    // up to 51. No whole number lies exactly between two of them, so there is no tie to decide.
    const std::pair<int, int> table[]
        = { { 0, 0 },     { 25, 0 },    { 26, 51 },   { 76, 51 },   { 77, 102 },  { 127, 102 },
            { 128, 153 }, { 178, 153 }, { 179, 204 }, { 229, 204 }, { 230, 255 }, { 254, 255 } };
    for (const auto &[position, safe] : table)
        QTest::addRow("%d", position) << position << safe;
}

void TestMainWindow::webSafe()
{
    QFETCH(int, position);
    QFETCH(int, safe);
    // Blue runs against red, so each row tests a second value. Position 26 puts blue at 229, which
    // goes to 204, the same as 255 - 51. Green stays at 221, whose nearest multiple is 204.
    setSliders(position, 221, 255 - position);
    child<QAction>("webSafeAction")->trigger();
    QCOMPARE(bar("redSlider")->value(), safe);
    QCOMPARE(bar("greenSlider")->value(), 204);
    QCOMPARE(bar("blueSlider")->value(), 255 - safe);
    QCOMPARE(child<ColourPanel>("topArea")->colour(), QColor(safe, 204, 255 - safe));

    // Examples from the web colour table.
    setSliders(25, 26, 230);
    QTest::mouseClick(child<QPushButton>("webSafeButton"), Qt::LeftButton);
    QCOMPARE(code(), QStringLiteral("#0033FF"));
    // 128 and 178 both go to 153, which is 99, while 127 goes to 102, which is 66.
    setSliders(128, 127, 178);
    child<QAction>("webSafeAction")->trigger();
    QCOMPARE(code(), QStringLiteral("#996699"));
}

void TestMainWindow::webSafeAtCornersMovesNothing()
{
    int changes = 0;
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        connect(bar(name), &QSlider::valueChanged, this, [&changes] { ++changes; });
    for (int corner : { 0, 255 }) {
        setSliders(corner, corner, corner);
        // Bringing the sliders to the corner has sent signals of its own, and they must not be
        // counted.
        changes = 0;
        // 0 and 255 are web-safe already, so a conversion has nothing to move and no slider may
        // send a signal.
        child<QAction>("webSafeAction")->trigger();
        QCOMPARE(changes, 0);
    }
    setSliders(221, 221, 221);
    child<QAction>("webSafeAction")->trigger();
    QCOMPARE(code(), QStringLiteral("#CCCCCC"));
}

void TestMainWindow::colourDialogFirstUseAndMemory()
{
    QList<QColor> openedAt;
    // The runner takes the place of showing the dialog, which would wait for a user. It reads the
    // colour the dialog opens with, sets another one and returns true, which counts as accepting
    // it.
    ColourDialog::setRunner([&](QColorDialog &dialog) {
        openedAt << dialog.currentColor();
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        return true;
    });
    QTest::mouseClick(child<QPushButton>("colourDialogButton"), Qt::LeftButton);
    child<QAction>("colourDialogAction")->trigger();
    // The runner holds references to this function's variables. It is removed before the first
    // check, because a failing check returns at once and would leave it pointing at variables that
    // no longer exist.
    ColourDialog::setRunner({});

    // The first opening is at black although the selected part is #DDDDDD; the second, through the
    // menu and not the button, is at the colour accepted before. Both ways in share one memory.
    QCOMPARE(openedAt, QList<QColor>({ QColor(Qt::black), QColor(0x12, 0x34, 0x56) }));
    QCOMPARE(bar("redSlider")->value(), 0x12);
    QCOMPARE(bar("greenSlider")->value(), 0x34);
    QCOMPARE(bar("blueSlider")->value(), 0x56);
    QCOMPARE(code(), QStringLiteral("#123456"));
    QCOMPARE(child<ColourPanel>("topArea")->colour(), QColor(0x12, 0x34, 0x56));
}

void TestMainWindow::colourDialogCancel()
{
    // Sets a colour as a user might and then returns false, which counts as cancelling, so the
    // colour set must reach neither the page nor the memory.
    ColourDialog::setRunner([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        return false;
    });
    child<QAction>("colourDialogAction")->trigger();
    ColourDialog::setRunner({});
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
    QCOMPARE(bar("redSlider")->value(), 221);
    // A cancelled dialog keeps no colour: it opens at black again.
    QColor opened;
    // A second opening is the way to see the memory: it still has to be black and not the #123456
    // of the cancelled dialog.
    ColourDialog::setRunner([&opened](QColorDialog &dialog) {
        opened = dialog.currentColor();
        return false;
    });
    child<QAction>("colourDialogAction")->trigger();
    ColourDialog::setRunner({});
    QCOMPARE(opened, QColor(Qt::black));
}

void TestMainWindow::copyPutsCodeOnClipboard()
{
    // Another text is put there first, so that a code left on the clipboard by an earlier test
    // cannot make the check pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    QTest::mouseClick(child<QPushButton>("copyButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#DDDDDD"));
    // Copying also marks the whole code in the field, which shows the user what was copied.
    QCOMPARE(child<QLineEdit>("codeField")->selectedText(), QStringLiteral("#DDDDDD"));

    // The menu item has to copy the present colour: with blue at 0 the code is #DDDD00, not the
    // one copied by the button.
    bar("blueSlider")->setValue(0);
    child<QAction>("copyCodeAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#DDDD00"));
}

void TestMainWindow::copyAsNotation_data()
{
    // The rows address the items by their number in the submenu, so a change in the order of the
    // notations changes which item each row triggers.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("#RRGGBB") << "copyAs0Action"
                             << "#3366CC";
    QTest::newRow("rgb()") << "copyAs1Action"
                           << "rgb(51 102 204)";
    // For 51, 102 and 204 the largest share is 0.8 and the smallest 0.2. Their mean gives 50 %
    // lightness, the difference of 0.6 gives 60 % saturation, and the hue is 60 * (4 + (0.2 - 0.4)
    // / 0.6) = 220 degrees.
    QTest::newRow("hsl()") << "copyAs2Action"
                           << "hsl(220 60% 50%)";
    // The figures are rounded, yet pasting them has to lead back to #3366CC exactly, so fewer
    // digits could break the last check of copyAsNotation.
    QTest::newRow("oklch()") << "copyAs3Action"
                             << "oklch(53.2% 0.168 262.3)";
}

// "Farbwert kopieren als" puts the selected part's colour on the clipboard in the notation, says so
// in the status bar, and the copy pasted back gives the same colour.
void TestMainWindow::copyAsNotation()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    setSliders(0x33, 0x66, 0xCC);
    auto *action = child<QAction>(qPrintable(item));
    QVERIFY(child<QMenu>("copyAsMenu")->actions().contains(action));
    action->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(statusHint(m_form.get()), QStringLiteral("In die Zwischenablage kopiert: ") + text);
    // Another part is selected before pasting. It is black until then, so #3366CC in the code
    // field can only have come from the clipboard.
    QTest::mouseClick(child<QRadioButton>("bottomTextRadio"), Qt::LeftButton);
    child<QAction>("pasteColourAction")->trigger();
    QCOMPARE(code(), QStringLiteral("#3366CC"));
}

// Ctrl+C copies the selected part's code where no field has the focus; in the code field it copies
// what is selected there.
void TestMainWindow::controlCCopiesTheCode()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // A slider has no use for Ctrl+C itself, so the key goes on to the window's menu item.
    bar("redSlider")->setFocus();
    QTest::keyClick(bar("redSlider"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#DDDDDD"));
    auto *field = child<QLineEdit>("codeField");
    field->setFocus();
    // Two characters from position 1 on, that is the first DD after the number sign. This differs
    // from the whole code, so the check can tell the field's own copying from that of the menu
    // item.
    field->setSelection(1, 2);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DD"));
}

// A colour picked from the screen goes to the selected part as one step; a cancelled pick changes
// nothing.
void TestMainWindow::pickedColourIsOneStep()
{
    auto *picker = child<ScreenColourPicker>("screenPicker");
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);
    // The picker's signals are sent by hand, so no pixel has to be chosen on a real screen; what
    // is tested is how the window answers them.
    emit picker->cancelled();
    // Neither the cancelled pick nor the selection of a part just before may leave a step on the
    // undo stack.
    QCOMPARE(m_undoStack.count(), 0);
    emit picker->picked(QColor::fromRgb(0x33, 0x66, 0xFF));
    QCOMPARE(m_scheme->colour(ColourScheme::Part::MiddleText), QColor::fromRgb(0x33, 0x66, 0xFF));
    QCOMPARE(code(), QStringLiteral("#3366FF"));
    // Three channels change, yet undoing has to take them back together, so there must be one step
    // and not one for each slider.
    QCOMPARE(m_undoStack.count(), 1);
    QCOMPARE(m_undoStack.undoText(), QStringLiteral("Farbe vom Bildschirm"));
}

void TestMainWindow::menuItemsShareTheHandlers()
{
    // The same values as in the button's example in webSafe: 25, 26 and 230 become 00, 33 and FF,
    // here through the menu item.
    setSliders(25, 26, 230);
    child<QAction>("webSafeAction")->trigger();
    QCOMPARE(code(), QStringLiteral("#0033FF"));
}

void TestMainWindow::shortcuts_data()
{
    // The name is that of the action, and the shortcut is the one that shortcut() returns, the
    // first if an action has several.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("copyCodeAction") << "copyCodeAction" << QKeySequence(Qt::CTRL | Qt::Key_C);
    QTest::newRow("pasteColourAction") << "pasteColourAction" << QKeySequence(Qt::CTRL | Qt::Key_V);
    QTest::newRow("enterColourAction") << "enterColourAction" << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("pickColourAction") << "pickColourAction" << QKeySequence(Qt::CTRL | Qt::Key_B);
    QTest::newRow("pasteCssAction")
        << "pasteCssAction" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    QTest::newRow("undoAction") << "undoAction" << QKeySequence(Qt::CTRL | Qt::Key_Z);
}

void TestMainWindow::shortcuts()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, shortcut);
    QCOMPARE(m_form->findChild<QAction *>(name)->shortcut(), shortcut);
}

// No key of the window's items, shortcut or mnemonic of the menu bar, belongs to two of them.
void TestMainWindow::shortcutsAreUnique()
{
    // Maps each key to the item that has it, so that a clash can be reported with the names of
    // both.
    QHash<QKeySequence, QString> owners;
    const QList<QAction *> actions = m_form->findChildren<QAction *>();
    for (const QAction *action : actions) {
        // Goes through every shortcut of an action, not just the first. An action without any has
        // an empty list and adds nothing.
        for (const QKeySequence &key : action->shortcuts()) {
            QVERIFY2(!owners.contains(key),
                     qPrintable(key.toString() + QStringLiteral(": ") + owners.value(key)
                                + QStringLiteral(", ") + action->objectName()));
            owners.insert(key, action->objectName());
        }
    }
    for (const QAction *item : m_form->menuBar()->actions()) {
        // A mnemonic becomes a key sequence, Alt+D for "&Datei", and goes into the same map as the
        // shortcuts. An item that used Alt+D as its shortcut would therefore be found as well.
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        QVERIFY(!key.isEmpty());
        QVERIFY2(!owners.contains(key), qPrintable(key.toString()));
        owners.insert(key, item->text());
    }
}

// Within a menu each item has a letter of its own: a letter that two items shared would only
// move between them (Alt+B, F must still copy the code).
void TestMainWindow::menuLettersAreUnique_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("Datei") << "fileMenu";
    QTest::newRow("Bearbeiten") << "editMenu";
    QTest::newRow("Ansicht") << "viewMenu";
}

void TestMainWindow::menuLettersAreUnique()
{
    QFETCH(QString, menu);
    QHash<QKeySequence, QString> owners;
    // Looks at one menu's own entries; a submenu counts through its title, and the items inside it
    // are not compared.
    for (const QAction *item : child<QMenu>(qPrintable(menu))->actions()) {
        if (item->isSeparator())
            continue;
        // The Alt form serves here only as a key for comparing letters. Separators have no text
        // and were passed over before, as the check for an empty mnemonic would reject them.
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        QVERIFY2(!key.isEmpty(), qPrintable(item->text()));
        QVERIFY2(!owners.contains(key),
                 qPrintable(owners.value(key) + QStringLiteral(", ") + item->text()));
        owners.insert(key, item->text());
    }
}

void TestMainWindow::focusAndTabOrder()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The red slider has the focus as soon as the window is active, so it is the starting point
    // for the round below.
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("redSlider"));
    QStringList order;
    // Seven presses for seven stops: the last one must come back to the red slider, which closes
    // the circle. The code field is missing from it, and the six radio buttons count as one stop,
    // at the checked one.
    for (int i = 0; i < 7; ++i) {
        // Each press goes to the widget that has the focus at that time, as a real keyboard would
        // send it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
             QStringList({ "greenSlider", "blueSlider", "colourDialogButton", "copyButton",
                           "webSafeButton", "topBackgroundRadio", "redSlider" }));
}

void TestMainWindow::tabReachesTheCheckedRadioButton()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The group's stop is the checked button, so once another part is selected Tab must land there
    // and not on the first button.
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);
    child<QWidget>("webSafeButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("middleTextRadio"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("redSlider"));
    // Backwards from the red slider the same button has to be reached again, so both directions
    // agree on the group's stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("middleTextRadio"));
}

void TestMainWindow::cssOfInitialPage()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    child<QAction>("copyCssAction")->trigger();
    // The text is compared as a whole, with comment, indentation, order of the parts and final
    // line break, so any change of layout in the export shows up here.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("/* Farbschema */\n"
                            ":root {\n"
                            "  --oben-hintergrund: #DDDDDD;\n"
                            "  --oben-schrift: #000000;\n"
                            "  --mitte-hintergrund: #999999;\n"
                            "  --mitte-schrift: #000000;\n"
                            "  --unten-hintergrund: #BBBBBB;\n"
                            "  --unten-schrift: #000000;\n"
                            "}\n"));
}

void TestMainWindow::cssAfterLoad()
{
    m_scheme->setColours({ QColor::fromRgb(0x11, 0x22, 0x33), QColor::fromRgb(0x44, 0x55, 0x66),
                           QColor::fromRgb(0x77, 0x88, 0x99), QColor::fromRgb(0xAA, 0xBB, 0xCC),
                           QColor::fromRgb(0xDD, 0xEE, 0xFF), QColor::fromRgb(0x00, 0x11, 0x22) });
    m_form->showLoadedScheme();
    // A colour given in another form arrives as its RGB colour, and the copy says so.
    m_scheme->setColour(ColourScheme::Part::BottomText, QColor(0x12, 0x00, 0x34).toHsv());
    // The HSV form of #120034 must be written as the RGB code. The two lines for the bottom area
    // differ from the loaded scheme in the text alone, which changed after loading.
    child<QAction>("copyCssAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("/* Farbschema */\n"
                            ":root {\n"
                            "  --oben-hintergrund: #112233;\n"
                            "  --oben-schrift: #445566;\n"
                            "  --mitte-hintergrund: #778899;\n"
                            "  --mitte-schrift: #AABBCC;\n"
                            "  --unten-hintergrund: #DDEEFF;\n"
                            "  --unten-schrift: #120034;\n"
                            "}\n"));
    // The page and the copy have to agree on the code of a colour that came in as HSV.
    QCOMPARE(label("bottomTextCaption")->caption(), QStringLiteral("Schrift: #120034"));
}

// Supplies main, which creates the application object and then runs the test object; the
// application has to exist before any widget is made.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
