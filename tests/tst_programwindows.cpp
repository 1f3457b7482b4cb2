#include "announcementrecorder.h"
#include "app/programwindows.h"
#include "forms/aboutbox.h"
#include "forms/contrastwindow.h"
#include "forms/schemedialog.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/listbox.h"
#include "platform/trackbar.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// The windows as the program wires them: the main window's requests open the other windows, and
// every window follows the one scheme.
class TestProgramWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlyTheMainWindowAtStart();
    void contrastMenuRaisesTheSameWindow();
    void contrastWindowFollowsTheSliders();
    void selectingPartsChangesNothing_data();
    void selectingPartsChangesNothing();
    void proposalAppliedInTheContrastWindowReachesTheMainWindow();
    void loadFromTheDialogSelectsTheTopBackground();
    void aboutBoxComesFromTheMenu();

private:
    template<typename T> T *child(const char *name) const
    {
        return namedChild<T>(&m_windows->mainWindow(), name);
    }
    QString ratio(int area) const
    {
        return m_windows->contrastWindow().table()->model()->index(area, 2).data().toString();
    }

    std::unique_ptr<ProgramWindows> m_windows;
};

void TestProgramWindows::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestProgramWindows::init()
{
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->mainWindow()));
}

void TestProgramWindows::cleanup()
{
    m_windows.reset();
}

void TestProgramWindows::onlyTheMainWindowAtStart()
{
    QVERIFY(m_windows->mainWindow().findChildren<QDialog *>().isEmpty());
    QCOMPARE(m_windows->scheme().colours(), ColourScheme::startColours());
}

void TestProgramWindows::contrastMenuRaisesTheSameWindow()
{
    child<QAction>("contrastAction")->trigger();
    ContrastWindow *first = m_windows->mainWindow().findChild<ContrastWindow *>();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QVERIFY(m_windows->mainWindow().isEnabled());
    child<QAction>("contrastAction")->trigger();
    QCOMPARE(m_windows->mainWindow().findChildren<ContrastWindow *>().size(), 1);
    first->close();
    QVERIFY(!first->isVisible());
    child<QAction>("contrastAction")->trigger();
    QCOMPARE(&m_windows->contrastWindow(), first);
    QVERIFY(first->isVisible());
}

void TestProgramWindows::contrastWindowFollowsTheSliders()
{
    child<QAction>("contrastAction")->trigger();
    QCOMPARE(ratio(0), QStringLiteral("15,46 : 1"));
    // No event is processed between the step and the check.
    child<TrackBar>("redSlider")->setValue(0);
    QCOMPARE(ratio(0), QStringLiteral("12,38 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("7,37 : 1"));
    // A text part changes the row of its own area.
    QTest::mouseClick(child<QRadioButton>("bottomTextRadio"), Qt::LeftButton);
    child<TrackBar>("greenSlider")->setValue(0x80);
    QCOMPARE(child<ColourLabel>("bottomTextCaption")->caption(),
             QStringLiteral("Schrift: #008000"));
    const QAbstractItemModel *table = m_windows->contrastWindow().table()->model();
    QCOMPARE(table->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
    QCOMPARE(ratio(2), QStringLiteral("2,67 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("7,37 : 1"));
    // A scheme loaded changes all three.
    m_windows->scheme().setColours(
        { QColor::fromRgb(0x11, 0x22, 0x33), QColor::fromRgb(0x44, 0x55, 0x66),
          QColor::fromRgb(0xFF, 0xFF, 0xFF), QColor::fromRgb(0x76, 0x76, 0x76),
          QColor::fromRgb(0xDD, 0xEE, 0xFF), QColor::fromRgb(0x00, 0x11, 0x22) });
    QCOMPARE(ratio(0), QStringLiteral("2,10 : 1"));
    QCOMPARE(ratio(1), QStringLiteral("4,54 : 1"));
}

void TestProgramWindows::selectingPartsChangesNothing_data()
{
    QTest::addColumn<QString>("mixing");
    QTest::newRow("RGB") << QStringLiteral("rgbMixingAction");
    QTest::newRow("OKLCH") << QStringLiteral("oklchMixingAction");
}

// Selecting a part moves the sliders to its colour and nothing else: the scheme, the history and
// the contrast window's verdicts stay as they are, so a screen reader hears no flip. A slider's
// step afterwards is the user's change and is heard.
void TestProgramWindows::selectingPartsChangesNothing()
{
    QFETCH(QString, mixing);
    child<QAction>(qPrintable(mixing))->trigger();
    child<QAction>("contrastAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->contrastWindow()));
    const ColourScheme::Colours before = m_windows->scheme().colours();
    QSignalSpy changes(&m_windows->scheme(), &ColourScheme::coloursChanged);
    AnnouncementRecorder announcements;
    for (const char *radio :
         { "topTextRadio", "middleBackgroundRadio", "middleTextRadio", "bottomBackgroundRadio",
           "bottomTextRadio", "topBackgroundRadio", "bottomTextRadio", "middleBackgroundRadio" }) {
        QTest::mouseClick(child<QRadioButton>(radio), Qt::LeftButton);
        QVERIFY(child<QRadioButton>(radio)->isChecked());
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(announcements.messages(), QStringList());
    QCOMPARE(m_windows->scheme().colours(), before);
    QCOMPARE(m_windows->mainWindow().undoStack()->count(), 0);
    QCOMPARE(slidersColour(&m_windows->mainWindow()), QColor::fromRgb(0x99, 0x99, 0x99));

    // "Mitte" is #999999 on black (7,37 : 1): the lightness or red slider at its end loses AAA.
    child<TrackBar>("redSlider")->setFocus();
    QTest::keyClick(child<TrackBar>("redSlider"), Qt::Key_Home);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!announcements.messages().isEmpty());
    QVERIFY(announcements.messages().constFirst().startsWith(QStringLiteral("Mitte, ")));
}

// "Oben: Schrift anpassen" changes the scheme; the main window follows as it follows a colour
// dialog: caption, code field and status panel, and the sliders when the top text is selected.
void TestProgramWindows::proposalAppliedInTheContrastWindowReachesTheMainWindow()
{
    QTest::mouseClick(child<QRadioButton>("topTextRadio"), Qt::LeftButton);
    m_windows->scheme().setColour(ColourScheme::Part::TopBackground,
                                  QColor::fromRgb(0xFF, 0xFF, 0xFF));
    m_windows->scheme().setColour(ColourScheme::Part::TopText, QColor::fromRgb(0x77, 0x77, 0x77));
    child<QAction>("contrastAction")->trigger();
    ContrastWindow &contrast = m_windows->contrastWindow();
    QPushButton *proposal = contrast.proposalButton(ColourScheme::Part::TopText);
    QTRY_VERIFY(proposal->isEnabled());
    QCOMPARE(proposal->accessibleDescription(), QStringLiteral("Vorschlag: #767676 (4,54 : 1)"));
    QTest::mouseClick(proposal, Qt::LeftButton);
    QCOMPARE(child<ColourLabel>("topTextCaption")->caption(), QStringLiteral("Schrift: #767676"));
    QCOMPARE(child<QLineEdit>("codeField")->text(), QStringLiteral("#767676"));
    QCOMPARE(statusCode(&m_windows->mainWindow()), QStringLiteral("#767676"));
    QCOMPARE(slidersColour(&m_windows->mainWindow()), QColor::fromRgb(0x76, 0x76, 0x76));
    QCOMPARE(ratio(0), QStringLiteral("4,54 : 1"));
    // One step of the history: undo brings the grey back everywhere.
    QCOMPARE(child<QAction>("undoAction")->statusTip(),
             QStringLiteral("Rückgängig: Vorschlag übernehmen"));
    child<QAction>("undoAction")->trigger();
    QCOMPARE(m_windows->scheme().code(ColourScheme::Part::TopText), QStringLiteral("#777777"));
    QCOMPARE(child<QLineEdit>("codeField")->text(), QStringLiteral("#777777"));
    QCOMPARE(ratio(0), QStringLiteral("4,47 : 1"));
}

// A scheme loaded in the dialog reaches the scheme, and the main window then edits the top
// background, whatever was selected before.
void TestProgramWindows::loadFromTheDialogSelectsTheTopBackground()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("schema.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Nacht]\nH1=#112233\nS1=#445566\nH2=#778899\nS2=#AABBCC\nH3=#DDEEFF\nS3=#001122\n");
    file.close();
    QTest::mouseClick(child<QRadioButton>("middleTextRadio"), Qt::LeftButton);

    SchemeDialog &dialog = m_windows->schemeDialog();
    dialog.setSchemeDirectory(dir.path());
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        shown = QApplication::activeModalWidget() == &dialog;
        dialog.findChild<ListBox *>(QStringLiteral("schemeList"))->setCurrentRow(0);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("loadButton")),
                          Qt::LeftButton);
    });
    child<QAction>("schemeDialogAction")->trigger();
    QVERIFY(shown);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_windows->scheme().code(ColourScheme::Part::BottomText), QStringLiteral("#001122"));
    QCOMPARE(m_windows->mainWindow().selectedPart(), ColourScheme::Part::TopBackground);
    QCOMPARE(slidersColour(&m_windows->mainWindow()), QColor::fromRgb(0x11, 0x22, 0x33));
    QCOMPARE(statusCode(&m_windows->mainWindow()), QStringLiteral("#112233"));
}

void TestProgramWindows::aboutBoxComesFromTheMenu()
{
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
        modal = QApplication::activeModalWidget() == &m_windows->aboutBox();
        m_windows->aboutBox().accept();
    });
    child<QAction>("aboutAction")->trigger();
    QVERIFY(modal);
    QVERIFY(!m_windows->aboutBox().isVisible());
}

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
