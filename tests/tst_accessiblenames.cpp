/*
 * Reads names, roles, descriptions, values and relations of the controls in the main window and
 * its three dialogs. init() builds all of them anew for each data row and cleanup() takes them
 * down again. Within a test, control() finds a widget by window and object name, and interfaceOf()
 * gives its accessibility interface. Several tests then change the scheme, a slider or a field and
 * read again, so a text that does not follow the change is caught. A widget or interface that
 * cannot be found ends the whole run through qFatal().
 */
#include "forms/aboutbox.h"
#include "forms/colourentrydialog.h"
#include "forms/mainwindow.h"
#include "forms/schemedialog.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/schemepages.h"
#include "platform/applicationsetup.h"
#include "platform/trackbar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// What a screen reader is told about the controls, read through Qt's accessibility interfaces
// (the same ones the AT-SPI bridge serves).
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void names_data();
    void names();
    void focusableControlsAreNamed_data();
    void focusableControlsAreNamed();
    void stripsAreGraphics_data();
    void stripsAreGraphics();
    void labelledBy_data();
    void labelledBy();
    void previewDescriptionsFollowTheColours();
    void captionsAreLabelsNamedByTheirText();
    void statusPanelsAreNamedByTheirText();
    void slidersReadTheirValues_data();
    void slidersReadTheirValues();
    void slidersAreNotLabelledByTheirNumbers_data();
    void slidersAreNotLabelledByTheirNumbers();
    void radioButtonsDescribeTheirColour();
    void entryFeedbackIsReadWithTheField();

private:
    QWidget *window(const QString &name) const;
    QWidget *control(const QString &window, const QString &name) const;

    // The scheme is handed to the pages, and the pages, the simulation and the undo stack to the
    // window, all as plain pointers. What is pointed to is declared before m_main and is therefore
    // also destroyed after it.
    std::unique_ptr<ColourScheme> m_scheme;
    std::unique_ptr<SchemePages> m_pages;
    // The stack and the simulation live through the whole run, unlike the objects that init()
    // makes; cleanup() empties the stack between the tests.
    QUndoStack m_undoStack;
    ColourVisionSimulation m_simulation;
    std::unique_ptr<MainWindow> m_main;
    // The dialogs are children of m_main, which deletes them, so these three pointers are good
    // only between init() and cleanup().
    SchemeDialog *m_save = nullptr;
    AboutBox *m_about = nullptr;
    ColourEntryDialog *m_entry = nullptr;
};

namespace {
// Qt owns the interface, so callers must not delete it. Ending the run on a missing one spares the
// tests a null check in each line.
QAccessibleInterface *interfaceOf(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessibility interface for %s", qPrintable(widget->objectName()));
    return iface;
}
} // namespace

void TestAccessibleNames::initTestCase()
{
    // Done once, before init() makes the first widget.
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

// Runs before each data row, so a colour set in one test does not reach the next. The order is
// fixed: each object needs the ones made before it.
void TestAccessibleNames::init()
{
    m_scheme = std::make_unique<ColourScheme>();
    m_pages = std::make_unique<SchemePages>(m_scheme.get());
    m_main = std::make_unique<MainWindow>(m_pages.get(), &m_simulation, &m_undoStack);
    m_save = new SchemeDialog(m_pages.get(), &m_undoStack, QString(), m_main.get());
    m_about = new AboutBox(m_main.get());
    m_entry = new ColourEntryDialog(m_main.get());
    // names_data() counts on this text: it expects the feedback "Ergibt #DDDDDD".
    m_entry->setText(QStringLiteral("#DDDDDD"));
}

// The stack is emptied first, while the scheme and the pages that its commands may refer to still
// exist. Then the window goes before the pages, and the pages before the scheme they were made
// with.
void TestAccessibleNames::cleanup()
{
    m_undoStack.clear();
    m_main.reset();
    m_pages.reset();
    m_scheme.reset();
}

QWidget *TestAccessibleNames::window(const QString &name) const
{
    if (name == QLatin1String("MainWindow"))
        return m_main.get();
    if (name == QLatin1String("SchemeDialog"))
        return m_save;
    if (name == QLatin1String("ColourEntryDialog"))
        return m_entry;
    // Reached for "AboutBox", but also for a name that matches none of the above.
    return m_about;
}

QWidget *TestAccessibleNames::control(const QString &windowName, const QString &name) const
{
    // The search covers the whole tree, which for the main window includes the dialogs as its
    // children. A name looked up there must therefore not occur in a dialog as well; okButton,
    // which two dialogs have, is looked up in the dialog itself.
    QWidget *widget = window(windowName)->findChild<QWidget *>(name);
    if (!widget)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(windowName));
    return widget;
}

void TestAccessibleNames::names_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Names the row after window and control, such as "MainWindow redSlider", so a failure tells
    // which control it was. The object names are plain ASCII; the expected name comes as a QString
    // because it can hold umlauts.
    const auto row = [](const char *window, const char *control, const QString &name) {
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << name;
    };
    row("MainWindow", "redSlider", QStringLiteral("Rot"));
    row("MainWindow", "greenSlider", QStringLiteral("Grün"));
    row("MainWindow", "blueSlider", QStringLiteral("Blau"));
    row("MainWindow", "redStrip", QStringLiteral("Verlauf Rot"));
    row("MainWindow", "greenStrip", QStringLiteral("Verlauf Grün"));
    row("MainWindow", "blueStrip", QStringLiteral("Verlauf Blau"));
    row("MainWindow", "topArea", QStringLiteral("Oben"));
    row("MainWindow", "middleArea", QStringLiteral("Mitte"));
    row("MainWindow", "bottomArea", QStringLiteral("Unten"));
    // The codes in the captions are the colours of a new ColourScheme, so a change of its defaults
    // has to be repeated here and in the tests below that expect them.
    row("MainWindow", "topBackgroundCaption", QStringLiteral("Hintergrund: #DDDDDD"));
    row("MainWindow", "topTextCaption", QStringLiteral("Schrift: #000000"));
    row("MainWindow", "middleBackgroundCaption", QStringLiteral("Hintergrund: #999999"));
    row("MainWindow", "middleTextCaption", QStringLiteral("Schrift: #000000"));
    row("MainWindow", "bottomBackgroundCaption", QStringLiteral("Hintergrund: #BBBBBB"));
    row("MainWindow", "bottomTextCaption", QStringLiteral("Schrift: #000000"));
    // The area is part of the name, since "Hintergrund" alone would be the same for three buttons.
    row("MainWindow", "topBackgroundRadio", QStringLiteral("Oben: Hintergrund"));
    row("MainWindow", "topTextRadio", QStringLiteral("Oben: Schrift"));
    row("MainWindow", "middleBackgroundRadio", QStringLiteral("Mitte: Hintergrund"));
    row("MainWindow", "middleTextRadio", QStringLiteral("Mitte: Schrift"));
    row("MainWindow", "bottomBackgroundRadio", QStringLiteral("Unten: Hintergrund"));
    row("MainWindow", "bottomTextRadio", QStringLiteral("Unten: Schrift"));
    row("MainWindow", "topAreaFrame", QStringLiteral("Oben"));
    row("MainWindow", "middleAreaFrame", QStringLiteral("Mitte"));
    row("MainWindow", "bottomAreaFrame", QStringLiteral("Unten"));
    row("MainWindow", "codeField", QStringLiteral("HTML-Farbe"));
    // Expected to be empty: there is no hint yet, and the panel has no other name to offer.
    row("MainWindow", "hintPanel", QString());
    // The code of the part selected at the start, the top background.
    row("MainWindow", "codePanel", QStringLiteral("#DDDDDD"));
    row("SchemeDialog", "nameField", QStringLiteral("Bitte geben Sie einen Namen ein:"));
    row("SchemeDialog", "schemeList", QStringLiteral("Gespeicherte Farbschemata"));
    row("SchemeDialog", "topPreview", QStringLiteral("Vorschau oben"));
    row("SchemeDialog", "middlePreview", QStringLiteral("Vorschau Mitte"));
    row("SchemeDialog", "bottomPreview", QStringLiteral("Vorschau unten"));
    row("AboutBox", "programIcon", QStringLiteral("Programmsymbol"));
    row("ColourEntryDialog", "colourField", QStringLiteral("Farbwert"));
    row("ColourEntryDialog", "feedbackLabel", QStringLiteral("Ergibt #DDDDDD"));
    row("ColourEntryDialog", "okButton", QStringLiteral("OK"));
    row("ColourEntryDialog", "cancelButton", QStringLiteral("Abbrechen"));
}

void TestAccessibleNames::names()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    // The fetched locals hide the members of the same names, hence this->.
    QCOMPARE(interfaceOf(this->control(window, control))->text(QAccessible::Name), name);
}

void TestAccessibleNames::focusableControlsAreNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("MainWindow");
    QTest::newRow("scheme dialog") << QStringLiteral("SchemeDialog");
    QTest::newRow("about box") << QStringLiteral("AboutBox");
    QTest::newRow("colour entry dialog") << QStringLiteral("ColourEntryDialog");
}

void TestAccessibleNames::focusableControlsAreNamed()
{
    QFETCH(QString, window);
    // Counts the controls really checked, so a form in which the loop skips everything fails
    // instead of passing.
    int focusable = 0;
    QWidget *form = this->window(window);
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // The dialogs are children of the main window but windows of their own.
        if (widget->focusPolicy() == Qt::NoFocus || widget->window() != form)
            continue;
        ++focusable;
        // A name of blanks only counts as none.
        QVERIFY2(!interfaceOf(widget)->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(widget->objectName()));
    }
    QVERIFY(focusable > 0);
}

void TestAccessibleNames::stripsAreGraphics_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("redStrip") << QStringLiteral("MainWindow") << QStringLiteral("redStrip");
    QTest::newRow("greenStrip") << QStringLiteral("MainWindow") << QStringLiteral("greenStrip");
    QTest::newRow("blueStrip") << QStringLiteral("MainWindow") << QStringLiteral("blueStrip");
    QTest::newRow("programIcon") << QStringLiteral("AboutBox") << QStringLiteral("programIcon");
}

void TestAccessibleNames::stripsAreGraphics()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QCOMPARE(interfaceOf(this->control(window, control))->role(), QAccessible::Graphic);
}

void TestAccessibleNames::labelledBy_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::newRow("nameField") << QStringLiteral("SchemeDialog") << QStringLiteral("nameField")
                               << QStringLiteral("namePrompt");
    QTest::newRow("colourField") << QStringLiteral("ColourEntryDialog")
                                 << QStringLiteral("colourField") << QStringLiteral("colourPrompt");
}

void TestAccessibleNames::labelledBy()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, label);
    // Asks for the objects that label this control. Each relation is a pair whose first part is
    // the interface of the other object, from which the loop takes the object name.
    const auto relations
        = interfaceOf(this->control(window, control))->relations(QAccessible::Label);
    QStringList labels;
    for (const auto &relation : relations)
        labels << relation.first->object()->objectName();
    // Further labels are allowed; on a failure the message lists those that were found.
    QVERIFY2(labels.contains(label), qPrintable(labels.join(QLatin1Char(','))));
}

void TestAccessibleNames::previewDescriptionsFollowTheColours()
{
    // Asks the interface anew at each call, so the same lambda serves before and after a change.
    const auto description = [this](const char *area) {
        return interfaceOf(control(QStringLiteral("MainWindow"), QLatin1String(area)))
            ->text(QAccessible::Description);
    };
    QCOMPARE(description("topArea"), QStringLiteral("Hintergrund: #DDDDDD, Schrift: #000000"));
    QCOMPARE(description("middleArea"), QStringLiteral("Hintergrund: #999999, Schrift: #000000"));
    QCOMPARE(description("bottomArea"), QStringLiteral("Hintergrund: #BBBBBB, Schrift: #000000"));

    // The description has to follow a single change by itself, with no call to the window, and the
    // next check but one shows that another area keeps its text.
    m_scheme->setColour(ColourScheme::Part::MiddleText, QColor::fromRgb(0x12, 0x34, 0x56));
    QCOMPARE(description("middleArea"), QStringLiteral("Hintergrund: #999999, Schrift: #123456"));
    QCOMPARE(description("topArea"), QStringLiteral("Hintergrund: #DDDDDD, Schrift: #000000"));

    // The order is background then text, for top, middle and bottom: the first two colours turn up
    // in topArea, the last two in bottomArea. Six different colours make a mix-up of parts
    // visible.
    m_scheme->setColours({ QColor::fromRgb(0x11, 0x22, 0x33), QColor::fromRgb(0x44, 0x55, 0x66),
                           QColor::fromRgb(0x77, 0x88, 0x99), QColor::fromRgb(0xAA, 0xBB, 0xCC),
                           QColor::fromRgb(0xDD, 0xEE, 0xFF), QColor::fromRgb(0x00, 0x11, 0x22) });
    // After all six colours are replaced at once, the test tells the window to show them before it
    // reads the descriptions.
    m_main->showLoadedScheme();
    QCOMPARE(description("topArea"), QStringLiteral("Hintergrund: #112233, Schrift: #445566"));
    QCOMPARE(description("middleArea"), QStringLiteral("Hintergrund: #778899, Schrift: #AABBCC"));
    QCOMPARE(description("bottomArea"), QStringLiteral("Hintergrund: #DDEEFF, Schrift: #001122"));
}

void TestAccessibleNames::captionsAreLabelsNamedByTheirText()
{
    // The interface is fetched once and read again after the change, as a screen reader may hold
    // on to it.
    QAccessibleInterface *caption
        = interfaceOf(control(QStringLiteral("MainWindow"), QStringLiteral("middleTextCaption")));
    QCOMPARE(caption->role(), QAccessible::StaticText);
    m_scheme->setColour(ColourScheme::Part::MiddleText, QColor::fromRgb(0x12, 0x34, 0x56));
    QCOMPARE(caption->text(QAccessible::Name), QStringLiteral("Schrift: #123456"));
    // The colour is already in the name, so the description is left for what a click does.
    QCOMPARE(caption->text(QAccessible::Description),
             QStringLiteral("Mausklick zur Änderung des Schriftstiles (Normal - Fett)"));
}

// A screen reader hears what the status panels show: their texts are their names and their text
// content (Orca 46 and newer read a status bar's labels by the content only), the context is in
// the description.
void TestAccessibleNames::statusPanelsAreNamedByTheirText()
{
    QWidget *panel = control(QStringLiteral("MainWindow"), QStringLiteral("codePanel"));
    QAccessibleInterface *code = interfaceOf(panel);
    QCOMPARE(code->role(), QAccessible::StaticText);
    QCOMPARE(code->text(QAccessible::Name), QStringLiteral("#DDDDDD"));
    QCOMPARE(code->text(QAccessible::Description), QStringLiteral("Farbwert"));
    QAccessibleTextInterface *content = code->textInterface();
    QVERIFY(content);
    // The end offset is exclusive, so 0 to characterCount() is the whole text.
    QCOMPARE(content->text(0, content->characterCount()), QStringLiteral("#DDDDDD"));
    m_scheme->setColour(ColourScheme::Part::TopBackground, QColor::fromRgb(0xAB, 0xCD, 0xEF));
    QCOMPARE(code->text(QAccessible::Name), QStringLiteral("#ABCDEF"));
    QCOMPARE(content->text(0, content->characterCount()), QStringLiteral("#ABCDEF"));
    // Offsets 1 and 2 of "#ABCDEF"; the character at 3 is not included.
    QCOMPARE(content->text(1, 3), QStringLiteral("AB"));

    // Each character lies inside the panel, left to right, and is found again at its place.
    m_main->show();
    // The places of the characters are compared with the panel's place on the screen, so the
    // window has to be shown first.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The text interface works in screen coordinates, so the panel's rectangle is brought there
    // too.
    const QRect panelRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    int left = panelRect.left();
    for (int offset = 0; offset < content->characterCount(); ++offset) {
        const QRect character = content->characterRect(offset);
        QVERIFY2(panelRect.contains(character), qPrintable(QString::number(offset)));
        // QRect::right() is the last column inside the rectangle, so this lets neighbours share
        // that one column but no more.
        QVERIFY(character.left() >= left);
        left = character.right();
        // The way back: the middle of a character must lead to its own offset and not to a
        // neighbour's.
        QCOMPARE(content->offsetAtPoint(character.center()), offset);
    }
    // The offset behind the last character has no rectangle, and a point outside the panel no
    // offset.
    QCOMPARE(content->characterRect(content->characterCount()), QRect());
    QCOMPARE(content->offsetAtPoint(panelRect.topLeft() - QPoint(1, 1)), -1);
}

// A slider is spoken by its own name, not by the number beside it.
// A screen reader reads the number the slider stands for, not its position: mixing in OKLCH the
// chroma slider's positions are steps of 0.005.
void TestAccessibleNames::slidersReadTheirValues_data()
{
    // Whether to mix in OKLCH. The sliders keep their object names then: redSlider is lightness,
    // greenSlider chroma and blueSlider hue.
    QTest::addColumn<bool>("okLch");
    QTest::addColumn<QString>("slider");
    // Position is what the slider holds, value what is reported for it; the two differ only for
    // chroma.
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");

    QTest::newRow("red") << false << "redSlider" << 200 << 200.0 << "200" << 255.0 << 1.0;
    QTest::newRow("blue, mixing in RGB")
        << false << "blueSlider" << 0 << 0.0 << "0" << 255.0 << 1.0;
    QTest::newRow("lightness") << true << "redSlider" << 62 << 62.0 << "62" << 100.0 << 1.0;
    // 30 steps of 0.005 make 0.15, read out with a decimal comma and three places.
    QTest::newRow("chroma") << true << "greenSlider" << 30 << 0.15 << "0,150" << 0.37 << 0.005;
    // The last position: 74 * 0.005 is 0.37, the same as the maximum.
    QTest::newRow("chroma at its end")
        << true << "greenSlider" << 74 << 0.37 << "0,370" << 0.37 << 0.005;
    // Hue ends at 359, as 360 degrees would be the hue of 0 again.
    QTest::newRow("hue") << true << "blueSlider" << 359 << 359.0 << "359" << 359.0 << 1.0;
}

void TestAccessibleNames::slidersReadTheirValues()
{
    QFETCH(bool, okLch);
    QFETCH(QString, slider);
    QFETCH(int, position);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(double, maximum);
    QFETCH(double, step);

    // A new window mixes in RGB, so only the OKLCH rows need the action. It has to come before
    // setValue(), because it changes the sliders' ranges and what a position stands for.
    if (okLch)
        m_main->findChild<QAction *>(QStringLiteral("oklchMixingAction"))->trigger();
    auto *bar = qobject_cast<TrackBar *>(control(QStringLiteral("MainWindow"), slider));
    QVERIFY(bar);
    bar->setValue(position);
    QAccessibleInterface *iface = interfaceOf(bar);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QAccessibleValueInterface *values = iface->valueInterface();
    QVERIFY(values);
    // QCOMPARE allows doubles a tiny relative difference, so a product such as 30 * 0.005 need not
    // be 0.15 to the last bit.
    QCOMPARE(values->currentValue().toDouble(), value);
    QCOMPARE(iface->text(QAccessible::Value), text);
    QCOMPARE(values->minimumValue().toDouble(), 0.0);
    QCOMPARE(values->maximumValue().toDouble(), maximum);
    QCOMPARE(values->minimumStepSize().toDouble(), step);

    // A value set through the interface moves the slider to its position.
    values->setCurrentValue(step);
    // One step above 0 is position 1 in each row. The chroma rows show that the value is converted
    // back: 0.005 / 0.005 is 1, while 0.005 taken as a position would end at 0.
    QCOMPARE(bar->value(), 1);
}

void TestAccessibleNames::slidersAreNotLabelledByTheirNumbers_data()
{
    QTest::addColumn<QString>("slider");
    QTest::newRow("red") << QStringLiteral("redSlider");
    QTest::newRow("green") << QStringLiteral("greenSlider");
    QTest::newRow("blue") << QStringLiteral("blueSlider");
}

void TestAccessibleNames::slidersAreNotLabelledByTheirNumbers()
{
    QFETCH(QString, slider);
    QAccessibleInterface *iface = interfaceOf(control(QStringLiteral("MainWindow"), slider));
    // With a number as its label, a slider could be announced by that number instead of its colour
    // channel.
    QVERIFY(iface->relations(QAccessible::Label).isEmpty());
    QCOMPARE(iface->role(), QAccessible::Slider);
    // The selected colour at the start is #DDDDDD, and DD is 13 * 16 + 13 = 221, so one number
    // serves for all three sliders.
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), 221);
}

// Each radio button tells the colour of its part, kept up to date.
void TestAccessibleNames::radioButtonsDescribeTheirColour()
{
    // Kept across the change below, so the same interface has to give the new colour.
    QAccessibleInterface *middleText
        = interfaceOf(control(QStringLiteral("MainWindow"), QStringLiteral("middleTextRadio")));
    QCOMPARE(middleText->text(QAccessible::Description), QStringLiteral("#000000"));
    QCOMPARE(
        interfaceOf(control(QStringLiteral("MainWindow"), QStringLiteral("topBackgroundRadio")))
            ->text(QAccessible::Description),
        QStringLiteral("#DDDDDD"));
    m_scheme->setColour(ColourScheme::Part::MiddleText, QColor::fromRgb(0x12, 0x34, 0x56));
    QCOMPARE(middleText->text(QAccessible::Description), QStringLiteral("#123456"));
}

// The entry dialog's feedback is a label named by what it says, and the field is described by it,
// so a screen reader on the field hears why a text is no colour.
void TestAccessibleNames::entryFeedbackIsReadWithTheField()
{
    // The cast is unchecked, so colourField has to stay a QLineEdit.
    auto *field = static_cast<QLineEdit *>(
        control(QStringLiteral("ColourEntryDialog"), QStringLiteral("colourField")));
    QWidget *feedback
        = control(QStringLiteral("ColourEntryDialog"), QStringLiteral("feedbackLabel"));
    // Five digits, one short of a full code, so the dialog has something to object to.
    field->setText(QStringLiteral("#10203"));
    const QString said = interfaceOf(feedback)->text(QAccessible::Name);
    // Name and feedback() must agree, and the feedback must quote the text that was entered.
    QCOMPARE(said, m_entry->feedback());
    QVERIFY(said.contains(QStringLiteral("#10203")));
    QCOMPARE(interfaceOf(feedback)->role(), QAccessible::StaticText);
    QCOMPARE(interfaceOf(feedback)->text(QAccessible::Description),
             QStringLiteral("Prüfung des Farbwertes"));
    // The field passes on the very words of the feedback label, so they are heard without leaving
    // the field.
    QCOMPARE(interfaceOf(field)->text(QAccessible::Description), said);
    field->setText(QStringLiteral("#102030"));
    // The description must also change back once the text is a colour again.
    QCOMPARE(interfaceOf(field)->text(QAccessible::Description), QStringLiteral("Ergibt #102030"));
}

// With the widgets module in use this makes a QApplication, on which the cast in initTestCase()
// depends.
QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
