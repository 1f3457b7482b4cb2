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

private:
    template<typename T> T *child(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    ColourLabel *label(const char *name) const { return child<ColourLabel>(name); }
    TrackBar *bar(const char *name) const { return child<TrackBar>(name); }
    QString code() const { return child<QLineEdit>("codeField")->text(); }
    void setSliders(int red, int green, int blue);
    void hover(QWidget *widget);

    std::unique_ptr<MainWindow> m_form;
};

void TestMainForm::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(palette);
}

void TestMainForm::init()
{
    m_form = std::make_unique<MainWindow>();
    MainForm = m_form.get();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestMainForm::cleanup()
{
    MainForm = nullptr;
    m_form.reset();
}

void TestMainForm::setSliders(int red, int green, int blue)
{
    bar("redSlider")->setPosition(red);
    bar("greenSlider")->setPosition(green);
    bar("blueSlider")->setPosition(blue);
}

void TestMainForm::hover(QWidget *widget)
{
    const QPoint local = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(local));
    QTest::mouseMove(widget, local);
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
    QCOMPARE(m_form->size(), QSize(784, 531 + menuHeight));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(m_form->centralWidget()->geometry(), QRect(0, menuHeight, 784, 512));
    QCOMPARE(child<QStatusBar>("statusBar")->geometry(), QRect(0, menuHeight + 512, 784, 19));
    QVERIFY(!child<QStatusBar>("statusBar")->isSizeGripEnabled());
    QCOMPARE(m_form->font().pixelSize(), 11);
    QCOMPARE(m_form->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));

    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(m_form->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(m_form->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestMainForm::regions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("sliderPanel") << "sliderPanel" << QRect(8, 8, 241, 297);
    QTest::newRow("selectionPanel") << "selectionPanel" << QRect(8, 312, 241, 193);
    QTest::newRow("previewPanel") << "previewPanel" << QRect(256, 8, 521, 497);
    QTest::newRow("Oben") << "Oben" << QRect(8, 8, 505, 257);
    QTest::newRow("Mitte") << "Mitte" << QRect(232, 160, 225, 97);
    QTest::newRow("Unten") << "Unten" << QRect(8, 264, 505, 225);
    QTest::newRow("redSlider") << "redSlider" << QRect(16, 22, 20, 269);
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

void TestMainForm::regions()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QWidget *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);
}

void TestMainForm::initialPage()
{
    const std::pair<const char *, const char *> captions[] = {
        { "topBackgroundCaption", "Hintergrund: #DDDDDD" },  { "topTextCaption", "Schrift: #000000" },
        { "middleBackgroundCaption", "Hintergrund: #999999" }, { "middleTextCaption", "Schrift: #000000" },
        { "bottomBackgroundCaption", "Hintergrund: #BBBBBB" }, { "bottomTextCaption", "Schrift: #000000" },
    };
    for (const auto &[name, caption] : captions) {
        ColourLabel *preview = label(name);
        QCOMPARE(preview->caption(), QString::fromUtf8(caption));
        QCOMPARE(preview->fontColor(), clWindowText);
        QCOMPARE(preview->font().pixelSize(), 13);
        QVERIFY(!preview->autoFillBackground());
        QCOMPARE(preview->statusTip(),
                 QStringLiteral("Mausklick zur Änderung des Schriftstiles (Normal - Fett)"));
    }
    QCOMPARE(child<ColourPanel>("Oben")->color(), ColourValue(0x00DDDDDD));
    QCOMPARE(child<ColourPanel>("Mitte")->color(), ColourValue(0x00999999));
    QCOMPARE(child<ColourPanel>("Unten")->color(), ColourValue(0x00BBBBBB));
    QCOMPARE(child<ColourPanel>("Mitte")->parentWidget(), child<ColourPanel>("Oben"));

    auto *edit = child<QLineEdit>("codeField");
    QCOMPARE(edit->text(), QStringLiteral("#DDDDDD"));
    QVERIFY(edit->isReadOnly());
    QVERIFY(!edit->hasFrame());
    QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
    QCOMPARE(child<QGroupBox>("codeGroup")->title(), QStringLiteral("HTML-Farbe "));
    QCOMPARE(m_form->statusPanelText(0), QString());
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#DDDDDD"));

    QCOMPARE(CurrentComponent, 1);
    for (ColourValue entry : LoadedScheme)
        QCOMPARE(entry, clBtnFace);
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        QCOMPARE(bar(name)->position(), 221);
    for (const char *name : { "redValueLabel", "greenValueLabel", "blueValueLabel" })
        QCOMPARE(child<QLabel>(name)->text(), QStringLiteral("221"));
    QVERIFY(child<QRadioButton>("topBackgroundRadio")->isChecked());
}

void TestMainForm::menu_data()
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
    QTest::newRow("quitAction") << "quitAction"
                              << "fileMenu"
                              << "&Beenden"
                              << "Beenden des Programmes";
    QTest::newRow("copyCodeAction")
        << "copyCodeAction"
        << "editMenu"
        << "&Farbwert kopieren"
        << "Kopieren des aktuellen HTML - Farbwertes in die Zwischenablage zur Übernahme in "
           "andere Programme";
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
    QTest::newRow("contrastAction")
        << "contrastAction"
        << "editMenu"
        << "&Kontrast prüfen ..."
        << "Anzeige des Kontrastes von Schrift und Hintergrund der drei Bereiche";
    QTest::newRow("aboutAction") << "aboutAction"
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

    const QList<QAction *> bar = m_form->menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar.at(0)->text(), QStringLiteral("&Datei"));
    QCOMPARE(bar.at(1)->text(), QStringLiteral("&Bearbeiten"));
    const QList<QAction *> datei = child<QMenu>("fileMenu")->actions();
    QCOMPARE(datei.size(), 4);
    QVERIFY(datei.at(2)->isSeparator());
    QCOMPARE(datei.at(2)->objectName(), QStringLiteral("N1"));
    const QList<QAction *> bearbeiten = child<QMenu>("editMenu")->actions();
    QCOMPARE(bearbeiten.size(), 5);
    QCOMPARE(bearbeiten.at(0)->objectName(), QStringLiteral("copyCodeAction"));
    QCOMPARE(bearbeiten.at(1)->objectName(), QStringLiteral("webSafeAction"));
    QVERIFY(bearbeiten.at(2)->isSeparator());
    QCOMPARE(bearbeiten.at(2)->objectName(), QStringLiteral("N2"));
    QCOMPARE(bearbeiten.at(3)->objectName(), QStringLiteral("copyCssAction"));
    QCOMPARE(bearbeiten.at(4)->objectName(), QStringLiteral("contrastAction"));
}

void TestMainForm::beendenClosesTheWindow()
{
    QVERIFY(m_form->isVisible());
    child<QAction>("quitAction")->trigger();
    QVERIFY(!m_form->isVisible());
}

void TestMainForm::changeMyColor_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("textLabels");
    QTest::addColumn<QString>("captionLabel");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1 top background") << 1 << "Oben" << QStringList() << "topBackgroundCaption"
                                      << "Hintergrund: #112233";
    QTest::newRow("2 top text") << 2 << "" << QStringList { "topBackgroundCaption", "topTextCaption" } << "topTextCaption"
                                << "Schrift: #112233";
    QTest::newRow("3 middle background") << 3 << "Mitte" << QStringList() << "middleBackgroundCaption"
                                         << "Hintergrund: #112233";
    QTest::newRow("4 middle text") << 4 << "" << QStringList { "middleBackgroundCaption", "middleTextCaption" } << "middleTextCaption"
                                   << "Schrift: #112233";
    QTest::newRow("5 bottom background") << 5 << "Unten" << QStringList() << "bottomBackgroundCaption"
                                         << "Hintergrund: #112233";
    QTest::newRow("6 bottom text") << 6 << "" << QStringList { "bottomBackgroundCaption", "bottomTextCaption" } << "bottomTextCaption"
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
    const QStringList labels { "topBackgroundCaption", "topTextCaption", "middleBackgroundCaption", "middleTextCaption", "bottomBackgroundCaption", "bottomTextCaption" };
    QMap<QString, ColourValue> panelsBefore;
    QMap<QString, QString> captionsBefore;
    for (const QString &name : panels)
        panelsBefore[name] = m_form->findChild<ColourPanel *>(name)->color();
    for (const QString &name : labels)
        captionsBefore[name] = m_form->findChild<ColourLabel *>(name)->caption();

    CurrentComponent = component;
    const ColourValue colour = RGB(0x11, 0x22, 0x33);
    m_form->ChangeMyColor(colour);

    for (const QString &name : panels) {
        const ColourValue expected = name == panel ? colour : panelsBefore[name];
        QCOMPARE(m_form->findChild<ColourPanel *>(name)->color(), expected);
    }
    for (const QString &name : labels) {
        auto *preview = m_form->findChild<ColourLabel *>(name);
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
    QCOMPARE(child<ColourPanel>("Mitte")->color(), clBtnFace);
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QString faceCode = face.name(QColor::HexRgb).toUpper();
    QCOMPARE(label("middleBackgroundCaption")->caption(), QStringLiteral("Hintergrund: ") + faceCode);
    QCOMPARE(code(), faceCode);
    QCOMPARE(child<ColourPanel>("Mitte")->shownColor(), face);
    QCOMPARE(QColor(child<ColourPanel>("Mitte")->grab().toImage().pixel(200, 90)), face);
}

void TestMainForm::changeMyColorOutsideTheComponents()
{
    CurrentComponent = 7;
    m_form->ChangeMyColor(RGB(1, 2, 3));
    QCOMPARE(code(), QStringLiteral("#010203"));
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#010203"));
    QCOMPARE(child<ColourPanel>("Oben")->color(), ColourValue(0x00DDDDDD));
    QCOMPARE(label("bottomTextCaption")->caption(), QStringLiteral("Schrift: #000000"));
}

void TestMainForm::boldToggle()
{
    ColourLabel *top = label("topBackgroundCaption");
    const int normalWidth = top->width();
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(top->font().bold());
    QVERIFY(!label("topTextCaption")->font().bold());
    QVERIFY(top->width() >= normalWidth);
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(!top->font().bold());
    QCOMPARE(top->font().pixelSize(), 13);

    // Italic or underline never survive a toggle.
    QFont decorated = top->font();
    decorated.setItalic(true);
    decorated.setUnderline(true);
    top->setFont(decorated);
    m_form->LObenHClick();
    QVERIFY(top->font().bold());
    QVERIFY(!top->font().italic());
    QVERIFY(!top->font().underline());
}

void TestMainForm::doubleClickTogglesOnce()
{
    // What a widget receives for a real double click.
    ColourLabel *bottom = label("bottomTextCaption");
    const QPointF at = bottom->rect().center();
    const QPointF global = bottom->mapToGlobal(at);
    const QEvent::Type sequence[]
        = { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease };
    for (QEvent::Type type : sequence) {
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
    QTest::newRow("radio button, hint of its panel") << "middleTextRadio" << choose;
    QTest::newRow("label in the selection panel") << "selectionLabel" << choose;
    QTest::newRow("slider") << "greenSlider"
                            << "Einstellen des grünen Farbanteiles für die ausgewählte Komponente";
    QTest::newRow("preview label") << "middleTextCaption"
                                   << "Mausklick zur Änderung des Schriftstiles (Normal - Fett)";
    QTest::newRow("no hint anywhere") << "redLetter"
                                      << "";
    QTest::newRow("preview area") << "Unten"
                                  << "";
}

void TestMainForm::hintFollowsThePointer()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    hover(child<QWidget>("redSlider"));
    QVERIFY(!m_form->statusPanelText(0).isEmpty());
    hover(m_form->findChild<QWidget *>(name));
    QCOMPARE(m_form->statusPanelText(0), hint);
    QVERIFY(child<QStatusBar>("statusBar")->currentMessage().isEmpty());
}

void TestMainForm::hintFollowsTheMenu()
{
    auto *datei = child<QMenu>("fileMenu");
    m_form->menuBar()->setActiveAction(datei->menuAction());
    QTRY_VERIFY(datei->isVisible());
    datei->setActiveAction(child<QAction>("quitAction"));
    QTRY_COMPARE(m_form->statusPanelText(0), QStringLiteral("Beenden des Programmes"));
    datei->close();
    QTRY_COMPARE(m_form->statusPanelText(0), QString());
}

void TestMainForm::sliderDrivesCurrentComponent()
{
    bar("redSlider")->setPosition(0);
    QCOMPARE(child<QLabel>("redValueLabel")->text(), QStringLiteral("0"));
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #00DDDD"));
    QCOMPARE(child<ColourPanel>("Oben")->color(), RGB(0, 221, 221));
    QCOMPARE(code(), QStringLiteral("#00DDDD"));
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#00DDDD"));
    const QImage green = child<PaintBox>("greenStrip")->image();
    QCOMPARE(QColor(green.pixel(0, 0)), QColor(0, 0, 221));
    QCOMPARE(QColor(green.pixel(11, 255)), QColor(0, 255, 221));
}

void TestMainForm::stripRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    // Sliders at 10, 20, 30.
    QTest::newRow("red 0") << "redStrip" << 0 << QColor(0, 20, 30);
    QTest::newRow("red 128") << "redStrip" << 128 << QColor(128, 20, 30);
    QTest::newRow("red 255") << "redStrip" << 255 << QColor(255, 20, 30);
    QTest::newRow("green 0") << "greenStrip" << 0 << QColor(10, 0, 30);
    QTest::newRow("green 128") << "greenStrip" << 128 << QColor(10, 128, 30);
    QTest::newRow("green 255") << "greenStrip" << 255 << QColor(10, 255, 30);
    QTest::newRow("blue 0") << "blueStrip" << 0 << QColor(10, 20, 0);
    QTest::newRow("blue 128") << "blueStrip" << 128 << QColor(10, 20, 128);
    QTest::newRow("blue 255") << "blueStrip" << 255 << QColor(10, 20, 255);
}

void TestMainForm::stripRows()
{
    QFETCH(QString, box);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    m_form->SetSliders(RGB(10, 20, 30));
    auto *strip = m_form->findChild<PaintBox *>(box);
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
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        connect(bar(name), &TrackBar::changed, this, [&changes] { ++changes; });
    m_form->SetSliders(RGB(221, 221, 221));
    QCOMPARE(changes, 0);
    m_form->SetSliders(RGB(221, 0, 221));
    QCOMPARE(changes, 1);
}

void TestMainForm::selectingComponentCascades()
{
    QStringList captions;
    connect(child<QLineEdit>("codeField"), &QLineEdit::textChanged, this,
            [&] { captions << label("topTextCaption")->caption(); });
    QTest::mouseClick(child<QRadioButton>("topTextRadio"), Qt::LeftButton);
    QCOMPARE(CurrentComponent, 2);
    QCOMPARE(captions, QStringList({ "Schrift: #00DDDD", "Schrift: #0000DD", "Schrift: #000000" }));
    QCOMPARE(code(), QStringLiteral("#000000"));
    // The text colour is now an explicit colour, no longer a reference.
    QCOMPARE(label("topBackgroundCaption")->fontColor(), ColourValue(0));
    QCOMPARE(label("topTextCaption")->fontColor(), ColourValue(0));
    QCOMPARE(label("middleBackgroundCaption")->fontColor(), clWindowText);
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        QCOMPARE(bar(name)->position(), 0);
    QCOMPARE(child<QLabel>("blueValueLabel")->text(), QStringLiteral("0"));

    // Back to the background, whose colour the sliders then show again.
    captions.clear();
    QTest::mouseClick(child<QRadioButton>("topBackgroundRadio"), Qt::LeftButton);
    QCOMPARE(CurrentComponent, 1);
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #DDDDDD"));
}

void TestMainForm::checkedRadioClickDoesNothing()
{
    int changes = 0;
    connect(bar("redSlider"), &TrackBar::changed, this, [&changes] { ++changes; });
    bar("redSlider")->setPosition(100); // the sliders no longer show the top background
    changes = 0;
    CurrentComponent = 1;
    QTest::mouseClick(child<QRadioButton>("topBackgroundRadio"), Qt::LeftButton);
    QCOMPARE(changes, 0);
    QCOMPARE(bar("redSlider")->position(), 100);
}

void TestMainForm::arrowKeysSelectComponent()
{
    auto *top = child<QRadioButton>("topBackgroundRadio");
    top->setFocus();
    QTest::keyClick(top, Qt::Key_Down);
    QVERIFY(child<QRadioButton>("topTextRadio")->isChecked());
    QCOMPARE(CurrentComponent, 2);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("topTextRadio"));
}

void TestMainForm::executeLoad()
{
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0x77, 0x88, 0x99),
                     RGB(0xAA, 0xBB, 0xCC), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #112233"));
    QCOMPARE(label("topTextCaption")->caption(), QStringLiteral("Schrift: #445566"));
    QCOMPARE(label("middleBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #778899"));
    QCOMPARE(label("middleTextCaption")->caption(), QStringLiteral("Schrift: #AABBCC"));
    QCOMPARE(label("bottomBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #DDEEFF"));
    QCOMPARE(label("bottomTextCaption")->caption(), QStringLiteral("Schrift: #001122"));
    QCOMPARE(label("middleBackgroundCaption")->fontColor(), RGB(0xAA, 0xBB, 0xCC));
    QCOMPARE(child<ColourPanel>("Unten")->color(), RGB(0xDD, 0xEE, 0xFF));
    QVERIFY(child<QRadioButton>("topBackgroundRadio")->isChecked());
    QCOMPARE(CurrentComponent, 1);
    QCOMPARE(bar("redSlider")->position(), 17);
    QCOMPARE(bar("greenSlider")->position(), 34);
    QCOMPARE(bar("blueSlider")->position(), 51);
    QCOMPARE(code(), QStringLiteral("#112233"));
    QCOMPARE(m_form->statusPanelText(1), QStringLiteral("#112233"));
}

void TestMainForm::executeLoadMovesTheCheckMark()
{
    QTest::mouseClick(child<QRadioButton>("bottomTextRadio"), Qt::LeftButton);
    QCOMPARE(CurrentComponent, 6);
    LoadedScheme = { RGB(1, 2, 3),    RGB(4, 5, 6),    RGB(7, 8, 9),
                     RGB(10, 11, 12), RGB(13, 14, 15), RGB(16, 17, 18) };
    m_form->ExecuteLoad();
    QVERIFY(child<QRadioButton>("topBackgroundRadio")->isChecked());
    QVERIFY(!child<QRadioButton>("bottomTextRadio")->isChecked());
    QCOMPARE(CurrentComponent, 1);
    QCOMPARE(label("bottomTextCaption")->caption(), QStringLiteral("Schrift: #101112"));
    QCOMPARE(label("topBackgroundCaption")->caption(), QStringLiteral("Hintergrund: #010203"));
    QCOMPARE(code(), QStringLiteral("#010203"));
}

void TestMainForm::webSafe_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("safe");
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
    setSliders(position, 221, 255 - position);
    m_form->WebButtonClick();
    QCOMPARE(bar("redSlider")->position(), safe);
    QCOMPARE(bar("greenSlider")->position(), 204);
    QCOMPARE(bar("blueSlider")->position(), 255 - safe);
    QCOMPARE(child<ColourPanel>("Oben")->color(), RGB(safe, 204, 255 - safe));

    // Examples from the web colour table.
    setSliders(25, 26, 230);
    QTest::mouseClick(child<QPushButton>("webSafeButton"), Qt::LeftButton);
    QCOMPARE(code(), QStringLiteral("#0033FF"));
    setSliders(128, 127, 178);
    m_form->WebButtonClick();
    QCOMPARE(code(), QStringLiteral("#996699"));
}

void TestMainForm::webSafeAtCornersMovesNothing()
{
    int changes = 0;
    for (const char *name : { "redSlider", "greenSlider", "blueSlider" })
        connect(bar(name), &TrackBar::changed, this, [&changes] { ++changes; });
    for (int corner : { 0, 255 }) {
        setSliders(corner, corner, corner);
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
    ColourDialog::setRunner([&](QColorDialog &dialog) {
        openedAt << dialog.currentColor();
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        return true;
    });
    QTest::mouseClick(child<QPushButton>("colourDialogButton"), Qt::LeftButton);
    child<QAction>("colourDialogAction")->trigger();
    ColourDialog::setRunner({});

    QCOMPARE(openedAt, QList<QColor>({ QColor(Qt::black), QColor(0x12, 0x34, 0x56) }));
    QCOMPARE(bar("redSlider")->position(), 0x12);
    QCOMPARE(bar("greenSlider")->position(), 0x34);
    QCOMPARE(bar("blueSlider")->position(), 0x56);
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
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
    QCOMPARE(bar("redSlider")->position(), 221);
    QCOMPARE(m_form->colorDialog().color(), ColourValue(0));
}

void TestMainForm::copyPutsCodeOnClipboard()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    QTest::mouseClick(child<QPushButton>("copyButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#DDDDDD"));
    QCOMPARE(child<QLineEdit>("codeField")->selectedText(), QStringLiteral("#DDDDDD"));

    bar("blueSlider")->setPosition(0);
    child<QAction>("copyCodeAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#DDDD00"));
}

void TestMainForm::menuItemsShareTheHandlers()
{
    setSliders(25, 26, 230);
    child<QAction>("webSafeAction")->trigger();
    QCOMPARE(code(), QStringLiteral("#0033FF"));
}

void TestMainForm::focusAndTabOrder()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("redSlider"));
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
             QStringList({ "greenSlider", "blueSlider", "colourDialogButton", "copyButton", "webSafeButton",
                           "topBackgroundRadio", "redSlider" }));
}

void TestMainForm::tabReachesTheCheckedRadioButton()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);
    child<QWidget>("webSafeButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("middleTextRadio"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("redSlider"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("middleTextRadio"));
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
