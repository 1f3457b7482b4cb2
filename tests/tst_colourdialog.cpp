/*
 * Runs ColourDialog mostly without a user: a runner set through the static setRunner receives the
 * prepared QColorDialog, acts on it, and its return value becomes the result of exec, true for
 * confirm and false for cancel. Checked are the colour and custom colours kept between runs, their
 * separation from the table Qt shares among its dialogs, and the place on screen. One test sets no
 * runner and answers the real modal dialog from a timer. The screen layout has to be fixed in main
 * before QApplication exists, and the German translation is installed before the first dialog is
 * built.
 */
#include "platform/colourdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {
// Answers the next modal dialog once it is up, from inside its event loop.
void whenModalDialogShows(std::function<void(QColorDialog *)> answer)
{
    // The timer has to be set going before exec, which blocks until the dialog closes. It holds
    // its own copy of answer, because this function has returned long before the first timeout.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        // The active modal widget may still be missing, hidden or of another class; the timer then
        // simply tries again 10 ms later.
        if (!dialog || !dialog->isVisible())
            return;
        // This slot belongs to the timer, so a direct delete would destroy the running lambda and
        // its answer; deleteLater waits for the event loop. Stopping at once keeps the timer from
        // answering twice in the meantime.
        timer->deleteLater();
        timer->stop();
        answer(dialog);
    });
    timer->start();
}

QPushButton *button(QColorDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // Looked up by standard button and not by label, so it works whatever the translation; null
    // when the dialog has no button box.
    const auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// An unset custom colour is white here, both in ColourDialog and in Qt's table.
const QColor white(255, 255, 255);
} // namespace

class tst_ColourDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void opensAtBlackThenAtTheConfirmedColour();
    void confirmKeepsCustomColoursCancelDropsThem_data();
    void confirmKeepsCustomColoursCancelDropsThem();
    void customColoursStartWhite();
    void eachDialogKeepsItsOwnCustomColours();
    void realModalDialog();
    void placement_data();
    void placement();

private:
    // installTranslator does not take ownership, so the translator lives as long as the test
    // object, which main destroys before the application.
    QTranslator m_translator;
};

void tst_ColourDialog::initTestCase()
{
    // Qt writes its dialog's custom colours to its own settings file; keep that out of the home.
    QStandardPaths::setTestModeEnabled(true);
    // The real dialog is later checked for German texts. A failure here stops the whole run, as Qt
    // Test runs no test function after a failed initTestCase.
    QVERIFY(m_translator.load(QStringLiteral("qtbase_de"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&m_translator);
}

void tst_ColourDialog::cleanup()
{
    // The runner is static and outlives the test that set it, while its lambda may refer to that
    // test's locals. Clearing it after each test and data row also lets realModalDialog reach Qt's
    // own dialog.
    ColourDialog::setRunner({});
}

void tst_ColourDialog::opensAtBlackThenAtTheConfirmedColour()
{
    ColourDialog colourDialog;
    QList<QColor> opened;
    ColourDialog::setRunner([&opened](QColorDialog &dialog) {
        opened.append(dialog.currentColor());
        dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
        return true;
    });

    QVERIFY(colourDialog.exec(nullptr));
    QCOMPARE(colourDialog.colour(), QColor(0x11, 0x22, 0x33));
    QVERIFY(colourDialog.exec(nullptr));

    // Comparing the whole list also proves that the runner was called once per exec.
    QCOMPARE(opened, QList<QColor>({ QColor(0, 0, 0), QColor(0x11, 0x22, 0x33) }));
}

void tst_ColourDialog::confirmKeepsCustomColoursCancelDropsThem_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// The user picks a colour and defines a custom colour, then confirms or cancels.
void tst_ColourDialog::confirmKeepsCustomColoursCancelDropsThem()
{
    QFETCH(bool, confirm);

    // A first confirmed run leaves #4080C0 behind, so a cancel has a colour to return to that is
    // neither the black start nor the new pick.
    ColourDialog colourDialog;
    ColourDialog::setRunner([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0x40, 0x80, 0xC0));
        return true;
    });
    QVERIFY(colourDialog.exec(nullptr));

    const QColor custom(0x12, 0x34, 0x56);
    ColourDialog::setRunner([confirm, custom](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0xFE, 0xDC, 0xBA));
        // setCustomColor is static and writes to the table shared by the whole process, so after a
        // cancel exec has to undo this write itself.
        QColorDialog::setCustomColor(2, custom);
        return confirm;
    });
    QCOMPARE(colourDialog.exec(nullptr), confirm);

    QCOMPARE(colourDialog.colour(), confirm ? QColor(0xFE, 0xDC, 0xBA) : QColor(0x40, 0x80, 0xC0));
    QCOMPARE(colourDialog.customColours()[2], confirm ? custom : white);
    // The neighbouring entry shows that only the changed slot was taken over.
    QCOMPARE(colourDialog.customColours()[3], white);
    // A cancelled dialog leaves Qt's shared custom colours as they were before it.
    QCOMPARE(QColorDialog::customColor(2), confirm ? custom : white);

    QColor openedAt;
    QColor openedWithCustom;
    // A third run looks from inside the dialog: what was kept or dropped must also be what the
    // next dialog starts with.
    ColourDialog::setRunner([&](QColorDialog &dialog) {
        openedAt = dialog.currentColor();
        openedWithCustom = QColorDialog::customColor(2);
        return false;
    });
    QVERIFY(!colourDialog.exec(nullptr));
    QCOMPARE(openedAt, confirm ? QColor(0xFE, 0xDC, 0xBA) : QColor(0x40, 0x80, 0xC0));
    QCOMPARE(openedWithCustom, confirm ? custom : white);
}

// Whatever Qt's shared table holds (from another dialog or Qt's settings), ours start unset.
void tst_ColourDialog::customColoursStartWhite()
{
    // Each slot gets its own non-white colour, so an entry leaking into ours would show, and the
    // failure would name its slot through the blue channel.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(0xAA, 0, i));

    ColourDialog colourDialog;
    for (const QColor &colour : colourDialog.customColours())
        QCOMPARE(colour, white);

    QList<QColor> seen;
    ColourDialog::setRunner([&seen](QColorDialog &dialog) {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            seen.append(QColorDialog::customColor(i));
        // The runner's result doubles as a check: exec returns true only if Qt's own dialog was
        // asked for instead of the native one.
        return dialog.testOption(QColorDialog::DontUseNativeDialog);
    });
    QVERIFY(colourDialog.exec(nullptr));
    QCOMPARE(seen, QList<QColor>(16, white));
}

void tst_ColourDialog::eachDialogKeepsItsOwnCustomColours()
{
    // Both objects live at the same time and use the last slot, 15. The second must see white
    // although the first has just confirmed a colour there, and the first must then get its own
    // colour back.
    ColourDialog first;
    ColourDialog second;
    const QColor custom(0x01, 0x02, 0x03);

    ColourDialog::setRunner([custom](QColorDialog &) {
        QColorDialog::setCustomColor(15, custom);
        return true;
    });
    QVERIFY(first.exec(nullptr));

    QColor seen;
    ColourDialog::setRunner([&seen](QColorDialog &) {
        seen = QColorDialog::customColor(15);
        return false;
    });
    second.exec(nullptr);
    QCOMPARE(seen, white);
    first.exec(nullptr);
    QCOMPARE(seen, custom);
}

// Qt's own dialog, run modally and answered through its German buttons.
void tst_ColourDialog::realModalDialog()
{
    ColourDialog colourDialog;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString title;
    QString okText;
    QRect placed;
    // The values are read before the click, since the dialog is gone once exec returns. The
    // captured locals stay valid because exec ends before they do.
    whenModalDialogShows([&](QColorDialog *dialog) {
        placed = dialog->frameGeometry();
        title = dialog->windowTitle();
        okText = button(dialog, QDialogButtonBox::Ok)->text();
        dialog->setCurrentColor(QColor(0x0A, 0x0B, 0x0C));
        QColorDialog::setCustomColor(0, QColor(0x21, 0x22, 0x23));
        button(dialog, QDialogButtonBox::Ok)->click();
    });
    QVERIFY(colourDialog.exec(&window));
    QCOMPARE(colourDialog.colour(), QColor(0x0A, 0x0B, 0x0C));
    QCOMPARE(colourDialog.customColours()[0], QColor(0x21, 0x22, 0x23));
    QCOMPARE(title, QStringLiteral("Farbauswahl"));
    QCOMPARE(okText, QStringLiteral("OK"));
    // Shown where it was placed, not centred over its parent.
    const QRect available = window.screen()->availableGeometry();
    QCOMPARE(placed.topLeft(),
             QPoint(available.left() + (available.width() - placed.width()) / 2,
                    available.top() + (available.height() - placed.height()) / 3));

    QColor openedAt;
    QString cancelText;
    // The same route through Cancel: the red pick and custom colour 1 are dropped, and Qt's shared
    // table is white again at that slot.
    whenModalDialogShows([&](QColorDialog *dialog) {
        openedAt = dialog->currentColor();
        cancelText = button(dialog, QDialogButtonBox::Cancel)->text();
        dialog->setCurrentColor(QColor(0xFF, 0, 0));
        QColorDialog::setCustomColor(1, QColor(0x31, 0x32, 0x33));
        button(dialog, QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(!colourDialog.exec(&window));
    QCOMPARE(openedAt, QColor(0x0A, 0x0B, 0x0C));
    QCOMPARE(cancelText, QStringLiteral("Abbrechen"));
    QCOMPARE(colourDialog.colour(), QColor(0x0A, 0x0B, 0x0C));
    QCOMPARE(colourDialog.customColours()[1], white);
    QCOMPARE(QColorDialog::customColor(1), white);
}

void tst_ColourDialog::placement_data()
{
    QTest::addColumn<int>("activeScreen");
    QTest::newRow("no active window: primary screen") << -1;
    QTest::newRow("active window on the primary screen") << 0;
    QTest::newRow("active window on the second screen") << 1;
}

// Centred horizontally on the active window's screen, at one third of its free height.
void tst_ColourDialog::placement()
{
    QFETCH(int, activeScreen);

    const QList<QScreen *> screens = QGuiApplication::screens();
    // The row with -1 passes this check and needs no second screen.
    if (activeScreen >= screens.size())
        QSKIP("needs a second screen (offscreen platform with two screens)");

    QWidget window;
    QScreen *expectedScreen = QGuiApplication::primaryScreen();
    if (activeScreen >= 0) {
        expectedScreen = screens.at(activeScreen);
        window.setScreen(expectedScreen);
        window.setGeometry(
            QRect(expectedScreen->geometry().topLeft() + QPoint(50, 60), QSize(300, 200)));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.screen(), expectedScreen);
    }
    // Activation arrives through events, so this waits until a window is active, or for -1 until
    // none is; a window left active by an earlier test would decide the screen otherwise.
    QTRY_VERIFY((QApplication::activeWindow() == nullptr) == (activeScreen < 0));

    QRect placed;
    ColourDialog::setRunner([&placed](QColorDialog &dialog) {
        placed = dialog.frameGeometry();
        return false;
    });
    ColourDialog colourDialog;
    colourDialog.exec(nullptr);

    const QRect available = expectedScreen->availableGeometry();
    QVERIFY(placed.width() < available.width() && placed.height() < available.height());
    // With a frame of 500 by 400 on a second screen of 1920 by 1080 at (1280, 200), all of it
    // available, left is 1280 + 1420 / 2 = 1990 and top is 200 + 680 / 3 = 426, as integer
    // division drops the rest.
    QCOMPARE(placed.left(), available.left() + (available.width() - placed.width()) / 2);
    QCOMPARE(placed.top(), available.top() + (available.height() - placed.height()) / 3);
}

// The offscreen platform gets two screens of different sizes, the second right of the first and
// lower, so the placement is checked against the right one.
int main(int argc, char *argv[])
{
    // Declared before the application, so the directory with the configuration outlives it.
    QTemporaryDir configDir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A platform chosen by the caller is respected; only an unset or plain offscreen one gets the
    // two screens. If the file can't be written, the tests run on the screens there are.
    if (configDir.isValid() && (platform.isEmpty() || platform == "offscreen")) {
        const QString path = configDir.filePath(QStringLiteral("screens.json"));
        QFile config(path);
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"windowFrameMargins": false, "screens": [
                {"name": "first", "x": 0, "y": 0, "width": 1280, "height": 1024},
                {"name": "second", "x": 1280, "y": 200, "width": 1920, "height": 1080}]})");
            config.close();
            // The platform plugin is loaded by the QApplication constructor, so the variable must
            // be set, and the file closed and thereby flushed, before that.
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
        }
    }
    QApplication application(argc, argv);
    tst_ColourDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colourdialog.moc"
