#include "app/programwindows.h"
#include "app/schemeexchange.h"
#include "colour/htmlcolour.h"
#include "formats/schemeformat.h"
#include "forms/colourassignmentdialog.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/errordisplay.h"
#include "scheme/textfile.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first line of an exchanged file's failure, as the general error display shows it.
QString importFailure(const QString &path)
{
    return QStringLiteral("Das Schema kann nicht aus \u201E") + QDir::toNativeSeparators(path)
        + QStringLiteral("\u201C importiert werden.\n");
}

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

SchemeFormat::FileColour fileColour(const char *name, std::optional<QColor> light,
                                    std::optional<QColor> dark = std::nullopt)
{
    return { QString::fromLatin1(name), light, dark };
}

// A file's colours under names of its own, as a reader hands them back: a header, a body and a
// footer on both pages, and an accent only on the light one.
SchemeFormat::Result foreignNames(bool withDarkPage)
{
    const auto dark = [withDarkPage](QRgb value) {
        return withDarkPage ? std::optional<QColor>(rgb(value)) : std::nullopt;
    };
    SchemeFormat::Result result;
    result.fileColours = {
        fileColour("--brand-header-bg", rgb(0x102030), dark(0x010203)),
        fileColour("--brand-header-fg", rgb(0xF0F0F0), dark(0x0F0F0F)),
        fileColour("--brand-bg", rgb(0xFFFFFF), dark(0x000000)),
        fileColour("--brand-text", rgb(0x222222), dark(0xDDDDDD)),
        fileColour("--brand-footer-surface", rgb(0x333333), dark(0x111111)),
        fileColour("--on-footer", rgb(0xEEEEEE), dark(0xEEEEEF)),
        fileColour("--accent", rgb(0xFF0000)),
    };
    return result;
}

// The six colours the guess gives foreignNames(), light page then dark page.
const ColourScheme::Colours guessedLight
    = { rgb(0x102030), rgb(0xF0F0F0), rgb(0xFFFFFF), rgb(0x222222), rgb(0x333333), rgb(0xEEEEEE) };
const ColourScheme::Colours guessedDark
    = { rgb(0x010203), rgb(0x0F0F0F), rgb(0x000000), rgb(0xDDDDDD), rgb(0x111111), rgb(0xEEEEEF) };

// The combo boxes' object names in part order, light page then dark page.
const char *const comboNames[] = {
    "lightTopBackgroundCombo", "lightTopTextCombo",          "lightMiddleBackgroundCombo",
    "lightMiddleTextCombo",    "lightBottomBackgroundCombo", "lightBottomTextCombo",
    "darkTopBackgroundCombo",  "darkTopTextCombo",           "darkMiddleBackgroundCombo",
    "darkMiddleTextCombo",     "darkBottomBackgroundCombo",  "darkBottomTextCombo",
};

// A key to the widget with the keyboard focus, as the user types it.
void press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key);
}

QString focusedName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->accessibleName() : QString();
}
} // namespace

// The scheme's export and import as files, behind the main window's "Datei" menu, and the
// assignment of a file's own names to the parts in "Farben zuordnen".
class TestSchemeExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importSetsTheFoundPartsAsOneStep();
    void importFailureChangesNothing_data();
    void importFailureChangesNothing();
    void exportImportExportRoundTrip_data();
    void exportImportExportRoundTrip();
    void exportFailureNamesTheFile();
    void exportAndImportThroughTheFileDialogs();

    void foreignNamesAreAssignedByKeys_data();
    void foreignNamesAreAssignedByKeys();
    void escapeChangesNothing();
    void dialogShowsTheFilesColours();
    void choicesAreNamedForTheParts();
    void withoutDarkColoursOnlyTheLightPageIsChosen();
    void unchangedDarkPartsKeepTheDarkPage_data();
    void unchangedDarkPartsKeepTheDarkPage();
    void foreignNamesFileImportsThroughTheDialog();

private:
    template<typename T> T *child(const char *name) const
    {
        return namedChild<T>(&m_windows->mainWindow(), name);
    }
    MainWindow &window() const { return m_windows->mainWindow(); }
    SchemeExchange &exchange() const { return m_windows->exchange(); }
    QUndoStack &undoStack() const { return m_windows->undoStack(); }
    ColourLabel *label(const char *name) const { return child<ColourLabel>(name); }
    QString code() const { return child<QLineEdit>("codeField")->text(); }
    SchemePages &pages() const { return m_windows->pages(); }
    // Imports result through the assignment dialog, which answer works while it is open (and
    // m_answered tells that it came up); whether the import took anything.
    bool assign(const SchemeFormat::Result &result,
                const std::function<void(ColourAssignmentDialog *)> &answer);

    std::unique_ptr<ProgramWindows> m_windows;
    ColourScheme *m_scheme = nullptr;
    bool m_answered = false;
};

void TestSchemeExchange::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestSchemeExchange::init()
{
    m_windows = std::make_unique<ProgramWindows>();
    m_scheme = &m_windows->scheme();
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestSchemeExchange::cleanup()
{
    m_scheme = nullptr;
    m_windows.reset();
}

bool TestSchemeExchange::assign(const SchemeFormat::Result &result,
                                const std::function<void(ColourAssignmentDialog *)> &answer)
{
    m_answered = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<ColourAssignmentDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Whatever fails, the dialog closes, so that the import returns.
        const auto cancel = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        // As a window manager would, the new dialog is made the active window.
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        answer(dialog);
        m_answered = true;
    });
    return exchange().importResult(result, QStringLiteral("marke.css"));
}

// The parts the file sets change as one step; the others stay, and the selected part's sliders
// and code follow.
void TestSchemeExchange::importSetsTheFoundPartsAsOneStep()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("marke.css"));
    writeFile(path,
              "/* Marke */\n:root {\n  --oben-hintergrund: #3366CC;\n"
              "  --unten-schrift: #FFFFFF;\n}\n");
    MessageRecorder recorder;
    QVERIFY(exchange().importFrom(path));
    QVERIFY(recorder.requests().isEmpty());
    // Our own names need no assignment.
    QVERIFY(!window().findChild<ColourAssignmentDialog *>());
    ColourScheme::Colours expected = ColourScheme::startColours();
    expected[size_t(ColourScheme::Part::TopBackground)] = QColor::fromRgb(0x33, 0x66, 0xCC);
    expected[size_t(ColourScheme::Part::BottomText)] = QColor::fromRgb(0xFF, 0xFF, 0xFF);
    QCOMPARE(m_scheme->colours(), expected);
    QCOMPARE(code(), QStringLiteral("#3366CC"));
    QCOMPARE(statusCode(&window()), QStringLiteral("#3366CC"));
    QCOMPARE(slidersColour(&window()), QColor::fromRgb(0x33, 0x66, 0xCC));
    QCOMPARE(label("bottomTextCaption")->caption(), QStringLiteral("Schrift: #FFFFFF"));
    QCOMPARE(undoStack().count(), 1);
    QCOMPARE(undoStack().undoText(), QStringLiteral("Schema importieren"));
    undoStack().undo();
    QCOMPARE(m_scheme->colours(), ColourScheme::startColours());
    QCOMPARE(code(), QStringLiteral("#DDDDDD"));
}

void TestSchemeExchange::importFailureChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no file") << "fehlt.css" << QByteArray();
    QTest::newRow("a folder") << "ordner.css" << QByteArray();
    QTest::newRow("no scheme") << "leer.css" << QByteArray("body { color: red; }\n");
    QTest::newRow("a bad value") << "falsch.css"
                                 << QByteArray("--oben-hintergrund: #000; --mitte-schrift: rot;\n");
}

// The general error display names the file and the reason; the scheme and the redo stay.
void TestSchemeExchange::importFailureChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir directory;
    const QString path = directory.filePath(name);
    if (!bytes.isEmpty())
        writeFile(path, bytes);
    if (name == QLatin1String("ordner.css"))
        QVERIFY(QDir(directory.path()).mkdir(name));
    // A step to redo, which a failed import must keep.
    moveSliders(&window(), 1, 2, 3);
    undoStack().undo();
    const ColourScheme::Colours before = m_scheme->colours();
    QVERIFY(undoStack().canRedo());

    MessageRecorder recorder;
    QVERIFY(!exchange().importFrom(path));
    QCOMPARE(recorder.requests().size(), 1);
    const AppMessageBox::Request request = recorder.requests().at(0);
    QCOMPARE(request.title, ErrorDisplay::applicationTitle());
    QCOMPARE(request.icon, AppMessageBox::Icon::Error);
    QVERIFY2(request.text.startsWith(importFailure(path)), qPrintable(request.text));
    // The reason, from the file or from its text, on the second line.
    const SchemeResult<QString> file = TextFile::read(path);
    const QString reason
        = file.isValid() ? SchemeFormat::read(file.value()).error : file.error().reason();
    QVERIFY(!reason.isEmpty());
    QCOMPARE(request.text, importFailure(path) + ErrorDisplay::withFullStop(reason));
    QCOMPARE(m_scheme->colours(), before);
    QVERIFY(undoStack().canRedo());
}

void TestSchemeExchange::exportImportExportRoundTrip_data()
{
    QTest::addColumn<SchemeFormat::Format>("format");
    for (SchemeFormat::Format format : SchemeFormat::formats)
        QTest::newRow(qPrintable(SchemeFormat::name(format))) << format;
}

// What an export writes, an import reads back to the same colours, and a second export writes
// the same bytes.
void TestSchemeExchange::exportImportExportRoundTrip()
{
    QFETCH(SchemeFormat::Format, format);
    QTemporaryDir directory;
    const QString first = directory.filePath(QStringLiteral("erste"));
    const QString second = directory.filePath(QStringLiteral("zweite"));
    m_scheme->setColours({ QColor::fromRgb(0x12, 0x34, 0x56), QColor::fromRgb(0xFE, 0xDC, 0xBA),
                           QColor::fromRgb(0, 0, 0), QColor::fromRgb(255, 255, 255),
                           QColor::fromRgb(0x0A, 0x0B, 0x0C), QColor::fromRgb(0xA0, 0xB0, 0xC0) });
    const ColourScheme::Colours exported = m_scheme->colours();
    MessageRecorder recorder;
    QVERIFY(exchange().exportTo(first, format));
    QVERIFY(!readFile(first).isEmpty());
    m_scheme->setColours(ColourScheme::startColours());

    QVERIFY(exchange().importFrom(first));
    QCOMPARE(m_scheme->colours(), exported);
    QCOMPARE(undoStack().undoText(), QStringLiteral("Schema importieren"));
    QVERIFY(exchange().exportTo(second, format));
    QCOMPARE(readFile(second), readFile(first));
    QVERIFY(recorder.requests().isEmpty());
}

void TestSchemeExchange::exportFailureNamesTheFile()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("fehlt/farben.css"));
    MessageRecorder recorder;
    QVERIFY(!exchange().exportTo(path, SchemeFormat::Format::Css));
    QCOMPARE(recorder.requests().size(), 1);
    const QString text = recorder.requests().at(0).text;
    const QString firstLine = QStringLiteral("Das Schema kann nicht nach \u201E")
        + QDir::toNativeSeparators(path) + QStringLiteral("\u201C exportiert werden.\n");
    QVERIFY2(text.startsWith(firstLine), qPrintable(text));
    QVERIFY(text.size() > firstLine.size());
    QVERIFY(!QFile::exists(path));
}

// The export dialog writes the format of the chosen file type with its suffix; the import
// dialog then opens in the same folder.
void TestSchemeExchange::exportAndImportThroughTheFileDialogs()
{
    QTemporaryDir directory;
    m_scheme->setColour(ColourScheme::Part::MiddleText, QColor::fromRgb(0x33, 0x66, 0xCC));
    const ColourScheme::Colours exported = m_scheme->colours();
    const SchemeFormat::Format format = SchemeFormat::Format::Scss;
    bool answered = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto cancel = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Schema exportieren"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QStringList filters;
        for (SchemeFormat::Format each : SchemeFormat::formats)
            filters << SchemeFormat::fileFilter(each);
        QCOMPARE(dialog->nameFilters(), filters);
        dialog->setDirectory(directory.path());
        dialog->selectNameFilter(SchemeFormat::fileFilter(format));
        dialog->selectFile(QStringLiteral("farben"));
        static_cast<QDialog *>(dialog)->accept();
        answered = true;
    });
    child<QAction>("exportAction")->trigger();
    QVERIFY(answered);
    const QString path
        = directory.filePath(QStringLiteral("farben.") + SchemeFormat::suffix(format));
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList({ "farben.scss" }));
    QCOMPARE(readFile(path), SchemeFormat::write(format, exported).toUtf8());

    // A file of the name with the suffix added is replaced only when the user agrees.
    m_scheme->setColour(ColourScheme::Part::MiddleText, QColor::fromRgb(0x44, 0x55, 0x66));
    answered = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto cancel = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(QDir(dialog->directory()), QDir(directory.path()));
        dialog->selectNameFilter(SchemeFormat::fileFilter(format));
        dialog->selectFile(QStringLiteral("farben"));
        static_cast<QDialog *>(dialog)->accept();
        answered = true;
    });
    {
        MessageRecorder recorder;
        child<QAction>("exportAction")->trigger();
        QVERIFY(answered);
        QCOMPARE(recorder.requests().size(), 1);
        QCOMPARE(recorder.requests().at(0).icon, AppMessageBox::Icon::Question);
        QVERIFY(recorder.requests().at(0).text.contains(QDir::toNativeSeparators(path)));
    }
    QCOMPARE(readFile(path), SchemeFormat::write(format, exported).toUtf8());

    // The import reads a CSS file, whatever the filter chosen.
    const QString css = directory.filePath(QStringLiteral("marke.css"));
    writeFile(css, "--mitte-schrift: #102030;\n");
    answered = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto cancel = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Schema importieren"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->selectedNameFilter(),
                 QStringLiteral("Alle Schemaformate (*.css *.scss *.tokens.json)"));
        QCOMPARE(QDir(dialog->directory()), QDir(directory.path()));
        dialog->selectFile(css);
        static_cast<QDialog *>(dialog)->accept();
        answered = true;
    });
    child<QAction>("importAction")->trigger();
    QVERIFY(answered);
    QCOMPARE(m_scheme->code(ColourScheme::Part::MiddleText), QStringLiteral("#102030"));
    QCOMPARE(undoStack().undoText(), QStringLiteral("Schema importieren"));
}

void TestSchemeExchange::foreignNamesAreAssignedByKeys_data()
{
    QTest::addColumn<bool>("darkPageBefore");
    QTest::newRow("a scheme without a dark page") << false;
    QTest::newRow("a scheme with a dark page") << true;
}

// Tab to a part, an arrow key to another colour, Enter: the twelve colours arrive as one step.
// A dark part left "(unverändert)" keeps the scheme's dark colour, or, for a scheme that gets
// its dark page from the file, the colour the light page imports.
void TestSchemeExchange::foreignNamesAreAssignedByKeys()
{
    QFETCH(bool, darkPageBefore);
    const ColourScheme::Colours darkBefore = { rgb(0x400000), rgb(0x400001), rgb(0x400002),
                                               rgb(0x400003), rgb(0x400004), rgb(0x400005) };
    if (darkPageBefore)
        pages().setDarkColours(darkBefore);
    const ColourScheme::Colours lightBefore = m_scheme->colours();
    const std::optional<ColourScheme::Colours> darkPage = pages().darkColours();

    const bool taken = assign(foreignNames(true), [](ColourAssignmentDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Farben zuordnen"));
        QCOMPARE(focusedName(), QStringLiteral("Oben: Hintergrund"));
        press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("Oben: Schrift"));
        // The guess, the header's text, and one down: the body's background.
        press(Qt::Key_Down);
        for (int i = 0; i < 5; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("Dunkle Seite, Oben: Hintergrund"));
        // One up from the header's background: "(unverändert)".
        press(Qt::Key_Up);
        press(Qt::Key_Return);
    });
    QVERIFY(m_answered);
    QVERIFY(taken);
    ColourScheme::Colours light = guessedLight;
    light[size_t(ColourScheme::Part::TopText)] = rgb(0xFFFFFF);
    ColourScheme::Colours dark = guessedDark;
    dark[size_t(ColourScheme::Part::TopBackground)]
        = darkPageBefore ? darkBefore[0] : light[size_t(ColourScheme::Part::TopBackground)];
    QCOMPARE(m_scheme->colours(), light);
    QCOMPARE(pages().darkColours(), std::optional<ColourScheme::Colours>(dark));
    QCOMPARE(undoStack().count(), 1);
    QCOMPARE(undoStack().undoText(), QStringLiteral("Schema importieren"));
    // The window shows the page it showed, with the selected part's new colour.
    QCOMPARE(code(), QStringLiteral("#102030"));
    undoStack().undo();
    QCOMPARE(m_scheme->colours(), lightBefore);
    QCOMPARE(pages().darkColours(), darkPage);
}

// Escape closes the dialog, even after a choice was changed: the scheme, its dark page and the
// steps to undo and redo stay as they were.
void TestSchemeExchange::escapeChangesNothing()
{
    moveSliders(&window(), 1, 2, 3);
    moveSliders(&window(), 4, 5, 6);
    undoStack().undo();
    const ColourScheme::Colours before = m_scheme->colours();
    const int count = undoStack().count();
    const int index = undoStack().index();
    QVERIFY(undoStack().canRedo());

    MessageRecorder recorder;
    const bool taken = assign(foreignNames(true), [](ColourAssignmentDialog *) {
        press(Qt::Key_Down);
        press(Qt::Key_Tab);
        press(Qt::Key_Down);
        press(Qt::Key_Escape);
    });
    QVERIFY(m_answered);
    QVERIFY(!taken);
    QCOMPARE(m_scheme->colours(), before);
    QVERIFY(!pages().hasDarkPage());
    QCOMPARE(undoStack().count(), count);
    QCOMPARE(undoStack().index(), index);
    QVERIFY(undoStack().canRedo());
    QVERIFY(recorder.requests().isEmpty());
}

// The list names each colour with its codes on both pages, each beside a swatch; a choice
// offers "(unverändert)" and the colours the file has on its page, and starts at the guess.
void TestSchemeExchange::dialogShowsTheFilesColours()
{
    const SchemeFormat::Result file = foreignNames(true);
    ColourAssignmentDialog &dialog = exchange().assignmentDialog();
    dialog.setFile(QStringLiteral("marke.css"), file);
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("introLabel"))
                ->text()
                .contains(QStringLiteral("„marke.css“")));
    const auto *list = namedChild<QTreeWidget>(&dialog, "fileColourList");
    QCOMPARE(list->topLevelItemCount(), int(file.fileColours.size()));
    QVERIFY(!list->isColumnHidden(2));
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        const SchemeFormat::FileColour &colour = file.fileColours[size_t(row)];
        QCOMPARE(item->text(0), colour.name);
        QCOMPARE(item->text(1), HtmlColour::fromColour(*colour.light));
        QVERIFY(!item->icon(1).isNull());
        QCOMPARE(item->text(2), colour.dark ? HtmlColour::fromColour(*colour.dark) : QString());
        QCOMPARE(item->icon(2).isNull(), !colour.dark);
    }
    for (int i = 0; i < 12; ++i) {
        const bool dark = i >= ColourScheme::partCount;
        const auto *combo = namedChild<QComboBox>(&dialog, comboNames[i]);
        QCOMPARE(combo->itemText(0), QStringLiteral("(unverändert)"));
        // The accent has no dark colour.
        QCOMPARE(combo->count(), dark ? 7 : 8);
        QCOMPARE(combo->itemText(3),
                 dark ? QStringLiteral("--brand-bg (#000000)")
                      : QStringLiteral("--brand-bg (#FFFFFF)"));
        QVERIFY(!combo->itemIcon(3).isNull());
        const QColor guessed = (dark ? guessedDark : guessedLight)[size_t(i % 6)];
        QVERIFY2(combo->currentText().endsWith(HtmlColour::fromColour(guessed) + u')'),
                 comboNames[i]);
    }
    QCOMPARE(dialog.assigned().colours[0], std::optional<QColor>(guessedLight[0]));
    QCOMPARE(dialog.assigned().darkColours[5], std::optional<QColor>(guessedDark[5]));
}

// Each choice is named for its part as the main window names it, labelled with a mnemonic of
// its own, and Tab goes through them in part order, light page first.
void TestSchemeExchange::choicesAreNamedForTheParts()
{
    ColourAssignmentDialog &dialog = exchange().assignmentDialog();
    dialog.setFile(QStringLiteral("marke.css"), foreignNames(true));
    const QStringList parts
        = { QStringLiteral("Oben: Hintergrund"),  QStringLiteral("Oben: Schrift"),
            QStringLiteral("Mitte: Hintergrund"), QStringLiteral("Mitte: Schrift"),
            QStringLiteral("Unten: Hintergrund"), QStringLiteral("Unten: Schrift") };
    QStringList names = parts;
    for (const QString &part : parts)
        names << QStringLiteral("Dunkle Seite, ") + part;
    QSet<QChar> mnemonics;
    const auto addMnemonic = [&mnemonics](const QString &text) {
        const qsizetype at = text.indexOf(u'&');
        QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
        const QChar letter = text.at(at + 1).toLower();
        QVERIFY2(!mnemonics.contains(letter), qPrintable(text));
        mnemonics.insert(letter);
    };
    for (int i = 0; i < 12; ++i) {
        auto *combo = namedChild<QComboBox>(&dialog, comboNames[i]);
        QCOMPARE(combo->accessibleName(), names[i]);
        const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [combo](QLabel *each) { return each->buddy() == combo; });
        QVERIFY2(label != labels.end(), comboNames[i]);
        QCOMPARE(QString((*label)->text()).remove(u'&'), parts[i % 6]);
        addMnemonic((*label)->text());
    }
    addMnemonic(namedChild<QLabel>(&dialog, "fileColourLabel")->text());
    const auto *buttons = namedChild<QDialogButtonBox>(&dialog, "buttonBox");
    QCOMPARE(QString(buttons->button(QDialogButtonBox::Ok)->text()).remove(u'&'),
             QStringLiteral("OK"));
    QCOMPARE(QString(buttons->button(QDialogButtonBox::Cancel)->text()).remove(u'&'),
             QStringLiteral("Abbrechen"));

    QStringList tabbed;
    assign(foreignNames(true), [&tabbed](ColourAssignmentDialog *) {
        tabbed << focusedName();
        for (int i = 1; i < 12; ++i) {
            press(Qt::Key_Tab);
            tabbed << focusedName();
        }
        press(Qt::Key_Escape);
    });
    QVERIFY(m_answered);
    QCOMPARE(tabbed, names);
}

// A file without dark colours shows neither the dark page's choices nor its column, and sets
// no dark page.
void TestSchemeExchange::withoutDarkColoursOnlyTheLightPageIsChosen()
{
    bool darkShown = true;
    const bool taken = assign(foreignNames(false), [&darkShown](ColourAssignmentDialog *dialog) {
        darkShown = namedChild<QGroupBox>(dialog, "darkGroup")->isVisible()
            || !namedChild<QTreeWidget>(dialog, "fileColourList")->isColumnHidden(2);
        press(Qt::Key_Return);
    });
    QVERIFY(m_answered);
    QVERIFY(taken);
    QVERIFY(!darkShown);
    QCOMPARE(m_scheme->colours(), guessedLight);
    QVERIFY(!pages().hasDarkPage());
    QCOMPARE(undoStack().count(), 1);
}

// Every dark part left "(unverändert)" leaves the dark page the scheme has as it is, whether the
// file has dark colours or not; the light page takes its colours all the same.
void TestSchemeExchange::unchangedDarkPartsKeepTheDarkPage_data()
{
    QTest::addColumn<bool>("fileHasDark");
    QTest::newRow("file without dark colours") << false;
    QTest::newRow("file with dark colours, none chosen") << true;
}

void TestSchemeExchange::unchangedDarkPartsKeepTheDarkPage()
{
    QFETCH(bool, fileHasDark);
    ColourScheme::Colours dark;
    dark.fill(QColor(0x10, 0x20, 0x30));
    pages().setDarkColours(dark);
    const bool taken = assign(foreignNames(fileHasDark), [](ColourAssignmentDialog *dialog) {
        for (QComboBox *choice : dialog->findChildren<QComboBox *>()) {
            if (choice->objectName().startsWith(QLatin1String("dark")))
                choice->setCurrentIndex(0);
        }
        press(Qt::Key_Return);
    });
    QVERIFY(m_answered);
    QVERIFY(taken);
    QCOMPARE(m_scheme->colours(), guessedLight);
    QCOMPARE(pages().darkColours(), std::optional<ColourScheme::Colours>(dark));
    QCOMPARE(undoStack().count(), 1);
}

// A style sheet whose colours have names of its own, on both pages, comes in through the
// dialog; taken as guessed, it gives the twelve colours.
void TestSchemeExchange::foreignNamesFileImportsThroughTheDialog()
{
    const QString path = fixturePath(QStringLiteral("schemeformat/foreign-names.css"));
    MessageRecorder recorder;
    m_answered = false;
    QTimer::singleShot(0, this, [this] {
        auto *dialog = qobject_cast<ColourAssignmentDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        m_answered = true;
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        press(Qt::Key_Return);
    });
    const bool taken = exchange().importFrom(path);
    QVERIFY(m_answered);
    QVERIFY(taken);
    QVERIFY(recorder.requests().isEmpty());
    QCOMPARE(m_scheme->colours(), guessedLight);
    QCOMPARE(pages().darkColours(), std::optional<ColourScheme::Colours>(guessedDark));
    QCOMPARE(undoStack().count(), 1);
}

QTEST_MAIN(TestSchemeExchange)
#include "tst_schemeexchange.moc"
