/*
 * Operates the main form through its named child widgets and checks what the user would see:
 * layout, captions, menus, hints, colours, dialogs and clipboard. A fresh form is built for each
 * test and each table row, while CurrentComponent, LoadedScheme and MainForm are globals shared
 * with the program. CurrentComponent, from 1 to 6, says which background or text a colour goes to.
 * Moving a slider sends the combined colour to that component, its caption, the code field and the
 * status bar. Selecting a component runs the other way and moves the sliders to its colour.
 */
#include "forms/contrastwindow.h"
#include "forms/mainunit.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/paintbox.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QAction>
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
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

#include <memory>

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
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

    void changeMyColor_data();
    void changeMyColor();
    void changeMyColorKeepsSystemReference();
    void changeMyColorOutsideTheComponents();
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
    void arrowKeysSelectComponent();
    void executeLoad();
    void executeLoadMovesTheCheckMark();

    void webSafe_data();
    void webSafe();
    void webSafeAtCornersMovesNothing();
    void colourDialogFirstUseAndMemory();
    void colourDialogCancel();
    void copyPutsCodeOnClipboard();
    void menuItemsShareTheHandlers();
    void focusAndTabOrder();
    void tabReachesTheCheckedRadioButton();

    void contrastMenuRaisesTheSameWindow();
    void contrastWindowFollowsTheSliders();
    void cssOfInitialPage();
    void cssAfterLoad();

private:
    // Looks a widget up by type and object name. A wrong name or type ends the whole program
    // through qFatal, so callers may use the result without checking it.
    template<typename T> T *child(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    ColourLabel *label(const char *name) const { return child<ColourLabel>(name); }
    TrackBar *bar(const char *name) const { return child<TrackBar>(name); }
    QString code() const { return child<QLineEdit>("EditHex")->text(); }
    void setSliders(int red, int green, int blue);
    void hover(QWidget *widget);

    // Owned here and rebuilt by init(), so pointers to child widgets must not be kept from one
    // test to the next.
    std::unique_ptr<TMainForm> m_form;
};

void TestMainForm::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QPalette palette = QApplication::palette();
    // Text that refers to the window text colour is expected to read #000000, so the role is fixed
    // to black whatever the desktop theme is. This has to happen before init() builds a form.
    palette.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(palette);
}

void TestMainForm::init()
{
    m_form = std::make_unique<TMainForm>();
    // The global is set before the form is shown, so code that runs during showing can already use
    // it.
    MainForm = m_form.get();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestMainForm::cleanup()
{
    // Cleared before the form is deleted, so the global never points to a destroyed form.
    MainForm = nullptr;
    m_form.reset();
}

// Moves the bars one after another, and each real move recolours the current component. The
// component therefore passes through up to two intermediate colours before it reaches the wanted
// one.
void TestMainForm::setSliders(int red, int green, int blue)
{
    bar("RedBar")->setPosition(red);
    bar("GreenBar")->setPosition(green);
    bar("BlueBar")->setPosition(blue);
}

void TestMainForm::hover(QWidget *widget)
{
    const QPoint local = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(local));
    QTest::mouseMove(widget, local);
    // An explicit move event reaches the widget even where moving the cursor alone produces none.
    // The events still waiting are then processed, so the hint is up to date when the caller reads
    // it.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(widget->mapToGlobal(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QCoreApplication::processEvents();
}

void TestMainForm::windowFrame()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tintvane"));
    const int menuHeight = m_form->menuBar()->height();
    QVERIFY(menuHeight > 0);
    // 531 is the 512 of the central area plus the 19 of the status bar. The height of the menu bar
    // depends on style and font, so it is measured and not fixed.
    QCOMPARE(m_form->size(), QSize(784, 531 + menuHeight));
    // Equal limits mean that the window cannot be resized.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(m_form->centralWidget()->geometry(), QRect(0, menuHeight, 784, 512));
    QCOMPARE(child<QStatusBar>("StatusBar1")->geometry(), QRect(0, menuHeight + 512, 784, 19));
    QVERIFY(!child<QStatusBar>("StatusBar1")->isSizeGripEnabled());
    QCOMPARE(m_form->font().pixelSize(), 11);
    QCOMPARE(m_form->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));

    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of tolerance allows for rounding when the space left over is an odd number.
    QVERIFY(qAbs(m_form->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(m_form->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestMainForm::regions_data()
{
    // The rectangles are relative to the parent widget, which is why a nested one such as GreenBox
    // can start at 0,0. The strips are 256 high, one row for each value of a channel.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("TrackPanel") << "TrackPanel" << QRect(8, 8, 241, 297);
    QTest::newRow("ChoosePanel") << "ChoosePanel" << QRect(8, 312, 241, 193);
    QTest::newRow("ShowPanel") << "ShowPanel" << QRect(256, 8, 521, 497);
    QTest::newRow("Oben") << "Oben" << QRect(8, 8, 505, 257);
    QTest::newRow("Mitte") << "Mitte" << QRect(232, 160, 225, 97);
    QTest::newRow("Unten") << "Unten" << QRect(8, 264, 505, 225);
    QTest::newRow("RedBar") << "RedBar" << QRect(16, 22, 20, 269);
    QTest::newRow("BluePanel") << "BluePanel" << QRect(131, 28, 12, 256);
    QTest::newRow("GreenBox") << "GreenBox" << QRect(0, 0, 12, 256);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(152, 200, 81, 81);
    QTest::newRow("EditHex") << "EditHex" << QRect(5, 20, 73, 21);
    QTest::newRow("CopyButton") << "CopyButton" << QRect(8, 48, 65, 25);
    QTest::newRow("DialogButton") << "DialogButton" << QRect(160, 32, 65, 25);
    QTest::newRow("WebButton") << "WebButton" << QRect(160, 72, 65, 25);
    QTest::newRow("RUntenS") << "RUntenS" << QRect(32, 144, 89, 17);
    QTest::newRow("Bevel2") << "Bevel2" << QRect(104, 56, 105, 57);
}

void TestMainForm::regions()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    // The lookup asks for the common base class, so a single table serves all kinds of widgets.
    QWidget *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);
}

void TestMainForm::initialPage()
{
    const std::pair<const char *, const char *> captions[] = {
        { "LObenH", "Hintergrund: #DDDDDD" },  { "LObenS", "Schrift: #000000" },
        { "LMitteH", "Hintergrund: #999999" }, { "LMitteS", "Schrift: #000000" },
        { "LUntenH", "Hintergrund: #BBBBBB" }, { "LUntenS", "Schrift: #000000" },
    };
    for (const auto &[name, caption] : captions) {
        ColourLabel *preview = label(name);
        QCOMPARE(preview->caption(), QString::fromUtf8(caption));
        // The text colour is stored as a reference to a system colour, although the caption
        // already shows the code it resolves to.
        QCOMPARE(preview->fontColor(), clWindowText);
        QCOMPARE(preview->font().pixelSize(), 13);
        QVERIFY(!preview->autoFillBackground());
        QCOMPARE(preview->statusTip(),
                 QStringLiteral("Mausklick zur Änderung des Schriftstiles (Normal - Fett)"));
    }
    QCOMPARE(child<ColourPanel>("Oben")->color(), ColourValue(0x00DDDDDD));
    QCOMPARE(child<ColourPanel>("Mitte")->color(), ColourValue(0x00999999));
    QCOMPARE(child<ColourPanel>("Unten")->color(), ColourValue(0x00BBBBBB));
    // Mitte lies inside Oben, so its position counts from the corner of Oben.
    QCOMPARE(child<ColourPanel>("Mitte")->parentWidget(), child<ColourPanel>("Oben"));

    auto *edit = child<QLineEdit>("EditHex");
    QCOMPARE(edit->text(), QStringLiteral("#DDDDDD"));
    QVERIFY(edit->isReadOnly());
    QVERIFY(!edit->hasFrame());
    // The field can be read but is left out of the Tab order.
    QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
    QCOMPARE(child<QGroupBox>("GroupBox1")->title(), QStringLiteral("HTML-Farbe "));
    QCOMPARE(m_form->statusPanelText(0), QString());
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#DDDDDD"));

    QCOMPARE(CurrentComponent, 1);
    // This holds as long as no earlier test assigns LoadedScheme. Qt Test runs the slots in the
    // order of their declaration, and the tests that load a scheme come later.
    for (ColourValue entry : LoadedScheme)
        QCOMPARE(entry, clBtnFace);
    // 221 is 0xDD, the channel value of the initial top background.
    for (const char *name : { "RedBar", "GreenBar", "BlueBar" })
        QCOMPARE(bar(name)->position(), 221);
    for (const char *name : { "RedLabel", "GreenLabel", "BlueLabel" })
        QCOMPARE(child<QLabel>(name)->text(), QStringLiteral("221"));
    QVERIFY(child<QRadioButton>("RObenH")->isChecked());
}

void TestMainForm::menu_data()
{
    // An empty menu name marks an entry that sits directly on the menu bar. The hint is compared
    // with the status tip of the action.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    const QString dialogHint = QStringLiteral(
        "Aufruf eines Dialoges als Alternative zur Farbeinstellung mittels der Schieberegler");
    QTest::newRow("Farbauswahldialog1") << "Farbauswahldialog1"
                                        << "Datei1"
                                        << "&Farbauswahldialog ..." << dialogHint;
    QTest::newRow("Schemaladenspeichern1")
        << "Schemaladenspeichern1"
        << "Datei1"
        << "&Schema laden/speichern ..."
        << "Dialog zum Abspeichern des aktuellen oder Laden bzw. Löschen eines bereits "
           "gespeicherten Farbschemas";
    QTest::newRow("Beenden1") << "Beenden1"
                              << "Datei1"
                              << "&Beenden"
                              << "Beenden des Programmes";
    QTest::newRow("Farbwertkopieren1")
        << "Farbwertkopieren1"
        << "Bearbeiten1"
        << "&Farbwert kopieren"
        << "Kopieren des aktuellen HTML - Farbwertes in die Zwischenablage zur Übernahme in "
           "andere Programme";
    QTest::newRow("Webfarbeerzwingen1")
        << "Webfarbeerzwingen1"
        << "Bearbeiten1"
        << "Umwandeln in &Webfarbe"
        << "Umwandlung der aktuell eingestellten Farbe in die nächstliegende \"websichere\" "
           "Farbe";
    QTest::newRow("SchemaalsCSSkopieren1")
        << "SchemaalsCSSkopieren1"
        << "Bearbeiten1"
        << "Schema als &CSS kopieren"
        << "Kopieren aller sechs Farben des Schemas als CSS in die Zwischenablage";
    QTest::newRow("Kontrastprfen1")
        << "Kontrastprfen1"
        << "Bearbeiten1"
        << "&Kontrast prüfen ..."
        << "Anzeige des Kontrastes von Schrift und Hintergrund der drei Bereiche";
    QTest::newRow("Info1") << "Info1"
                           << ""
                           << "&Info"
                           << "";
}

void TestMainForm::menu()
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
        QVERIFY(!owner->toolTipsVisible());
    }

    // This local variable hides the helper function bar() for the rest of the test. The checks
    // from here on do not depend on the row and simply run again for each one.
    const QList<QAction *> bar = m_form->menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar.at(0)->text(), QStringLiteral("&Datei"));
    QCOMPARE(bar.at(1)->text(), QStringLiteral("&Bearbeiten"));
    const QList<QAction *> datei = child<QMenu>("Datei1")->actions();
    // Separators count as actions: three entries and one separator here, four entries and one
    // separator in the second menu.
    QCOMPARE(datei.size(), 4);
    QVERIFY(datei.at(2)->isSeparator());
    QCOMPARE(datei.at(2)->objectName(), QStringLiteral("N1"));
    const QList<QAction *> bearbeiten = child<QMenu>("Bearbeiten1")->actions();
    QCOMPARE(bearbeiten.size(), 5);
    QCOMPARE(bearbeiten.at(0)->objectName(), QStringLiteral("Farbwertkopieren1"));
    QCOMPARE(bearbeiten.at(1)->objectName(), QStringLiteral("Webfarbeerzwingen1"));
    QVERIFY(bearbeiten.at(2)->isSeparator());
    QCOMPARE(bearbeiten.at(2)->objectName(), QStringLiteral("N2"));
    QCOMPARE(bearbeiten.at(3)->objectName(), QStringLiteral("SchemaalsCSSkopieren1"));
    QCOMPARE(bearbeiten.at(4)->objectName(), QStringLiteral("Kontrastprfen1"));
}

void TestMainForm::beendenClosesTheWindow()
{
    QVERIFY(m_form->isVisible());
    child<QAction>("Beenden1")->trigger();
    // Closing only hides the form. It must still exist afterwards, because it is queried here and
    // deleted later by cleanup().
    QVERIFY(!m_form->isVisible());
}

// Odd components are backgrounds and recolour one panel. Even ones are texts and recolour both
// labels of their area, but only the second label shows the text colour, so one caption changes in
// either case. An empty panel name matches no panel.
void TestMainForm::changeMyColor_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("textLabels");
    QTest::addColumn<QString>("captionLabel");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1 top background") << 1 << "Oben" << QStringList() << "LObenH"
                                      << "Hintergrund: #112233";
    QTest::newRow("2 top text") << 2 << "" << QStringList { "LObenH", "LObenS" } << "LObenS"
                                << "Schrift: #112233";
    QTest::newRow("3 middle background") << 3 << "Mitte" << QStringList() << "LMitteH"
                                         << "Hintergrund: #112233";
    QTest::newRow("4 middle text") << 4 << "" << QStringList { "LMitteH", "LMitteS" } << "LMitteS"
                                   << "Schrift: #112233";
    QTest::newRow("5 bottom background") << 5 << "Unten" << QStringList() << "LUntenH"
                                         << "Hintergrund: #112233";
    QTest::newRow("6 bottom text") << 6 << "" << QStringList { "LUntenH", "LUntenS" } << "LUntenS"
                                   << "Schrift: #112233";
}

void TestMainForm::changeMyColor()
{
    QFETCH(int, component);
    QFETCH(QString, panel);
    QFETCH(QStringList, textLabels);
    QFETCH(QString, captionLabel);
    QFETCH(QString, caption);

    const QStringList panels { "Oben", "Mitte", "Unten" };
    const QStringList labels { "LObenH", "LObenS", "LMitteH", "LMitteS", "LUntenH", "LUntenS" };
    // The state before the change is kept so that the panels and captions that are not addressed
    // can be shown to stay as they were.
    QMap<QString, ColourValue> panelsBefore;
    QMap<QString, QString> captionsBefore;
    for (const QString &name : panels)
        panelsBefore[name] = m_form->findChild<ColourPanel *>(name)->color();
    for (const QString &name : labels)
        captionsBefore[name] = m_form->findChild<ColourLabel *>(name)->caption();

    // Set directly and not through a radio button, so the sliders stay where they are and
    // ChangeMyColor() is tested alone.
    CurrentComponent = component;
    const ColourValue colour = RGB(0x11, 0x22, 0x33);
    m_form->ChangeMyColor(colour);

    for (const QString &name : panels) {
        const ColourValue expected = name == panel ? colour : panelsBefore[name];
        QCOMPARE(m_form->findChild<ColourPanel *>(name)->color(), expected);
    }
    for (const QString &name : labels) {
        auto *preview = m_form->findChild<ColourLabel *>(name);
        // Labels outside the changed area must still hold the reference of a fresh form.
        QCOMPARE(preview->fontColor(), textLabels.contains(name) ? colour : clWindowText);
        QCOMPARE(preview->caption(), name == captionLabel ? caption : captionsBefore[name]);
    }
    QCOMPARE(code(), QStringLiteral("#112233"));
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#112233"));
}

void TestMainForm::changeMyColorKeepsSystemReference()
{
    CurrentComponent = 3;
    m_form->ChangeMyColor(clBtnFace);
    // The panel keeps the reference itself. Only what is shown, the caption, the code and the
    // drawn colour, is resolved through the palette.
    QCOMPARE(child<ColourPanel>("Mitte")->color(), clBtnFace);
    const QColor face = QApplication::palette().color(QPalette::Button);
    // QColor::name() returns lower case letters, while the form writes its codes in upper case.
    const QString faceCode = face.name(QColor::HexRgb).toUpper();
    QCOMPARE(label("LMitteH")->caption(), QStringLiteral("Hintergrund: ") + faceCode);
    QCOMPARE(code(), faceCode);
    QCOMPARE(child<ColourPanel>("Mitte")->shownColor(), face);
    // The panel is 225 by 97, so this pixel lies near its lower right corner.
    QCOMPARE(QColor(child<ColourPanel>("Mitte")->grab().toImage().pixel(200, 90)), face);
}

void TestMainForm::changeMyColorOutsideTheComponents()
{
    // 7 belongs to no component, so the code field and the status bar follow the colour while
    // panels and captions keep theirs.
    CurrentComponent = 7;
    m_form->ChangeMyColor(RGB(1, 2, 3));
    QCOMPARE(code(), QStringLiteral("#010203"));
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#010203"));
    QCOMPARE(child<ColourPanel>("Oben")->color(), ColourValue(0x00DDDDDD));
    QCOMPARE(label("LUntenS")->caption(), QStringLiteral("Schrift: #000000"));
}

void TestMainForm::boldToggle()
{
    ColourLabel *top = label("LObenH");
    const int normalWidth = top->width();
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(top->font().bold());
    QVERIFY(!label("LObenS")->font().bold());
    // Not strictly greater, because a bold font need not be wider than the normal one.
    QVERIFY(top->width() >= normalWidth);
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(!top->font().bold());
    QCOMPARE(top->font().pixelSize(), 13);

    // Italic or underline never survive a toggle.
    QFont decorated = top->font();
    decorated.setItalic(true);
    decorated.setUnderline(true);
    top->setFont(decorated);
    // Called directly, without a mouse event. The label is not bold at this point, so the toggle
    // has to turn bold on.
    m_form->LObenHClick();
    QVERIFY(top->font().bold());
    QVERIFY(!top->font().italic());
    QVERIFY(!top->font().underline());
}

void TestMainForm::doubleClickTogglesOnce()
{
    // What a widget receives for a real double click.
    ColourLabel *bottom = label("LUntenS");
    const QPointF at = bottom->rect().center();
    const QPointF global = bottom->mapToGlobal(at);
    // The first press and release make one click, and the remaining three events belong to the
    // double click. A second toggle would return the label to normal, so bold at the end means
    // exactly one or another odd number of toggles.
    const QEvent::Type sequence[]
        = { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease };
    for (QEvent::Type type : sequence) {
        // The held buttons describe the state after the event, so a release reports none.
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(bottom, &event);
    }
    QVERIFY(bottom->font().bold());
}

void TestMainForm::hintFollowsThePointer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const QString choose
        = QStringLiteral("Auswahl der Komponente, für die die Farbe eingestellt werden soll");
    // The button is expected to show the hint of the panel around it, as the label in the next row
    // does.
    QTest::newRow("radio button, hint of its panel") << "RMitteS" << choose;
    QTest::newRow("label in the selection panel") << "Label4" << choose;
    QTest::newRow("slider") << "GreenBar"
                            << "Einstellen des grünen Farbanteiles für die ausgewählte Komponente";
    QTest::newRow("preview label") << "LMitteS"
                                   << "Mausklick zur Änderung des Schriftstiles (Normal - Fett)";
    QTest::newRow("no hint anywhere") << "Label1"
                                      << "";
    QTest::newRow("preview area") << "Unten"
                                  << "";
}

void TestMainForm::hintFollowsThePointer()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    // Fills the hint field first. An empty result afterwards then means that the hint was removed,
    // not that it was never set.
    hover(child<QWidget>("RedBar"));
    QVERIFY(!m_form->statusPanelText(0).isEmpty());
    hover(m_form->findChild<QWidget *>(name));
    QCOMPARE(m_form->statusPanelText(0), hint);
    // The hint goes into the first field of the status bar and not into the temporary message that
    // QStatusBar itself can show.
    QVERIFY(child<QStatusBar>("StatusBar1")->currentMessage().isEmpty());
}

void TestMainForm::hintFollowsTheMenu()
{
    auto *datei = child<QMenu>("Datei1");
    m_form->menuBar()->setActiveAction(datei->menuAction());
    // Opening the menu, showing the hint and removing it may take several rounds of the event
    // loop, so these checks repeat until they hold or time out.
    QTRY_VERIFY(datei->isVisible());
    datei->setActiveAction(child<QAction>("Beenden1"));
    QTRY_COMPARE(m_form->statusPanelText(0), QStringLiteral("Beenden des Programmes"));
    datei->close();
    QTRY_COMPARE(m_form->statusPanelText(0), QString());
}

void TestMainForm::sliderDrivesCurrentComponent()
{
    bar("RedBar")->setPosition(0);
    QCOMPARE(child<QLabel>("RedLabel")->text(), QStringLiteral("0"));
    QCOMPARE(label("LObenH")->caption(), QStringLiteral("Hintergrund: #00DDDD"));
    QCOMPARE(child<ColourPanel>("Oben")->color(), RGB(0, 221, 221));
    QCOMPARE(code(), QStringLiteral("#00DDDD"));
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#00DDDD"));
    const QImage green = child<PaintBox>("GreenBox")->image();
    // A strip varies its own channel from top to bottom and takes the other two from the sliders.
    // With red at 0 and blue at 221 the green strip runs from (0, 0, 221) to (0, 255, 221).
    QCOMPARE(QColor(green.pixel(0, 0)), QColor(0, 0, 221));
    QCOMPARE(QColor(green.pixel(11, 255)), QColor(0, 255, 221));
}

void TestMainForm::stripRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    // Sliders at 10, 20, 30.
    QTest::newRow("red 0") << "RedBox" << 0 << QColor(0, 20, 30);
    QTest::newRow("red 128") << "RedBox" << 128 << QColor(128, 20, 30);
    QTest::newRow("red 255") << "RedBox" << 255 << QColor(255, 20, 30);
    QTest::newRow("green 0") << "GreenBox" << 0 << QColor(10, 0, 30);
    QTest::newRow("green 128") << "GreenBox" << 128 << QColor(10, 128, 30);
    QTest::newRow("green 255") << "GreenBox" << 255 << QColor(10, 255, 30);
    QTest::newRow("blue 0") << "BlueBox" << 0 << QColor(10, 20, 0);
    QTest::newRow("blue 128") << "BlueBox" << 128 << QColor(10, 20, 128);
    QTest::newRow("blue 255") << "BlueBox" << 255 << QColor(10, 20, 255);
}

void TestMainForm::stripRows()
{
    QFETCH(QString, box);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    m_form->SetSliders(RGB(10, 20, 30));
    auto *strip = m_form->findChild<PaintBox *>(box);
    // The first and the last of the 12 columns, so a row must be filled over its full width.
    for (int x : { 0, 11 })
        QCOMPARE(QColor(strip->image().pixel(x, row)), colour);
    // What is on screen: the widget rendered, also after it was covered and uncovered.
    strip->update();
    const QImage shown = strip->grab().toImage();
    QCOMPARE(QColor(shown.pixel(5, row)), colour);
}

void TestMainForm::setSlidersWithSliderColourMovesNothing()
{
    int changes = 0;
    for (const char *name : { "RedBar", "GreenBar", "BlueBar" })
        connect(bar(name), &TrackBar::changed, this, [&changes] { ++changes; });
    // All bars already stand at 221, and setting a bar to its present position raises no change.
    // In the second call only green differs, which gives exactly one.
    m_form->SetSliders(RGB(221, 221, 221));
    QCOMPARE(changes, 0);
    m_form->SetSliders(RGB(221, 0, 221));
    QCOMPARE(changes, 1);
}

void TestMainForm::selectingComponentCascades()
{
    QStringList captions;
    connect(child<QLineEdit>("EditHex"), &QLineEdit::textChanged, this,
            [&] { captions << label("LObenS")->caption(); });
    QTest::mouseClick(child<QRadioButton>("RObenS"), Qt::LeftButton);
    QCOMPARE(CurrentComponent, 2);
    // The sliders travel from 221 to 0 in the order red, green, blue, and each step already
    // colours the newly selected component. CurrentComponent must be switched before the first bar
    // moves, or the old component would be overwritten.
    QCOMPARE(captions, QStringList({ "Schrift: #00DDDD", "Schrift: #0000DD", "Schrift: #000000" }));
    QCOMPARE(code(), QStringLiteral("#000000"));
    // The text colour is now an explicit colour, no longer a reference.
    QCOMPARE(label("LObenH")->fontColor(), ColourValue(0));
    QCOMPARE(label("LObenS")->fontColor(), ColourValue(0));
    QCOMPARE(label("LMitteH")->fontColor(), clWindowText);
    for (const char *name : { "RedBar", "GreenBar", "BlueBar" })
        QCOMPARE(bar(name)->position(), 0);
    QCOMPARE(child<QLabel>("BlueLabel")->text(), QStringLiteral("0"));

    // Back to the background, whose colour the sliders then show again.
    captions.clear();
    QTest::mouseClick(child<QRadioButton>("RObenH"), Qt::LeftButton);
    QCOMPARE(CurrentComponent, 1);
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
    // The background kept its colour while the text was selected, so the sliders can be set from
    // it again.
    QCOMPARE(label("LObenH")->caption(), QStringLiteral("Hintergrund: #DDDDDD"));
}

void TestMainForm::checkedRadioClickDoesNothing()
{
    int changes = 0;
    connect(bar("RedBar"), &TrackBar::changed, this, [&changes] { ++changes; });
    bar("RedBar")->setPosition(100); // the sliders no longer show the top background
    // Discards the change caused by positioning the bar, so that only the click is counted.
    changes = 0;
    CurrentComponent = 1;
    QTest::mouseClick(child<QRadioButton>("RObenH"), Qt::LeftButton);
    // The button was already checked, so the click selects nothing new and must not move the
    // sliders.
    QCOMPARE(changes, 0);
    QCOMPARE(bar("RedBar")->position(), 100);
}

void TestMainForm::arrowKeysSelectComponent()
{
    auto *top = child<QRadioButton>("RObenH");
    top->setFocus();
    // Within a group of radio buttons an arrow key moves both the focus and the check mark, and
    // this must select the component just as a click does.
    QTest::keyClick(top, Qt::Key_Down);
    QVERIFY(child<QRadioButton>("RObenS")->isChecked());
    QCOMPARE(CurrentComponent, 2);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("RObenS"));
}

void TestMainForm::executeLoad()
{
    // The entries follow the component numbers: background then text, for top, middle and bottom.
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0x77, 0x88, 0x99),
                     RGB(0xAA, 0xBB, 0xCC), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    QCOMPARE(label("LObenH")->caption(), QStringLiteral("Hintergrund: #112233"));
    QCOMPARE(label("LObenS")->caption(), QStringLiteral("Schrift: #445566"));
    QCOMPARE(label("LMitteH")->caption(), QStringLiteral("Hintergrund: #778899"));
    QCOMPARE(label("LMitteS")->caption(), QStringLiteral("Schrift: #AABBCC"));
    QCOMPARE(label("LUntenH")->caption(), QStringLiteral("Hintergrund: #DDEEFF"));
    QCOMPARE(label("LUntenS")->caption(), QStringLiteral("Schrift: #001122"));
    QCOMPARE(label("LMitteH")->fontColor(), RGB(0xAA, 0xBB, 0xCC));
    QCOMPARE(child<ColourPanel>("Unten")->color(), RGB(0xDD, 0xEE, 0xFF));
    QVERIFY(child<QRadioButton>("RObenH")->isChecked());
    // Loading ends on the first component whatever was loaded last, and the sliders show its
    // colour: 0x11, 0x22, 0x33 are 17, 34, 51.
    QCOMPARE(CurrentComponent, 1);
    QCOMPARE(bar("RedBar")->position(), 17);
    QCOMPARE(bar("GreenBar")->position(), 34);
    QCOMPARE(bar("BlueBar")->position(), 51);
    QCOMPARE(code(), QStringLiteral("#112233"));
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#112233"));
}

void TestMainForm::executeLoadMovesTheCheckMark()
{
    // Starts from the last component, so the load has to move the check mark back to the first.
    QTest::mouseClick(child<QRadioButton>("RUntenS"), Qt::LeftButton);
    QCOMPARE(CurrentComponent, 6);
    LoadedScheme = { RGB(1, 2, 3),    RGB(4, 5, 6),    RGB(7, 8, 9),
                     RGB(10, 11, 12), RGB(13, 14, 15), RGB(16, 17, 18) };
    m_form->ExecuteLoad();
    QVERIFY(child<QRadioButton>("RObenH")->isChecked());
    QVERIFY(!child<QRadioButton>("RUntenS")->isChecked());
    QCOMPARE(CurrentComponent, 1);
    // 16, 17, 18 are 10, 11, 12 in hexadecimal. If the sliders moved to the first colour while
    // component 6 was still current, this text would end up as #010203.
    QCOMPARE(label("LUntenS")->caption(), QStringLiteral("Schrift: #101112"));
    QCOMPARE(label("LObenH")->caption(), QStringLiteral("Hintergrund: #010203"));
    QCOMPARE(code(), QStringLiteral("#010203"));
}

void TestMainForm::webSafe_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("safe");
    // The allowed values are the multiples of 51, and the pairs lie on both sides of a midpoint.
    // 25 is 25 from 0 and 26 from 51, so it goes to 0, while 26 goes to 51. As 51 is odd there are
    // no ties.
    const std::pair<int, int> table[]
        = { { 0, 0 },     { 25, 0 },    { 26, 51 },   { 76, 51 },   { 77, 102 },  { 127, 102 },
            { 128, 153 }, { 178, 153 }, { 179, 204 }, { 229, 204 }, { 230, 255 }, { 254, 255 } };
    for (const auto &[position, safe] : table)
        QTest::addRow("%d", position) << position << safe;
}

void TestMainForm::webSafe()
{
    QFETCH(int, position);
    QFETCH(int, safe);
    // Blue mirrors red. The steps are symmetrical about the middle, so its result is the mirrored
    // one: for position 26, blue is 229 and goes to 204, which is 255 - 51. Green at 221 is nearer
    // to 204 than to 255.
    setSliders(position, 221, 255 - position);
    m_form->WebButtonClick();
    QCOMPARE(bar("RedBar")->position(), safe);
    QCOMPARE(bar("GreenBar")->position(), 204);
    QCOMPARE(bar("BlueBar")->position(), 255 - safe);
    QCOMPARE(child<ColourPanel>("Oben")->color(), RGB(safe, 204, 255 - safe));

    // Examples from the web colour table.
    setSliders(25, 26, 230);
    QTest::mouseClick(child<QPushButton>("WebButton"), Qt::LeftButton);
    QCOMPARE(code(), QStringLiteral("#0033FF"));
    setSliders(128, 127, 178);
    m_form->WebButtonClick();
    QCOMPARE(code(), QStringLiteral("#996699"));
}

void TestMainForm::webSafeAtCornersMovesNothing()
{
    int changes = 0;
    for (const char *name : { "RedBar", "GreenBar", "BlueBar" })
        connect(bar(name), &TrackBar::changed, this, [&changes] { ++changes; });
    for (int corner : { 0, 255 }) {
        setSliders(corner, corner, corner);
        // Setting the sliders may have moved them, so the count starts only now.
        changes = 0;
        m_form->WebButtonClick();
        QCOMPARE(changes, 0);
    }
    m_form->SetSliders(RGB(221, 221, 221));
    m_form->WebButtonClick();
    QCOMPARE(code(), QStringLiteral("#CCCCCC"));
}

void TestMainForm::colourDialogFirstUseAndMemory()
{
    QList<QColor> openedAt;
    // The runner takes the place of showing the dialog to a user: it picks a colour, and its
    // return value says whether the dialog was accepted.
    ColourDialog::setRunner([&](QColorDialog &dialog) {
        openedAt << dialog.currentColor();
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        return true;
    });
    QTest::mouseClick(child<QPushButton>("DialogButton"), Qt::LeftButton);
    child<QAction>("Farbauswahldialog1")->trigger();
    // The runner is shared by all dialogs and refers to a local list, so it must be removed before
    // this function ends.
    ColourDialog::setRunner({});

    // The first opening starts at black although the sliders stand at 221: the dialog begins with
    // its own remembered colour and not with the current one. The second opening starts at the
    // colour accepted before.
    QCOMPARE(openedAt, QList<QColor>({ QColor(Qt::black), QColor(0x12, 0x34, 0x56) }));
    QCOMPARE(bar("RedBar")->position(), 0x12);
    QCOMPARE(bar("GreenBar")->position(), 0x34);
    QCOMPARE(bar("BlueBar")->position(), 0x56);
    QCOMPARE(code(), QStringLiteral("#123456"));
    QCOMPARE(child<ColourPanel>("Oben")->color(), RGB(0x12, 0x34, 0x56));
}

void TestMainForm::colourDialogCancel()
{
    ColourDialog::setRunner([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        return false;
    });
    m_form->DialogButtonClick();
    ColourDialog::setRunner({});
    // A dialog that is not accepted changes neither the component nor the sliders nor the colour
    // it remembers, even though another colour was picked in it.
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
    QCOMPARE(bar("RedBar")->position(), 221);
    QCOMPARE(m_form->colorDialog().color(), ColourValue(0));
}

void TestMainForm::copyPutsCodeOnClipboard()
{
    // A known text is put there first, so a code left over from earlier cannot make the check
    // pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    QTest::mouseClick(child<QPushButton>("CopyButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#DDDDDD"));
    // Copying leaves the whole code selected in the field.
    QCOMPARE(child<QLineEdit>("EditHex")->selectedText(), QStringLiteral("#DDDDDD"));

    bar("BlueBar")->setPosition(0);
    child<QAction>("Farbwertkopieren1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#DDDD00"));
}

void TestMainForm::menuItemsShareTheHandlers()
{
    // The same input and result as for the button, this time through the menu entry.
    setSliders(25, 26, 230);
    child<QAction>("Webfarbeerzwingen1")->trigger();
    QCOMPARE(code(), QStringLiteral("#0033FF"));
}

void TestMainForm::focusAndTabOrder()
{
    m_form->activateWindow();
    // Keyboard focus is reported only in the active window, so the test has to wait for the
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("RedBar"));
    QStringList order;
    // Seven steps visit the six other stops and return to the start. The radio buttons form a
    // single stop, entered at the checked one.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
             QStringList({ "GreenBar", "BlueBar", "DialogButton", "CopyButton", "WebButton",
                           "RObenH", "RedBar" }));
}

void TestMainForm::tabReachesTheCheckedRadioButton()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // With another button checked, the single stop of the group must move to that button, in both
    // directions.
    QTest::mouseClick(child<QRadioButton>("RMitteS"), Qt::LeftButton);
    child<QWidget>("WebButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RMitteS"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RedBar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RMitteS"));
}

void TestMainForm::contrastMenuRaisesTheSameWindow()
{
    // The window does not exist until it is first asked for. After that it is a child of the form,
    // which is how the lookups below find it.
    QVERIFY(!m_form->findChild<ContrastWindow *>());
    child<QAction>("Kontrastprfen1")->trigger();
    auto *first = m_form->findChild<ContrastWindow *>();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QVERIFY(m_form->isEnabled());
    child<QAction>("Kontrastprfen1")->trigger();
    QCOMPARE(m_form->findChildren<ContrastWindow *>().size(), 1);
    first->close();
    QVERIFY(!first->isVisible());
    child<QAction>("Kontrastprfen1")->trigger();
    // Closing only hides the window, so the menu entry shows the same object again and does not
    // create a second one.
    QCOMPARE(m_form->findChild<ContrastWindow *>(), first);
    QVERIFY(first->isVisible());
}

void TestMainForm::contrastWindowFollowsTheSliders()
{
    child<QAction>("Kontrastprfen1")->trigger();
    const QAbstractItemModel *table = m_form->findChild<ContrastWindow *>()->table()->model();
    // Reads the model anew on each call. Rows are the areas from top to bottom, and column 2 holds
    // the contrast ratio as text with a decimal comma.
    const auto ratio = [table](int area) {
        return table->index(area, 2).data().toString();
    };
    // The grey 0xDD has a relative luminance of about 0.723 and black has 0, so the ratio is
    // (0.723 + 0.05) / 0.05.
    QCOMPARE(ratio(0), QStringLiteral("15,46 : 1"));
    // No event is processed between the step and the check.
    bar("RedBar")->setPosition(0);
    // The exact ratio is about 12.387. Further decimals are cut off and not rounded, so a value
    // just under a limit is not shown as reaching it.
    QCOMPARE(ratio(0), QStringLiteral("12,38 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("7,37 : 1"));
    // A text component changes the row of its own area.
    QTest::mouseClick(child<QRadioButton>("RUntenS"), Qt::LeftButton);
    // Selecting the black text has moved all bars to 0, so this single step gives pure green at
    // half strength.
    bar("GreenBar")->setPosition(0x80);
    QCOMPARE(label("LUntenS")->caption(), QStringLiteral("Schrift: #008000"));
    QCOMPARE(table->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
    // About 2.676 before the decimals are cut. The middle row below must be unaffected.
    QCOMPARE(ratio(2), QStringLiteral("2,67 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("7,37 : 1"));
    // A load changes all three.
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0xFF, 0xFF, 0xFF),
                     RGB(0x76, 0x76, 0x76), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    QCOMPARE(ratio(0), QStringLiteral("2,10 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("4,54 : 1"));
}

void TestMainForm::cssOfInitialPage()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // The text colours are still system colour references at this point, and the copied CSS has to
    // contain the codes they resolve to.
    child<QAction>("SchemaalsCSSkopieren1")->trigger();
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

void TestMainForm::cssAfterLoad()
{
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0x77, 0x88, 0x99),
                     RGB(0xAA, 0xBB, 0xCC), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    // A stored system colour reference is written with the code its caption shows.
    CurrentComponent = 6;
    m_form->ChangeMyColor(clWindowText);
    child<QAction>("SchemaalsCSSkopieren1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("/* Farbschema */\n"
                            ":root {\n"
                            "  --oben-hintergrund: #112233;\n"
                            "  --oben-schrift: #445566;\n"
                            "  --mitte-hintergrund: #778899;\n"
                            "  --mitte-schrift: #AABBCC;\n"
                            "  --unten-hintergrund: #DDEEFF;\n"
                            "  --unten-schrift: #000000;\n"
                            "}\n"));
}

// The generated file included below holds the meta-object code of the test class, which Q_OBJECT
// in a .cpp file requires for linking.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
