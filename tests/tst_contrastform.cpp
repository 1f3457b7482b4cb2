#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "forms/contrastunit.h"
#include "forms/mainunit.h"
#include "platform/applicationsetup.h"
#include "platform/colourdialog.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/sampleswatch.h"
#include "platform/trackbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {
const char *const areas[3] = { "Oben", "Mitte", "Unten" };
const char *const verdictColumns[4] = { "NormalAA", "NormalAAA", "GrossAA", "GrossAAA" };

// What a row must show for a text colour on a background colour, worked out independently of
// the window: the ratio text and the four verdict texts.
QStringList expectedRow(const QString &text, const QString &background)
{
    const double ratio
        = Contrast::ratio(HtmlColour::toColour(text), HtmlColour::toColour(background));
    QStringList row { Contrast::formatRatio(ratio) };
    const bool normalAA = ratio >= 4.5, normalAAA = ratio >= 7.0, largeAA = ratio >= 3.0;
    const bool passed[4] = { normalAA, normalAAA, largeAA, normalAA };
    const char *const grades[4] = { "AA", "AAA", "AA", "AAA" };
    for (int i = 0; i < 4; ++i)
        row << QLatin1String(grades[i])
                + (passed[i] ? QStringLiteral(" erfüllt") : QStringLiteral(" nicht erfüllt"));
    return row;
}
} // namespace

class TestContrastForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsNonModalToolWindow();
    void menuRaisesTheSameWindow();
    void escapeHidesIt();
    void initialRows();
    void sliderStepUpdatesOnlyItsRow();
    void verdictsFlipAtTheEdge();
    void loadUpdatesAllRows();
    void colourDialogConfirmationUpdates();
    void hiddenWindowCatchesUpOnShow();
    void accessibleNames();
    void fixedSizes();
    void swatchPaintsItsColours();

    void cssOfInitialPage();
    void cssAfterLoad();

private:
    template<typename T> T *mainChild(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    TContrastForm *openContrast();
    QLabel *rowLabel(TContrastForm *contrast, const QString &name) const;
    QStringList row(TContrastForm *contrast, int area) const;

    std::unique_ptr<TMainForm> m_form;
};

void TestContrastForm::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(palette);
}

void TestContrastForm::init()
{
    m_form = std::make_unique<TMainForm>();
    MainForm = m_form.get();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestContrastForm::cleanup()
{
    MainForm = nullptr;
    m_form.reset();
}

TContrastForm *TestContrastForm::openContrast()
{
    mainChild<QAction>("Kontrastprfen1")->trigger();
    return m_form->findChild<TContrastForm *>();
}

QLabel *TestContrastForm::rowLabel(TContrastForm *contrast, const QString &name) const
{
    auto *label = contrast->findChild<QLabel *>(name);
    if (!label)
        qFatal("no label %s", qPrintable(name));
    return label;
}

// Ratio text and four verdict texts of a row.
QStringList TestContrastForm::row(TContrastForm *contrast, int area) const
{
    const QString suffix = QLatin1String(areas[area]);
    QStringList texts { rowLabel(contrast, QStringLiteral("LKontrast") + suffix)->text() };
    for (const char *column : verdictColumns)
        texts << rowLabel(contrast, QLatin1Char('L') + QLatin1String(column) + suffix)->text();
    return texts;
}

void TestContrastForm::opensAsNonModalToolWindow()
{
    QVERIFY(!m_form->findChild<TContrastForm *>());
    TContrastForm *contrast = openContrast();
    QVERIFY(contrast);
    QVERIFY(contrast->isVisible());
    QCOMPARE(contrast->windowTitle(), QStringLiteral("Kontrast"));
    QCOMPARE(contrast->parentWidget(), m_form.get());
    QCOMPARE(contrast->windowType(), Qt::Tool);
    QVERIFY(!contrast->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // The main window goes on working while the window is open.
    QVERIFY(m_form->isEnabled());
    mainChild<TrackBar>("RedBar")->setPosition(10);
    QCOMPARE(mainChild<ColourLabel>("LObenH")->caption(), QStringLiteral("Hintergrund: #0ADDDD"));
}

void TestContrastForm::menuRaisesTheSameWindow()
{
    TContrastForm *first = openContrast();
    TContrastForm *second = openContrast();
    QCOMPARE(first, second);
    QCOMPARE(m_form->findChildren<TContrastForm *>().size(), 1);
    first->close();
    QVERIFY(!first->isVisible());
    QCOMPARE(openContrast(), first);
    QVERIFY(first->isVisible());
}

void TestContrastForm::escapeHidesIt()
{
    TContrastForm *contrast = openContrast();
    QVERIFY(QTest::qWaitForWindowExposed(contrast));
    QTest::keyClick(contrast, Qt::Key_Escape);
    QVERIFY(!contrast->isVisible());
    QVERIFY(m_form->isVisible());
}

void TestContrastForm::initialRows()
{
    TContrastForm *contrast = openContrast();
    QCOMPARE(
        row(contrast, 0),
        QStringList({ "15,46 : 1", "AA erfüllt", "AAA erfüllt", "AA erfüllt", "AAA erfüllt" }));
    QCOMPARE(row(contrast, 1),
             QStringList({ "7,37 : 1", "AA erfüllt", "AAA erfüllt", "AA erfüllt", "AAA erfüllt" }));
    QCOMPARE(
        row(contrast, 2),
        QStringList({ "10,93 : 1", "AA erfüllt", "AAA erfüllt", "AA erfüllt", "AAA erfüllt" }));
    // The sample shows the captions' colours: black text on the area's background.
    auto *swatch = contrast->findChild<SampleSwatch *>(QStringLiteral("ProbeMitte"));
    QVERIFY(swatch);
    QCOMPARE(swatch->background(), RGB(0x99, 0x99, 0x99));
    QCOMPARE(swatch->textColour(), RGB(0, 0, 0));
    QCOMPARE(swatch->text(), QStringLiteral("Beispieltext"));
}

void TestContrastForm::sliderStepUpdatesOnlyItsRow()
{
    TContrastForm *contrast = openContrast();
    const QStringList middle = row(contrast, 1);
    const QStringList bottom = row(contrast, 2);
    auto *red = mainChild<TrackBar>("RedBar");
    for (int position : { 220, 100, 0 }) {
        // No event is processed between the step and the check: the row follows inside the
        // slider's own notification.
        red->setPosition(position);
        const QString background = HtmlColour::fromColour(RGB(position, 0xDD, 0xDD));
        QCOMPARE(row(contrast, 0), expectedRow(QStringLiteral("#000000"), background));
        QCOMPARE(contrast->findChild<SampleSwatch *>(QStringLiteral("ProbeOben"))->background(),
                 RGB(position, 0xDD, 0xDD));
    }
    QCOMPARE(row(contrast, 1), middle);
    QCOMPARE(row(contrast, 2), bottom);

    // A text component changes the row of its own area.
    QTest::mouseClick(mainChild<QRadioButton>("RUntenS"), Qt::LeftButton);
    mainChild<TrackBar>("GreenBar")->setPosition(0x80);
    QCOMPARE(mainChild<ColourLabel>("LUntenS")->caption(), QStringLiteral("Schrift: #008000"));
    QCOMPARE(row(contrast, 2), expectedRow(QStringLiteral("#008000"), QStringLiteral("#BBBBBB")));
    QCOMPARE(contrast->findChild<SampleSwatch *>(QStringLiteral("ProbeUnten"))->textColour(),
             RGB(0, 0x80, 0));
    QCOMPARE(row(contrast, 1), middle);
}

void TestContrastForm::verdictsFlipAtTheEdge()
{
    // White background in the middle box, then text colours just above and just below 4.5.
    TContrastForm *contrast = openContrast();
    QTest::mouseClick(mainChild<QRadioButton>("RMitteH"), Qt::LeftButton);
    m_form->SetSliders(RGB(255, 255, 255));
    QTest::mouseClick(mainChild<QRadioButton>("RMitteS"), Qt::LeftButton);
    m_form->SetSliders(RGB(0x7C, 0x72, 0x90));
    QCOMPARE(row(contrast, 1),
             QStringList(
                 { "4,50 : 1", "AA erfüllt", "AAA nicht erfüllt", "AA erfüllt", "AAA erfüllt" }));
    m_form->SetSliders(RGB(0x9A, 0x6C, 0x5A));
    QCOMPARE(row(contrast, 1),
             QStringList({ "4,49 : 1", "AA nicht erfüllt", "AAA nicht erfüllt", "AA erfüllt",
                           "AAA nicht erfüllt" }));
    m_form->SetSliders(RGB(0x98, 0x9A, 0x30));
    QCOMPARE(row(contrast, 1),
             QStringList({ "2,99 : 1", "AA nicht erfüllt", "AAA nicht erfüllt", "AA nicht erfüllt",
                           "AAA nicht erfüllt" }));
}

void TestContrastForm::loadUpdatesAllRows()
{
    TContrastForm *contrast = openContrast();
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0xFF, 0xFF, 0xFF),
                     RGB(0x76, 0x76, 0x76), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    QCOMPARE(row(contrast, 0), expectedRow(QStringLiteral("#445566"), QStringLiteral("#112233")));
    QCOMPARE(row(contrast, 1),
             QStringList(
                 { "4,54 : 1", "AA erfüllt", "AAA nicht erfüllt", "AA erfüllt", "AAA erfüllt" }));
    QCOMPARE(row(contrast, 2), expectedRow(QStringLiteral("#001122"), QStringLiteral("#DDEEFF")));
    QCOMPARE(row(contrast, 0).first(), QStringLiteral("2,10 : 1"));
}

void TestContrastForm::colourDialogConfirmationUpdates()
{
    TContrastForm *contrast = openContrast();
    ColourDialog::setRunner([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0x59, 0x59, 0x59));
        return true;
    });
    QTest::mouseClick(mainChild<QRadioButton>("RUntenH"), Qt::LeftButton);
    m_form->DialogButtonClick();
    ColourDialog::setRunner({});
    QCOMPARE(mainChild<ColourLabel>("LUntenH")->caption(), QStringLiteral("Hintergrund: #595959"));
    QCOMPARE(row(contrast, 2), expectedRow(QStringLiteral("#000000"), QStringLiteral("#595959")));
}

void TestContrastForm::hiddenWindowCatchesUpOnShow()
{
    TContrastForm *contrast = openContrast();
    contrast->close();
    LoadedScheme = { RGB(0, 0, 0),          RGB(0xFF, 0xFF, 0xFF), RGB(0x20, 0x20, 0x20),
                     RGB(0x20, 0x20, 0x20), RGB(0xFF, 0, 0),       RGB(0xFF, 0xFF, 0xFF) };
    m_form->ExecuteLoad();
    // Hidden, the window is left alone.
    QCOMPARE(row(contrast, 0).first(), QStringLiteral("15,46 : 1"));
    QCOMPARE(openContrast(), contrast);
    QCOMPARE(row(contrast, 0).first(), QStringLiteral("21,00 : 1"));
    QCOMPARE(row(contrast, 1),
             QStringList({ "1,00 : 1", "AA nicht erfüllt", "AAA nicht erfüllt", "AA nicht erfüllt",
                           "AAA nicht erfüllt" }));
    QCOMPARE(row(contrast, 2).first(), QStringLiteral("3,99 : 1"));
}

void TestContrastForm::accessibleNames()
{
    TContrastForm *contrast = openContrast();
    QCOMPARE(contrast->accessibleName(), QStringLiteral("Kontrast"));
    for (const QWidget *part : contrast->findChildren<QWidget *>())
        QVERIFY2(!part->accessibleName().isEmpty(), qPrintable(part->objectName()));
    // A changing label keeps its name; its description repeats what it shows.
    QLabel *ratio = rowLabel(contrast, QStringLiteral("LKontrastOben"));
    QCOMPARE(ratio->accessibleName(), QStringLiteral("Kontrast Oben"));
    QCOMPARE(ratio->accessibleDescription(), QStringLiteral("15,46 : 1"));
    QLabel *verdict = rowLabel(contrast, QStringLiteral("LGrossAAAUnten"));
    QCOMPARE(verdict->accessibleName(), QStringLiteral("Unten: große Schrift, AAA"));
    QCOMPARE(verdict->accessibleDescription(), QStringLiteral("AAA erfüllt"));
    auto *swatch = contrast->findChild<SampleSwatch *>(QStringLiteral("ProbeMitte"));
    QCOMPARE(swatch->accessibleName(), QStringLiteral("Probe Mitte"));
    QCOMPARE(swatch->accessibleDescription(),
             QStringLiteral("Schrift #000000 auf Hintergrund #999999"));

    // The descriptions follow the colours.
    QTest::mouseClick(mainChild<QRadioButton>("RMitteH"), Qt::LeftButton);
    m_form->SetSliders(RGB(0, 0, 0));
    QCOMPARE(rowLabel(contrast, QStringLiteral("LKontrastMitte"))->accessibleDescription(),
             QStringLiteral("1,00 : 1"));
    QCOMPARE(rowLabel(contrast, QStringLiteral("LNormalAAMitte"))->accessibleName(),
             QStringLiteral("Mitte: normale Schrift, AA"));
    QCOMPARE(rowLabel(contrast, QStringLiteral("LNormalAAMitte"))->accessibleDescription(),
             QStringLiteral("AA nicht erfüllt"));
    QCOMPARE(swatch->accessibleDescription(),
             QStringLiteral("Schrift #000000 auf Hintergrund #000000"));
}

void TestContrastForm::fixedSizes()
{
    // The changing labels keep their sizes, so a new text asks for no new layout.
    TContrastForm *contrast = openContrast();
    for (int area = 0; area < 3; ++area) {
        const QString suffix = QLatin1String(areas[area]);
        QStringList names { QStringLiteral("LKontrast") + suffix };
        for (const char *column : verdictColumns)
            names << QLatin1Char('L') + QLatin1String(column) + suffix;
        for (const QString &name : names) {
            const QLabel *label = rowLabel(contrast, name);
            QCOMPARE(label->minimumSize(), label->maximumSize());
        }
    }
    QCOMPARE(contrast->minimumSize(), contrast->maximumSize());
}

void TestContrastForm::swatchPaintsItsColours()
{
    // Pixels away from the text: the frame and the background; somewhere on the left, the text.
    TContrastForm *contrast = openContrast();
    auto *swatch = contrast->findChild<SampleSwatch *>(QStringLiteral("ProbeOben"));
    const auto check = [swatch](const QColor &background) {
        const QImage image = swatch->grab().toImage();
        const int right = image.width() - 1;
        QCOMPARE(image.pixelColor(0, 0), swatch->palette().color(QPalette::WindowText));
        QCOMPARE(image.pixelColor(right - 2, 2), background);
        QCOMPARE(image.pixelColor(right - 2, image.height() - 3), background);
        bool textShown = false;
        for (int y = 1; y < image.height() - 1 && !textShown; ++y) {
            for (int x = 1; x < image.width() / 2 && !textShown; ++x)
                textShown = image.pixelColor(x, y) != background;
        }
        QVERIFY(textShown);
    };
    check(QColor(0xDD, 0xDD, 0xDD));
    mainChild<TrackBar>("RedBar")->setPosition(0x10);
    check(QColor(0x10, 0xDD, 0xDD));
}

void TestContrastForm::cssOfInitialPage()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    mainChild<QAction>("SchemaalsCSSkopieren1")->trigger();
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

void TestContrastForm::cssAfterLoad()
{
    LoadedScheme = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0x77, 0x88, 0x99),
                     RGB(0xAA, 0xBB, 0xCC), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    m_form->ExecuteLoad();
    // A stored system colour reference is written with the code its caption shows.
    CurrentComponent = 6;
    m_form->ChangeMyColor(clWindowText);
    mainChild<QAction>("SchemaalsCSSkopieren1")->trigger();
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

QTEST_MAIN(TestContrastForm)
#include "tst_contrastform.moc"
