/*
 * Drives a dialog that saves, previews, loads and deletes named colour schemes, and checks it
 * against the bytes of its scheme file, the colours in the model, the main window, the undo stack,
 * the message boxes and the spoken announcements. Before each test or data row a new temporary
 * folder, model, main window and dialog are built, and afterwards they are torn down in a fixed
 * order. Tests reach the file from two sides: through the dialog's name field and buttons, or by
 * writing bytes behind its back and then showing the dialog again, which makes it read the file.
 * Boxes are answered by recorders instead of a person, and a box that lands in the fixture's own
 * recorder fails the test during teardown.
 */
#include "announcementrecorder.h"
#include "forms/mainwindow.h"
#include "forms/schemedialog.h"
#include "heldschemelock.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/darkpagecommand.h"
#include "model/schemepages.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/listbox.h"
#include "scheme/schemestore.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Result = AppMessageBox::Result;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once per row, with init() and
// cleanup() around every row.
class TestSchemeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frame();
    void noDefaultButtonAndEscapeDoesNothing();
    void firstFocusAndTabOrder();
    void firstSaveCreatesTheFile();
    void saveWithEmptyName_data();
    void saveWithEmptyName();
    void saveRefusesOverlongName();
    void saveRefusesLineBreaks_data();
    void saveRefusesLineBreaks();
    void overwriteAfterYes();
    void nothingChangesAfterNo();
    void letterCaseNamesOneScheme();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void previewOnSelection();
    void previewOfBrokenScheme_data();
    void previewOfBrokenScheme();
    void previewsDescribeTheirColours();
    void loadAppliesTheSchemeAndCloses();
    void loadStopsAtConversionError_data();
    void loadStopsAtConversionError();
    void vanishedSchemeIsSaid_data();
    void vanishedSchemeIsSaid();
    void fileThatCannotBeReadAnyMoreIsSaid_data();
    void fileThatCannotBeReadAnyMoreIsSaid();
    void deleteRemovesWithoutAsking();
    void deleteTheOnlyScheme();
    void longNameIsShownCutAndLoadedWhole();
    void namesThatShowNothingAreListedVisibly_data();
    void namesThatShowNothingAreListedVisibly();
    void loadOrDeleteNeedsSelection_data();
    void loadOrDeleteNeedsSelection();
    void everyShowingRereads();
    void unwritableFileKeepsTheName();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void nameTheFileCannotHoldIsRefused();
    void failedChangeIsNotCarriedOutLater_data();
    void failedChangeIsNotCarriedOutLater();
    void menuOpensTheDialogModally();
    void announcesWhatHappened();
    void failuresAnnounceNothing();
    void loadIsOneUndoStep();
    void bothPagesAreSavedPreviewedAndLoaded();

private:
    // Looks widgets up by object name below the dialog, so renaming a widget in the dialog breaks
    // the tests that use it. Valid only between init() and cleanup(), while m_save points to a
    // live dialog.
    template<typename T> T *child(const char *name) const { return namedChild<T>(m_save, name); }
    ListBox *list() const { return child<ListBox>("schemeList"); }
    QStringList listed() const;
    QString schemePath() const { return SchemeStore::filePath(m_dir->path()); }
    QByteArray fileBytes() const;
    void writeFile(const QByteArray &bytes) const;
    void save(const QString &name);
    void select(int row);
    void reopen();

    // Answers boxes that a test does not expect, so none ever waits for a person.
    std::unique_ptr<MessageRecorder> m_unexpected;
    // Removed with its contents when reset, so no scheme file passes from one test to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ColourScheme> m_scheme;
    std::unique_ptr<SchemePages> m_pages;
    // The stack and the simulation are plain members that outlive the single test, so cleanup()
    // has to empty the stack itself.
    QUndoStack m_undoStack;
    ColourVisionSimulation m_simulation;
    std::unique_ptr<MainWindow> m_main;
    // Not deleted here. The main window is passed to its constructor as the last argument and
    // cleanup() resets only that, so the pointer must not be used until init() sets it again.
    SchemeDialog *m_save = nullptr;
};

void TestSchemeDialog::initTestCase()
{
    // The cast result is dereferenced unchecked. It holds because QTEST_MAIN creates a
    // QApplication when the widgets module is in use.
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestSchemeDialog::init()
{
    // Set up before any window exists, so that a box raised while the windows are built or first
    // shown is already recorded.
    m_unexpected = std::make_unique<MessageRecorder>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_scheme = std::make_unique<ColourScheme>();
    m_pages = std::make_unique<SchemePages>(m_scheme.get());
    m_main = std::make_unique<MainWindow>(m_pages.get(), &m_simulation, &m_undoStack);
    m_save = new SchemeDialog(m_pages.get(), &m_undoStack, m_dir->path(), m_main.get());
    // Wired as the program's start-up wires them.
    connect(m_main.get(), &MainWindow::schemeDialogRequested, m_save, &SchemeDialog::exec);
    // The load tests depend on this connection: captions, sliders, code field and selected part
    // are checked on the main window after the dialog has loaded a scheme.
    connect(m_save, &SchemeDialog::schemeLoaded, m_main.get(), &MainWindow::showLoadedScheme);
    m_main->show();
    m_save->show();
    // The tests click at widget positions, so the window has to be on screen before the first one
    // starts.
    QVERIFY(QTest::qWaitForWindowExposed(m_save));
}

void TestSchemeDialog::cleanup()
{
    // Goes first: commands on the stack keep working on the pages they were given, and the stack
    // itself lives on into the next test.
    m_undoStack.clear();
    // Users go before what they use: the window was built on the pages, and the pages on the
    // scheme.
    m_main.reset();
    m_pages.reset();
    m_scheme.reset();
    m_dir.reset();
    // The requests are copied out because the recorder is destroyed before they are checked. The
    // check comes last since a failing QVERIFY leaves the function at once, and an earlier one
    // would skip part of the teardown.
    const auto unexpected = m_unexpected->requests();
    m_unexpected.reset();
    for (const AppMessageBox::Request &request : unexpected)
        qWarning("unexpected message box: %s", qPrintable(request.text));
    QVERIFY(unexpected.isEmpty());
}

QStringList TestSchemeDialog::listed() const
{
    // Collects the text the rows display, top to bottom. For long or invisible names this differs
    // from the stored name, which is kept under Qt::UserRole.
    QStringList names;
    for (int i = 0; i < list()->count(); ++i)
        names << list()->item(i)->text();
    return names;
}

QByteArray TestSchemeDialog::fileBytes() const
{
    QFile file(schemePath());
    // The marker tells a file that is absent or cannot be opened from one that is present but
    // empty, which would give empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void TestSchemeDialog::writeFile(const QByteArray &bytes) const
{
    QFile file(schemePath());
    // Replaces the whole file. QVERIFY returns only from this helper, so on failure the calling
    // test is marked failed but carries on. The bytes are on disk once the QFile goes out of
    // scope.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TestSchemeDialog::save(const QString &name)
{
    // Sets the text in one go instead of typing it, which also serves names with tabs or tens of
    // thousands of characters. Whether the field is emptied afterwards is up to the dialog: it is
    // after a success and keeps the name after a refusal.
    child<QLineEdit>("nameField")->setText(name);
    QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
}

void TestSchemeDialog::select(int row)
{
    // Clicks like a user, because setting the current row from code shows no preview. item() gives
    // null for a row outside the list, which is caught before its rectangle is asked for. The last
    // check needs the row to stay selected, so tests in which the click itself makes the list read
    // the file again must click on their own.
    QListWidgetItem *item = list()->item(row);
    QVERIFY(item);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(item).center());
    QCOMPARE(list()->selectedRow(), row);
}

void TestSchemeDialog::reopen()
{
    // Showing is what makes the dialog read the file, so this is how a test lets it notice bytes
    // from writeFile(). It also drops the selection and the preview.
    m_save->close();
    m_save->show();
}

void TestSchemeDialog::frame()
{
    QCOMPARE(m_save->windowTitle(), QStringLiteral("Farbschema laden/speichern"));
    QCOMPARE(m_save->size(), QSize(362, 442));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(m_save->minimumSize(), m_save->maximumSize());
    // Measured from the primary screen's own corner, which need not be (0, 0) with several
    // screens.
    QCOMPARE(m_save->pos(),
             QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(192, 107));
    QVERIFY(!(m_save->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(m_save->windowFlags() & Qt::WindowContextHelpButtonHint));
    // Places are relative to each widget's parent, not to the dialog. The middle preview lies
    // inside the top one: it starts at y = 40 and is 33 high, so it ends at 73, exactly the top
    // preview's height.
    const std::tuple<const char *, QRect, const char *> controls[] = {
        { "saveGroup", QRect(8, 8, 345, 81), "Aktuelles Farbschema speichern " },
        { "nameField", QRect(16, 48, 161, 21), "" },
        { "saveButton", QRect(224, 48, 105, 25), "Speichern" },
        { "loadGroup", QRect(8, 104, 345, 297), "Gespeichertes Farbschema laden " },
        { "schemeList", QRect(16, 24, 161, 257), "" },
        { "loadButton", QRect(224, 24, 105, 25), "Laden" },
        { "deleteButton", QRect(224, 56, 105, 25), "Löschen" },
        { "previewGroup", QRect(192, 112, 137, 169), "Vorschau " },
        { "topPreview", QRect(16, 24, 105, 73), "" },
        { "middlePreview", QRect(48, 40, 41, 33), "" },
        { "bottomPreview", QRect(16, 96, 105, 57), "" },
        { "closeButton", QRect(232, 412, 105, 25), "Schließen" },
    };
    for (const auto &[name, place, text] : controls) {
        QWidget *widget = child<QWidget>(name);
        QCOMPARE(widget->geometry(), place);
        // Texts are compared for buttons and group boxes alone. The empty strings given for other
        // widgets are placeholders and are not checked.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QCOMPARE(button->text(), QString::fromUtf8(text));
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            QCOMPARE(group->title(), QString::fromUtf8(text));
    }
    QCOMPARE(child<QWidget>("middlePreview")->parentWidget(), child<QWidget>("topPreview"));
    auto *prompt = child<QLabel>("namePrompt");
    QCOMPARE(prompt->text(), QStringLiteral("Bitte geben Sie einen Namen ein:"));
    QCOMPARE(prompt->pos(), QPoint(16, 24));
    // The label's width depends on the font, so it is not fixed to a number. It only has to be
    // wide enough not to cut the text.
    QVERIFY(prompt->width() >= prompt->sizeHint().width());
    // An invalid colour is how a panel without a preview is recognised, here and in the later
    // tests.
    for (const char *name : { "topPreview", "middlePreview", "bottomPreview" })
        QVERIFY(!child<ColourPanel>(name)->colour().isValid());
}

void TestSchemeDialog::noDefaultButtonAndEscapeDoesNothing()
{
    MessageRecorder recorder;
    // Buttons in a QDialog are autoDefault unless told otherwise, and one of them would then react
    // to Return. Both properties have to be off for the key presses below to do nothing.
    for (QPushButton *button : m_save->findChildren<QPushButton *>()) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    auto *name = child<QLineEdit>("nameField");
    name->setFocus();
    name->setText(QStringLiteral("Blau"));
    // Return and the keypad's Enter are separate key codes, so both are tried. With a valid name
    // in the field, a triggered save would create the file.
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClick(name, Qt::Key_Enter);
    QCOMPARE(fileBytes(), QByteArray("<missing>"));
    QCOMPARE(name->text(), QStringLiteral("Blau"));
    // QDialog closes on Escape by default, so the dialog has to suppress that while still obeying
    // close().
    QTest::keyClick(name, Qt::Key_Escape);
    QVERIFY(m_save->isVisible());
    QVERIFY(recorder.requests().isEmpty());

    // The system menu's close still closes it.
    m_save->close();
    QVERIFY(!m_save->isVisible());
}

void TestSchemeDialog::firstFocusAndTabOrder()
{
    m_save->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the key clicks below would
    // have no target.
    QVERIFY(QTest::qWaitForWindowActive(m_save));
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("nameField"));
    // Starting in the name field, six presses visit five other controls and end in the name field
    // again, which shows that the ring is closed and contains nothing else.
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
             QStringList({ "saveButton", "schemeList", "loadButton", "deleteButton", "closeButton",
                           "nameField" }));
}

void TestSchemeDialog::firstSaveCreatesTheFile()
{
    QVERIFY(listed().isEmpty());
    save(QStringLiteral("Blau"));
    // H lines hold backgrounds and S lines text colours, numbered from top to bottom. The values
    // are the start colours of a new scheme.
    QCOMPARE(fileBytes(),
             QByteArray("[Blau]\nH1=#DDDDDD\nS1=#000000\nH2=#999999\nS2=#000000\nH3=#BBBBBB\n"
                        "S3=#000000\n"));
    QCOMPARE(listed(), QStringList { "Blau" });
    // Saving adds the row without selecting it, so a following load or delete needs a click first.
    QCOMPARE(list()->selectedRow(), -1);
    QVERIFY(child<QLineEdit>("nameField")->text().isEmpty());

    // The codes are the scheme's; a second scheme goes after the first.
    m_scheme->setColour(ColourScheme::Part(3), QColor::fromRgb(0x12, 0xAB, 0xEF));
    save(QStringLiteral("Zwei"));
    QCOMPARE(listed(), QStringList({ "Blau", "Zwei" }));
    // Part 3 is the fourth code in file order H1, S1, H2, S2, H3, S3, so the changed colour
    // appears as S2: 0x12, 0xAB, 0xEF becomes #12ABEF.
    QVERIFY(fileBytes().endsWith("[Zwei]\nH1=#DDDDDD\nS1=#000000\nH2=#999999\nS2=#12ABEF\n"
                                 "H3=#BBBBBB\nS3=#000000\n"));
}

void TestSchemeDialog::saveWithEmptyName_data()
{
    QTest::addColumn<QString>("name");
    // A null QString, as opposed to the strings of blanks below.
    QTest::newRow("empty") << QString();
    // A name that shows nothing counts as none.
    QTest::newRow("one blank") << " ";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("tab and blanks") << " \t ";
}

void TestSchemeDialog::saveWithEmptyName()
{
    QFETCH(QString, name);
    MessageRecorder recorder;
    save(name);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text, QStringLiteral("Bitte einen Namen eingeben !"));
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("Fehler"));
    QCOMPARE(recorder.requests().at(0).icon, AppMessageBox::Icon::Error);
    QCOMPARE(recorder.requests().at(0).buttons, AppMessageBox::Buttons::Ok);
    // The refusal comes before any write: not even an empty file is created.
    QCOMPARE(fileBytes(), QByteArray("<missing>"));
}

// A name longer than the file takes is refused whole, not cut; the longest one is saved.
void TestSchemeDialog::saveRefusesOverlongName()
{
    // 40000 characters are 7233 more than the 32767 allowed, so a version that cut the name would
    // leave a file behind and fail the checks below.
    const QString overlong(40000, u'x');
    MessageRecorder recorder;
    save(overlong);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text,
             QString::fromUtf8("Der Name darf höchstens 32.767 Zeichen lang sein !"));
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("Fehler"));
    QCOMPARE(fileBytes(), QByteArray("<missing>"));
    // The refused name stays in the field in full, so the user can shorten it instead of typing it
    // again.
    QCOMPARE(child<QLineEdit>("nameField")->text(), overlong);

    recorder.clear();
    // Exactly at the limit, which pins the bound as inclusive.
    save(overlong.left(32767));
    QVERIFY(recorder.requests().isEmpty());
    // The list shows the beginning of the name and keeps all of it.
    QCOMPARE(listed(), QStringList { overlong.left(100) + u'\u2026' });
    // The row shows 101 characters, the first 100 and an ellipsis, while the item's user data
    // keeps all 32767. Code that needs the scheme's name must take it from there, not from the
    // row's text.
    QCOMPARE(list()->item(0)->data(Qt::UserRole).toString(), overlong.left(32767));
}

void TestSchemeDialog::saveRefusesLineBreaks_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("LF") << "a\nb";
    // Written out as it is, this name would put a second line starting with a bracket into the
    // file, and such lines begin a scheme.
    QTest::newRow("CR LF") << "a\r\n[b]";
    QTest::newRow("CR") << "a\rb";
    // A break at the end is refused too, not silently trimmed to "Blau".
    QTest::newRow("trailing") << "Blau\n";
    // U+2028 is a line break in Unicode though neither CR nor LF, so a check for those two
    // characters alone would miss it.
    QTest::newRow("line separator") << QString::fromUtf8("a\u2028b");
}

void TestSchemeDialog::saveRefusesLineBreaks()
{
    QFETCH(QString, name);
    // Gives the file some content first, so the later comparison also shows that an existing
    // scheme survives the refusal.
    save(QStringLiteral("Alt"));
    const QByteArray before = fileBytes();
    MessageRecorder recorder;
    child<QLineEdit>("nameField")->setText(name);
    QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text,
             QStringLiteral("Der Name darf keinen Zeilenumbruch enthalten !"));
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("Fehler"));
    QCOMPARE(fileBytes(), before);
    QCOMPARE(child<QLineEdit>("nameField")->text(), name);
}

void TestSchemeDialog::overwriteAfterYes()
{
    save(QStringLiteral("Test"));
    // A second scheme behind the first makes the position visible: if overwriting removed and
    // appended the section, the order would become "Andere", "Test".
    save(QStringLiteral("Andere"));
    m_scheme->setColour(ColourScheme::Part(0), QColor::fromRgb(1, 2, 3));
    MessageRecorder recorder;
    // The answer has to be queued before the click, because the question is asked and answered
    // while save() is still running.
    recorder.queueAnswer(Result::Yes);
    save(QStringLiteral("Test"));
    QCOMPARE(recorder.requests().size(), 1);
    const AppMessageBox::Request &question = recorder.requests().at(0);
    QCOMPARE(question.text,
             QStringLiteral("Ein Schema mit diesem Namen existiert bereits. Soll es "
                            "überschrieben werden ?"));
    QCOMPARE(question.title, QStringLiteral("Warnung"));
    QCOMPARE(question.icon, AppMessageBox::Icon::Question);
    QCOMPARE(question.buttons, AppMessageBox::Buttons::YesNo);
    QCOMPARE(listed(), QStringList({ "Test", "Andere" }));
    QVERIFY(fileBytes().startsWith("[Test]\nH1=#010203\nS1=#000000\n"));
    // Together with the changed H1 this shows that the old section was replaced and not joined by
    // a second one of the same name.
    QCOMPARE(fileBytes().count("[Test]"), 1);
}

void TestSchemeDialog::nothingChangesAfterNo()
{
    save(QStringLiteral("Test"));
    const QByteArray before = fileBytes();
    // Makes an unwanted overwrite visible: it would turn H1 from #DDDDDD into #010203. With
    // unchanged colours the file would look the same whether or not it was written.
    m_scheme->setColour(ColourScheme::Part(0), QColor::fromRgb(1, 2, 3));
    MessageRecorder recorder;
    recorder.queueAnswer(Result::No);
    save(QStringLiteral("Test"));
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(fileBytes(), before);
    QCOMPARE(listed(), QStringList { "Test" });
    QCOMPARE(child<QLineEdit>("nameField")->text(), QStringLiteral("Test"));
}

void TestSchemeDialog::letterCaseNamesOneScheme()
{
    save(QStringLiteral("Grün"));
    MessageRecorder recorder;
    recorder.queueAnswer(Result::Yes);
    // The ü matters: comparing without regard to case for ASCII letters only would take the two as
    // different names and add a second scheme without asking.
    save(QStringLiteral("GRÜN"));
    QCOMPARE(recorder.requests().size(), 1);
    // After Yes the scheme keeps the spelling it was first saved under.
    QCOMPARE(listed(), QStringList { "Grün" });
}

void TestSchemeDialog::namesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    // Each row holds something that a reader or writer of INI files could trim, cut short or take
    // for syntax: outer blanks, brackets, a key line, a comment sign, letters outside ASCII or
    // quotes.
    QTest::newRow("leading and trailing blanks") << "  Rot  ";
    QTest::newRow("closing bracket") << "a]b";
    QTest::newRow("ends in bracket") << "a]";
    QTest::newRow("opening bracket") << "[x";
    QTest::newRow("equals sign") << "H1=#000000";
    QTest::newRow("semicolon first") << ";Kommentar";
    QTest::newRow("umlauts") << "Größe ÄÖÜ";
    QTest::newRow("quotes") << "\"zitiert\"";
}

void TestSchemeDialog::namesRoundTrip()
{
    QFETCH(QString, name);
    save(QStringLiteral("Davor"));
    // Changed after "Davor" was saved, so the neighbour keeps #999999 in the middle and the scheme
    // under test has #0A0B0C. The previews below can thus tell which section was found under the
    // name.
    m_scheme->setColour(ColourScheme::Part(2), QColor::fromRgb(0x0A, 0x0B, 0x0C));
    save(name);
    save(QStringLiteral("Danach"));
    QCOMPARE(listed(), QStringList({ "Davor", name, "Danach" }));

    // The first comparison could pass on what the dialog remembers. After reopening, the names
    // come from the file.
    reopen();
    QCOMPARE(listed(), QStringList({ "Davor", name, "Danach" }));

    // Found as existing: saving again asks.
    {
        // The recorder lives for this one save. The clicks after it are expected to raise no box.
        MessageRecorder recorder;
        recorder.queueAnswer(Result::No);
        save(name);
        QCOMPARE(recorder.requests().size(), 1);
    }

    select(1);
    QCOMPARE(child<ColourPanel>("middlePreview")->colour(), QColor(0x0A, 0x0B, 0x0C));
    select(0);
    QCOMPARE(child<ColourPanel>("middlePreview")->colour(), QColor(0x99, 0x99, 0x99));

    // Row 0 was selected last, and delete acts on the selection, so the scheme under test has to
    // be selected again.
    select(1);
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(listed(), QStringList({ "Davor", "Danach" }));
    reopen();
    QCOMPARE(listed(), QStringList({ "Davor", "Danach" }));
}

void TestSchemeDialog::previewOnSelection()
{
    // CR LF line ends: were the CR kept as part of a value, the codes would not convert.
    writeFile("[Eins]\r\nH1=#112233\r\nS1=#000000\r\nH2=#445566\r\nS2=#000000\r\nH3=#778899\r\n"
              "S3=#000000\r\n");
    reopen();
    QCOMPARE(listed(), QStringList { "Eins" });
    select(0);
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor(0x11, 0x22, 0x33));
    QCOMPARE(child<ColourPanel>("middlePreview")->colour(), QColor(0x44, 0x55, 0x66));
    QCOMPARE(child<ColourPanel>("bottomPreview")->colour(), QColor(0x77, 0x88, 0x99));
    // Selecting from the program shows no preview.
    list()->setCurrentRow(-1);
    // The panel keeps the colour from the last click: clearing the selection from code does not
    // clear the preview either.
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor(0x11, 0x22, 0x33));
}

// The middle background is no colour: the preview stops there and names the key.
void TestSchemeDialog::previewOfBrokenScheme_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty value") << QByteArray("[Kaputt]\nH1=#112233\nH2=\nH3=#778899\n");
    QTest::newRow("missing key") << QByteArray("[Kaputt]\nH1=#112233\nH3=#778899\n");
    QTest::newRow("no hex digits") << QByteArray("[Kaputt]\nH1=#112233\nH2=#GG0000\nH3=#778899\n");
}

void TestSchemeDialog::previewOfBrokenScheme()
{
    QFETCH(QByteArray, file);
    writeFile(file);
    reopen();
    MessageRecorder recorder;
    // The selection stays although the preview fails, which select() itself checks.
    select(0);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text,
             QString::fromUtf8("Das Schema „Kaputt“ hat keinen gültigen Wert für H2."));
    // Errors in a scheme's content carry the program's name as title, here that of the test
    // program, whereas refused input carries "Fehler".
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("tst_schemedialog"));
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor(0x11, 0x22, 0x33));
    QVERIFY(!child<ColourPanel>("middlePreview")->colour().isValid());
    // H3 is valid in the file, yet the bottom stays empty: the panels are filled from top to
    // bottom and the failure at H2 ends the run.
    QVERIFY(!child<ColourPanel>("bottomPreview")->colour().isValid());
}

void TestSchemeDialog::previewsDescribeTheirColours()
{
    // Reads the three descriptions afresh on each call, in the order top, middle, bottom.
    const auto descriptions = [this] {
        return QStringList { child<ColourPanel>("topPreview")->accessibleDescription(),
                             child<ColourPanel>("middlePreview")->accessibleDescription(),
                             child<ColourPanel>("bottomPreview")->accessibleDescription() };
    };
    // The third text code is no colour: it is left out, as the preview shows only backgrounds.
    writeFile("[Eins]\nH1=#112233\nS1=#aabbcc\nH2=#445566\nS2=#000000\nH3=#778899\nS3=-\n"
              "[Zwei]\nH1=#FFFFFF\nS1=#000000\nH2=#FFFFFF\nS2=#000000\nH3=#FFFFFF\nS3=#000000\n");
    reopen();
    QCOMPARE(descriptions(), QStringList({ "", "", "" }));
    select(0);
    // Codes are put into one form: #aabbcc from the file is told as #AABBCC. The "-" for S3 raises
    // no box, because a box here would reach the fixture's recorder and fail cleanup().
    QCOMPARE(descriptions(),
             QStringList({ "Hintergrund: #112233, Schrift: #AABBCC",
                           "Hintergrund: #445566, Schrift: #000000", "Hintergrund: #778899" }));
    select(1);
    QCOMPARE(descriptions()[2], QStringLiteral("Hintergrund: #FFFFFF, Schrift: #000000"));
    // Deleting clears the preview, and what it tells.
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(descriptions(), QStringList({ "", "", "" }));
}

void TestSchemeDialog::loadAppliesTheSchemeAndCloses()
{
    // Covers what people write by hand: a comment line, a key in lower case, blanks around the
    // equals sign, a code without #, codes in single and double quotes, and hex digits in lower
    // case.
    writeFile("; von Hand\n[Alt]\nH1=#FFFFFF\n[Neu]\nh1 = 112233\nS1='#445566'\nH2=#778899\n"
              "S2=\"#aabbcc\"\nH3=#DDEEFF\nS3=#001122\n");
    reopen();
    QCOMPARE(listed(), QStringList({ "Alt", "Neu" }));
    select(1);
    QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    QVERIFY(!m_save->isVisible());
    const std::array<QString, 6> codes
        = { QStringLiteral("#112233"), QStringLiteral("#445566"), QStringLiteral("#778899"),
            QStringLiteral("#AABBCC"), QStringLiteral("#DDEEFF"), QStringLiteral("#001122") };
    // The order is that of the parts: background before text, from top to bottom. Every spelling
    // in the file ends up as # and six upper-case digits.
    QCOMPARE(m_scheme->codes(), codes);
    const std::pair<const char *, const char *> captions[] = {
        { "topBackgroundCaption", "Hintergrund: #112233" },
        { "topTextCaption", "Schrift: #445566" },
        { "middleBackgroundCaption", "Hintergrund: #778899" },
        { "middleTextCaption", "Schrift: #AABBCC" },
        { "bottomBackgroundCaption", "Hintergrund: #DDEEFF" },
        { "bottomTextCaption", "Schrift: #001122" },
    };
    for (const auto &[name, caption] : captions)
        QCOMPARE(m_main->findChild<ColourLabel *>(name)->caption(), QString::fromUtf8(caption));
    // Loading selects the top background, so the sliders and the code field have to show the first
    // code, #112233.
    QCOMPARE(m_main->selectedPart(), ColourScheme::Part::TopBackground);
    QCOMPARE(slidersColour(m_main.get()), QColor::fromRgb(0x11, 0x22, 0x33));
    QCOMPARE(m_main->findChild<QLineEdit *>("codeField")->text(), QStringLiteral("#112233"));
}

// A scheme with a code that is no colour is not loaded; the message names the scheme and the key.
void TestSchemeDialog::loadStopsAtConversionError_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    // The broken keys are all text colours. The backgrounds are valid in each row, so the fault
    // comes to light on loading and not already in the preview.
    QTest::newRow("missing key") << QByteArray("[Halb]\nH1=#112233\nS1=#445566\nH2=#778899\n"
                                               "S2=#000000\nH3=#000000\n")
                                 << "S3";
    QTest::newRow("empty value") << QByteArray("[Halb]\nH1=#112233\nS1=#445566\nH2=#778899\n"
                                               "S2=\nH3=#000000\nS3=#000000\n")
                                 << "S2";
    QTest::newRow("no hex digits") << QByteArray("[Halb]\nH1=#112233\nS1=Schwarz\nH2=#778899\n"
                                                 "S2=#000000\nH3=#000000\nS3=#000000\n")
                                   << "S1";
}

void TestSchemeDialog::loadStopsAtConversionError()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    writeFile(file);
    reopen();
    // Comes before the recorder on purpose: previewing these schemes must raise no box, and one
    // that appeared would fail cleanup().
    select(0);
    MessageRecorder recorder;
    QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text,
             QString::fromUtf8("Das Schema „Halb“ hat keinen gültigen Wert für %1.").arg(key));
    QVERIFY(m_save->isVisible());
    // Nothing is taken over in part. H1 is valid in every row, so applying codes one by one until
    // the bad one would have left #112233 at the top.
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    QCOMPARE(m_main->findChild<ColourLabel *>("topBackgroundCaption")->caption(),
             QStringLiteral("Hintergrund: #DDDDDD"));
    QCOMPARE(m_main->findChild<QLineEdit *>("codeField")->text(), QStringLiteral("#DDDDDD"));
}

void TestSchemeDialog::vanishedSchemeIsSaid_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("preview") << "preview";
    QTest::newRow("load") << "load";
    QTest::newRow("delete") << "delete";
}

// Another program deletes a listed scheme: previewing, loading or deleting it names it as gone
// (a delete announces nothing), the scheme stays as it was, and the list shows what the file
// holds now.
void TestSchemeDialog::vanishedSchemeIsSaid()
{
    QFETCH(QString, action);
    save(QStringLiteral("Eins"));
    save(QStringLiteral("Zwei"));
    // For the preview the click on the row is itself the action under test, so the row must not
    // have been selected before.
    if (action != QLatin1String("preview"))
        select(1);
    // Lacks "Zwei" and adds "Drei", so the list can match the expected result only if the file was
    // read again after the failure.
    const QByteArray other = "[Eins]\nH1=#112233\nS1=#000000\nH2=#445566\nS2=#000000\nH3=#778899\n"
                             "S3=#000000\n[Drei]\nH1=#FFFFFF\n";
    writeFile(other);
    // Created after the two saves, which announce themselves, so that an empty list below means
    // silence about the failure.
    AnnouncementRecorder announcements;
    MessageRecorder recorder;
    if (action == QLatin1String("load")) {
        QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    } else if (action == QLatin1String("delete")) {
        QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    } else {
        // Not select(), which expects the row to stay selected. Here the list is filled anew and
        // ends up with no selection.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(1)).center());
    }
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text,
             QString::fromUtf8("Das Schema „Zwei“ gibt es nicht mehr."));
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("tst_schemedialog"));
    QCOMPARE(announcements.messages(), QStringList());
    QVERIFY(m_save->isVisible());
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    QCOMPARE(listed(), QStringList({ "Eins", "Drei" }));
    QCOMPARE(list()->selectedRow(), -1);
    for (const char *name : { "topPreview", "middlePreview", "bottomPreview" })
        QVERIFY(!child<ColourPanel>(name)->colour().isValid());
    // The failed delete must not write at all, so the other program's bytes stay as they were,
    // including the incomplete "Drei".
    QCOMPARE(fileBytes(), other);
}

void TestSchemeDialog::fileThatCannotBeReadAnyMoreIsSaid_data()
{
    QTest::addColumn<bool>("load");
    QTest::newRow("preview") << false;
    QTest::newRow("load") << true;
}

// The listed file turns into a named pipe: previewing or loading reads it again without
// blocking, says why it cannot be read, keeps the scheme as it was and lists what can be read
// now, which is nothing.
void TestSchemeDialog::fileThatCannotBeReadAnyMoreIsSaid()
{
    QFETCH(bool, load);
    save(QStringLiteral("Eins"));
    save(QStringLiteral("Zwei"));
    // Selected while the file is still readable, so the one box counted later comes from loading
    // and not from the preview.
    if (load)
        select(1);
    const QByteArray path = QFile::encodeName(schemePath());
    // mkfifo() fails on a path that exists, so the regular file has to go first.
    QCOMPARE(::unlink(path.constData()), 0);
    // Opening a pipe for reading normally waits for a writer, and there is none here. A dialog
    // that simply opened the path would hang the test.
    QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    MessageRecorder recorder;
    if (load) {
        QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    } else {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(1)).center());
    }
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text,
             QString::fromUtf8("Die Datei %1 kann nicht gelesen werden: sie ist keine "
                               "gewöhnliche Datei.")
                 .arg(schemePath()));
    QVERIFY(m_save->isVisible());
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    QCOMPARE(listed(), QStringList());
    for (const char *name : { "topPreview", "middlePreview", "bottomPreview" })
        QVERIFY(!child<ColourPanel>(name)->colour().isValid());
}

void TestSchemeDialog::deleteRemovesWithoutAsking()
{
    save(QStringLiteral("Eins"));
    save(QStringLiteral("Zwei"));
    save(QStringLiteral("Drei"));
    // The middle of three, so the check below also covers the order of the remaining rows.
    select(1);
    // Shows that there is a preview to clear. Otherwise the checks for empty panels below would
    // pass without proving anything.
    QVERIFY(child<ColourPanel>("topPreview")->colour().isValid());
    MessageRecorder recorder;
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QVERIFY(recorder.requests().isEmpty());
    QCOMPARE(listed(), QStringList({ "Eins", "Drei" }));
    QCOMPARE(list()->selectedRow(), -1);
    for (const char *name : { "topPreview", "middlePreview", "bottomPreview" })
        QVERIFY(!child<ColourPanel>(name)->colour().isValid());
    QVERIFY(!fileBytes().contains("Zwei"));
}

// A name of thousands of characters shows its beginning and "…" in the list (laying out all of
// it would freeze the dialog); the scheme is still previewed, loaded and told by its whole name.
void TestSchemeDialog::longNameIsShownCutAndLoadedWhole()
{
    // 154 characters, of which the row shows the first 100 and an ellipsis. "Ende" lies behind the
    // cut, so it can be found only where the whole name is kept.
    const QString name = QString(150, u'\u0628') + QStringLiteral("Ende");
    writeFile("[Kurz]\nH1=#FFFFFF\n[" + name.toUtf8()
              + "]\nH1=#112233\nS1=#445566\nH2=#778899\nS2=#AABBCC\nH3=#DDEEFF\nS3=#001122\n");
    reopen();
    QCOMPARE(listed(), QStringList({ QStringLiteral("Kurz"), name.left(100) + u'\u2026' }));
    // A screen reader gets the full name for the row although the visible text is cut.
    QCOMPARE(list()->item(1)->data(Qt::AccessibleTextRole).toString(), name);
    select(1);
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor::fromRgb(0x112233));
    AnnouncementRecorder announcements;
    QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    QVERIFY(!m_save->isVisible());
    QCOMPARE(m_scheme->codes().front(), QStringLiteral("#112233"));
    // The announcement, unlike the row's accessible text, uses the name cut to 100 characters.
    QCOMPARE(announcements.messages(),
             QStringList(
                 { QStringLiteral("Schema „") + name.left(100) + QStringLiteral("…“ geladen") }));
}

void TestSchemeDialog::namesThatShowNothingAreListedVisibly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Keeps the table short. The expected text is given as UTF-8 because the angle brackets lie
    // outside ASCII.
    const auto row = [](const char *tag, const QString &name, const char *shown) {
        QTest::newRow(tag) << name << QString::fromUtf8(shown);
    };
    row("zero-width space", QStringLiteral("\u200B"), "⟨U+200B⟩");
    row("zero-width joiner", QStringLiteral("\u200D"), "⟨U+200D⟩");
    row("byte order mark", QStringLiteral("\uFEFF"), "⟨U+FEFF⟩");
    row("Hangul filler", QStringLiteral("\u3164"), "⟨U+3164⟩");
    row("braille blank", QStringLiteral("\u2800"), "⟨U+2800⟩");
    row("soft hyphen", QStringLiteral("\u00AD"), "⟨U+00AD⟩");
    row("right-to-left mark", QStringLiteral("\u200F"), "⟨U+200F⟩");
    row("lone combining mark", QStringLiteral("\u0301"), "⟨U+0301⟩");
    // As soon as the name as a whole shows nothing, its ordinary blanks are spelled out too, not
    // just the joiner.
    row("blanks and a joiner", QStringLiteral(" \u200D "), "⟨U+0020⟩⟨U+200D⟩⟨U+0020⟩");
    // Stored as two UTF-16 units, but listed as one code point and not as two surrogates.
    row("outside the BMP", QString::fromUcs4(U"\U000E0020"), "⟨U+E0020⟩");
    // Twelve of the forty are listed before the ellipsis. At 8 characters apiece they take 96, and
    // a thirteenth would make 104, more than the 100 that long names are cut to.
    row("many", QString(40, u'\u200B'),
        "⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩⟨U+200B⟩"
        "⟨U+200B⟩⟨U+200B⟩…");
}

// A name in the file that draws nothing is listed by its code points, never as a blank row, and
// its scheme can be selected, previewed and deleted like any other.
void TestSchemeDialog::namesThatShowNothingAreListedVisibly()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    writeFile("[" + name.toUtf8()
              + "]\nH1=#112233\nS1=#445566\nH2=#778899\nS2=#AABBCC\nH3=#DDEEFF\n"
                "S3=#001122\n[Rot]\nH1=#FF0000\n");
    reopen();
    QCOMPARE(listed(), QStringList({ shown, QStringLiteral("Rot") }));
    select(0);
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor::fromRgb(0x112233));
    AnnouncementRecorder announcements;
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(listed(), QStringList({ QStringLiteral("Rot") }));
    // Deleting takes out exactly the section's own lines. The incomplete "Rot" is neither filled
    // up nor rewritten.
    QCOMPARE(fileBytes(), QByteArray("[Rot]\nH1=#FF0000\n"));
    // Uses the visible form, since the raw name would leave nothing between the quotation marks.
    QCOMPARE(announcements.messages(),
             QStringList({ QStringLiteral("Schema „") + shown + QStringLiteral("“ gelöscht") }));
}

void TestSchemeDialog::deleteTheOnlyScheme()
{
    save(QStringLiteral("Einzig"));
    select(0);
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QVERIFY(listed().isEmpty());
    // Holds for an emptied file as well as for a removed one, because the "<missing>" marker
    // contains no square bracket either.
    QVERIFY(!fileBytes().contains('['));
    reopen();
    QVERIFY(listed().isEmpty());
}

void TestSchemeDialog::loadOrDeleteNeedsSelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("load") << "loadButton";
    QTest::newRow("delete") << "deleteButton";
}

void TestSchemeDialog::loadOrDeleteNeedsSelection()
{
    QFETCH(QString, button);
    // A save leaves no row selected, which is the state this test needs.
    save(QStringLiteral("Eins"));
    const QByteArray before = fileBytes();
    MessageRecorder recorder;
    QTest::mouseClick(m_save->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text, QStringLiteral("Bitte einen Eintrag auswählen !"));
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("Fehler"));
    QCOMPARE(fileBytes(), before);
    QVERIFY(m_save->isVisible());
}

void TestSchemeDialog::everyShowingRereads()
{
    save(QStringLiteral("Eins"));
    // Gives the dialog a selection and a preview, so that the checks after showing it again prove
    // that both were dropped.
    select(0);
    m_save->close();
    // Written while the dialog is closed, so showing it is the only chance to notice the change.
    writeFile("[Eins]\nH1=#000000\n[Fremd]\nH1=#FFFFFF\n");
    m_save->show();
    QCOMPARE(listed(), QStringList({ "Eins", "Fremd" }));
    QCOMPARE(list()->selectedRow(), -1);
    QVERIFY(!child<ColourPanel>("topPreview")->colour().isValid());

    // Without a file the list keeps what it showed.
    m_save->close();
    QVERIFY(QFile::remove(schemePath()));
    m_save->show();
    QCOMPARE(listed(), QStringList({ "Eins", "Fremd" }));
}

void TestSchemeDialog::unwritableFileKeepsTheName()
{
    m_save->close();
    // A folder in the file's place makes writing fail even for root, whom permission bits would
    // not stop. The literal has to match the name in SchemeStore::filePath(), which the last check
    // of this test confirms.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("schema.ini")));
    // Happens before the local recorder exists, so it also shows that a folder in the file's place
    // raises no box on showing, only on saving.
    m_save->show();
    MessageRecorder recorder;
    save(QStringLiteral("Blau"));
    QCOMPARE(recorder.requests().size(), 1);
    // The error's text, and its reason on a second line.
    QCOMPARE(recorder.requests().at(0).text,
             QStringLiteral("Unable to write to %1.\n%1 ist ein Ordner, keine Datei.")
                 .arg(schemePath()));
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("tst_schemedialog"));
    QCOMPARE(child<QLineEdit>("nameField")->text(), QStringLiteral("Blau"));
    QVERIFY(QFileInfo(schemePath()).isDir());
}

void TestSchemeDialog::unreadableFileIsReported_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too large") << "too large" << QString::fromUtf8("sie ist größer als 256 MiB");
    QTest::newRow("broken UTF-16") << "broken UTF-16"
                                   << QString::fromUtf8("sie beginnt wie eine UTF-16-Datei, "
                                                        "enthält danach aber kein gültiges UTF-16");
    QTest::newRow("named pipe") << "fifo" << QString::fromUtf8("sie ist keine gewöhnliche Datei");
    // Root can read a file of mode 000, so the row would fail for that user and is left out.
    if (::geteuid() != 0)
        QTest::newRow("no permission") << "mode 000" << QStringLiteral("keine Berechtigung");
}

// On showing, a file that cannot be read is named with the reason, and the list is empty; the
// file stays as it is.
void TestSchemeDialog::unreadableFileIsReported()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    save(QStringLiteral("Eins"));
    m_save->close();
    const QByteArray path = QFile::encodeName(schemePath());
    if (setup == QLatin1String("too large")) {
        // One byte over the limit, 268435457 in total, as the message speaks of more than 256 MiB.
        // truncate() extends the file without writing data, which keeps the test quick.
        QCOMPARE(::truncate(path.constData(), off_t(256) * 1024 * 1024 + 1), 0);
    } else if (setup == QLatin1String("broken UTF-16")) {
        // A little-endian byte order mark, then "[A]" and a line feed in UTF-16, then the unit
        // 0xD800, half of a surrogate pair with no partner. The length is given because the zero
        // bytes would otherwise end the string early.
        writeFile(QByteArray("\xFF\xFE[\0A\0]\0\n\0\x00\xD8", 12));
    } else if (setup == QLatin1String("fifo")) {
        QVERIFY(QFile::remove(schemePath()));
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else {
        QCOMPARE(::chmod(path.constData(), 0), 0);
    }
    // lstat() needs neither to open nor to read the file, so it works for the pipe and for the
    // file without permissions.
    struct stat before;
    QCOMPARE(::lstat(path.constData(), &before), 0);

    // Has to exist before show(), since the box appears while the dialog is being shown.
    MessageRecorder recorder;
    m_save->show();
    QCOMPARE(recorder.requests().size(), 1);
    const AppMessageBox::Request &box = recorder.requests().at(0);
    QCOMPARE(
        box.text,
        QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.").arg(schemePath(), reason));
    QCOMPARE(box.title, QStringLiteral("Fehler"));
    QCOMPARE(box.icon, AppMessageBox::Icon::Error);
    QCOMPARE(box.buttons, AppMessageBox::Buttons::Ok);
    QVERIFY(listed().isEmpty());

    struct stat after;
    QCOMPARE(::lstat(path.constData(), &after), 0);
    // Size and modification time stand in for the content, which cannot be read in every one of
    // these cases.
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    ::chmod(path.constData(), 0600);
}

// In a Windows-1252 file a name with a character the code page lacks is refused before anything
// is asked or written; the file keeps its bytes and its encoding.
void TestSchemeDialog::nameTheFileCannotHoldIsRefused()
{
    m_save->close();
    QFile fixture(fixturePath(QStringLiteral("scheme/cp1252.ini")));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    writeFile(original);
    m_save->show();
    const QStringList before = listed();
    QCOMPARE(before.size(), 2);

    MessageRecorder recorder;
    // The name is "Grün Ω". Windows-1252 has the ü but not the Ω, so the message must list the Ω
    // alone.
    const QString name = QString::fromUtf8("Gr\xC3\xBCn \xCE\xA9");
    save(name);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(recorder.requests().at(0).text,
             QString::fromUtf8("Der Name enthält Zeichen, die in dieser Datei nicht gespeichert "
                               "werden können: \xCE\xA9"));
    QCOMPARE(recorder.requests().at(0).title, QStringLiteral("Fehler"));
    QCOMPARE(fileBytes(), original);
    QCOMPARE(listed(), before);
    QCOMPARE(child<QLineEdit>("nameField")->text(), name);

    // What the code page has is taken, and stays Windows-1252.
    recorder.clear();
    save(QString::fromUtf8("Bl\xC3\xBC \xE2\x82\xAC"));
    QVERIFY(recorder.requests().isEmpty());
    // The new section goes behind the old bytes, which stay untouched. The ü is written as the
    // single byte FC and the euro sign as 80, as Windows-1252 has them. UTF-8 would take two and
    // three bytes.
    QVERIFY(fileBytes().startsWith(original));
    QVERIFY(fileBytes().mid(original.size()).startsWith("[Bl\xFC \x80]"));
}

void TestSchemeDialog::failedChangeIsNotCarriedOutLater_data()
{
    QTest::addColumn<bool>("erase");
    QTest::newRow("delete") << true;
    QTest::newRow("save") << false;
}

// Another process holds the scheme file while a delete or a save runs: the error is shown, the
// list keeps showing what the file holds, and neither the next save nor closing the dialog carries
// the failed change out after all.
void TestSchemeDialog::failedChangeIsNotCarriedOutLater()
{
    QFETCH(bool, erase);
    save(QStringLiteral("Eins"));
    save(QStringLiteral("Zwei"));
    const QByteArray before = fileBytes();
    {
        // The lock is held until the end of this block. The save of "Drei" further down needs it
        // released.
        HeldSchemeLock lock(schemePath());
        QVERIFY(lock.isHeld());
        MessageRecorder recorder;
        if (erase) {
            // Reading works while the lock is held: selecting shows the preview without a box, so
            // the single box counted below comes from the delete.
            select(0);
            QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
        } else {
            save(QStringLiteral("Neu"));
            QCOMPARE(child<QLineEdit>("nameField")->text(), QStringLiteral("Neu"));
        }
        QCOMPARE(recorder.requests().size(), 1);
        // The same path fills both places marked %1, once for the file and once as the stem of the
        // lock file's name.
        QCOMPARE(recorder.requests().at(0).text,
                 QStringLiteral("Unable to write to %1.\nEin anderes Programm hält die Sperrdatei "
                                "%1.lock seit mehr als 2 Sekunden.")
                     .arg(schemePath()));
    }
    QCOMPARE(fileBytes(), before);
    QCOMPARE(listed(), QStringList({ "Eins", "Zwei" }));

    // A change still pending from the failure would reach the file together with this successful
    // save: "Eins" would disappear or "Neu" would turn up.
    save(QStringLiteral("Drei"));
    QCOMPARE(listed(), QStringList({ "Eins", "Zwei", "Drei" }));
    reopen();
    // Closing is the other moment at which a pending change could be written, so the file is
    // examined after it.
    m_save->close();
    QVERIFY(fileBytes().contains("[Eins]"));
    QVERIFY(!fileBytes().contains("[Neu]"));
    m_save->show();
    QCOMPARE(listed(), QStringList({ "Eins", "Zwei", "Drei" }));
}

void TestSchemeDialog::announcesWhatHappened()
{
    AnnouncementRecorder announcements;
    save(QStringLiteral("Nacht"));
    QCOMPARE(announcements.messages(),
             QStringList { QStringLiteral("Schema „Nacht“ gespeichert") });
    // The source is the window the message is announced from: the dialog as long as it stays open.
    QCOMPARE(announcements.lastSource(), m_save);
    save(QStringLiteral("Tag"));
    select(0);
    announcements.clear();
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(announcements.messages(), QStringList { QStringLiteral("Schema „Nacht“ gelöscht") });
    // "Tag" has moved up to row 0 now that "Nacht" is gone.
    select(0);
    // Drops the earlier announcements, so the comparison sees the load alone.
    announcements.clear();
    QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    QCOMPARE(announcements.messages(), QStringList { QStringLiteral("Schema „Tag“ geladen") });
    // The dialog has closed: the main window, where the focus goes, tells it.
    QCOMPARE(announcements.lastSource(), m_main.get());
}

void TestSchemeDialog::failuresAnnounceNothing()
{
    save(QStringLiteral("Test"));
    AnnouncementRecorder announcements;
    {
        MessageRecorder recorder;
        save(QString());
        // Queued after the box for the empty name, so the answer is there for the overwrite
        // question and not for that error.
        recorder.queueAnswer(Result::No);
        save(QStringLiteral("Test"));
        QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
        // One box each for the empty name, the overwrite question, loading without a selection and
        // deleting without one.
        QCOMPARE(recorder.requests().size(), 4);
    }
    // S3 is missing. The backgrounds are complete, so selecting works and the load alone fails.
    writeFile("[Halb]\nH1=#112233\nS1=#445566\nH2=#778899\nS2=#000000\nH3=#000000\n");
    reopen();
    select(0);
    MessageRecorder recorder;
    QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    QCOMPARE(recorder.requests().size(), 1);
    QCOMPARE(announcements.messages(), QStringList());
}

void TestSchemeDialog::menuOpensTheDialogModally()
{
    m_save->close();
    bool wasModal = false;
    // The menu action runs the dialog's own event loop and returns only after the dialog has
    // closed. The check and the closing click therefore have to be scheduled beforehand; the timer
    // fires once that loop is running.
    QTimer::singleShot(0, this, [&] {
        // Stored in a flag and verified outside, because a failing QVERIFY in here would leave
        // only the lambda, before the click that ends the dialog, and the test would hang.
        wasModal = QApplication::activeModalWidget() == m_save;
        QTest::mouseClick(child<QPushButton>("closeButton"), Qt::LeftButton);
    });
    m_main->findChild<QAction *>("schemeDialogAction")->trigger();
    QVERIFY(wasModal);
    QVERIFY(!m_save->isVisible());
}

// A scheme loaded through the menu is one step: one undo brings back all six colours, and the
// part the load selected stays selected.
void TestSchemeDialog::loadIsOneUndoStep()
{
    writeFile("[Neu]\nH1=#112233\nS1=#445566\nH2=#778899\nS2=#AABBCC\nH3=#DDEEFF\nS3=#001122\n");
    m_save->close();
    // Selects a part other than the top background, so the later checks can tell the part chosen
    // by the load from the one chosen before it.
    QTest::mouseClick(m_main->findChild<QRadioButton *>("middleTextRadio"), Qt::LeftButton);
    QWidget *redSlider = m_main->findChild<QWidget *>("redSlider");
    redSlider->setFocus();
    // One press of Down raises red from 0 to 1, which puts a first step on the stack. The load
    // must add a second one and not merge with it.
    QTest::keyClick(redSlider, Qt::Key_Down);
    QCOMPARE(m_scheme->colour(ColourScheme::Part::MiddleText), QColor::fromRgb(1, 0, 0));
    const ColourScheme::Colours before = m_scheme->colours();
    QUndoStack *stack = &m_undoStack;
    QCOMPARE(stack->count(), 1);

    // Scheduled ahead because trigger() blocks until the dialog closes, which the successful load
    // brings about.
    QTimer::singleShot(0, this, [this] {
        select(0);
        QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    });
    m_main->findChild<QAction *>("schemeDialogAction")->trigger();
    QVERIFY(!m_save->isVisible());
    QCOMPARE(m_scheme->code(ColourScheme::Part::TopBackground), QStringLiteral("#112233"));
    QCOMPARE(m_main->selectedPart(), ColourScheme::Part::TopBackground);
    QCOMPARE(stack->count(), 2);
    auto *undo = m_main->findChild<QAction *>("undoAction");
    QCOMPARE(undo->statusTip(), QStringLiteral("Rückgängig: Schema laden"));

    undo->trigger();
    // All six colours return in one step, including the middle text's (1, 0, 0) from the slider.
    QCOMPARE(m_scheme->colours(), before);
    QCOMPARE(m_main->selectedPart(), ColourScheme::Part::TopBackground);
    // The sliders follow the restored colour of the part still selected: #DDDDDD for the top
    // background, not the middle text chosen before the load.
    QCOMPARE(slidersColour(m_main.get()), before[0]);
    QCOMPARE(statusCode(m_main.get()), QStringLiteral("#DDDDDD"));
    m_main->findChild<QAction *>("redoAction")->trigger();
    QCOMPARE(m_scheme->code(ColourScheme::Part::BottomText), QStringLiteral("#001122"));
    QCOMPARE(slidersColour(m_main.get()), QColor::fromRgb(0x11, 0x22, 0x33));
}

// A scheme with a dark page is saved with its twelve codes; the preview shows the page the main
// window shows; loading gives both pages, and a scheme without one takes the dark page away.
void TestSchemeDialog::bothPagesAreSavedPreviewedAndLoaded()
{
    ColourScheme::Colours dark;
    dark.fill(QColor::fromRgb(0x10, 0x20, 0x30));
    // push() carries the command out at once and hands it to the stack. The dark page is then the
    // one shown, as the first preview below confirms.
    m_undoStack.push(new DarkPageCommand(m_pages.get(), dark));
    reopen();
    save(QStringLiteral("Nacht"));
    // The dark page's keys repeat the light ones with a D in front and follow them in the same
    // section.
    QCOMPARE(fileBytes(),
             QByteArray("[Nacht]\nH1=#DDDDDD\nS1=#000000\nH2=#999999\nS2=#000000\nH3=#BBBBBB\n"
                        "S3=#000000\nDH1=#102030\nDS1=#102030\nDH2=#102030\nDS2=#102030\n"
                        "DH3=#102030\nDS3=#102030\n"));
    select(0);
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor(0x10, 0x20, 0x30));
    // The same scheme now previews with its light H1, #DDDDDD instead of #102030, so the choice
    // follows the shown page and not the file.
    m_pages->showPage(SchemePages::Page::Light);
    reopen();
    select(0);
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor(0xDD, 0xDD, 0xDD));

    // Loaded into a scheme without a dark page: both pages come back, the light page stays shown.
    m_undoStack.undo();
    // Confirms the starting point: with the dark page already there, the check after loading would
    // prove nothing.
    QVERIFY(!m_pages->hasDarkPage());
    reopen();
    select(0);
    QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    QVERIFY(m_pages->hasDarkPage());
    QCOMPARE(m_pages->dark()->colours(), dark);
    QCOMPARE(m_pages->shownPage(), SchemePages::Page::Light);

    // A scheme without a dark page leaves none behind.
    writeFile("[Tag]\nH1=#FFFFFF\nS1=#000000\nH2=#FFFFFF\nS2=#000000\nH3=#FFFFFF\nS3=#000000\n");
    // Shows the page that is about to vanish, so the load also has to switch back to the light
    // one.
    m_pages->showPage(SchemePages::Page::Dark);
    reopen();
    select(0);
    // The dark page is shown but the scheme has none, so the preview falls back to the light
    // codes.
    QCOMPARE(child<ColourPanel>("topPreview")->colour(), QColor(0xFF, 0xFF, 0xFF));
    QTest::mouseClick(child<QPushButton>("loadButton"), Qt::LeftButton);
    QVERIFY(!m_pages->hasDarkPage());
    QCOMPARE(m_pages->shownPage(), SchemePages::Page::Light);
    QCOMPARE(m_main->findChild<ColourLabel *>("topBackgroundCaption")->caption(),
             QStringLiteral("Hintergrund: #FFFFFF"));
}

// Supplies the QApplication that initTestCase() relies on. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSchemeDialog)
#include "tst_schemedialog.moc"
