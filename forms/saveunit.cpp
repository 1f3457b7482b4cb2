/*
 * Keeps named colour schemes as sections of an INI file, six codes to a section, and lets the user
 * save, preview, load and delete them. Showing the dialog opens the file into SchemeFile and the
 * finished signal drops it, so the button and list handlers may run only between the two. Saving
 * takes the codes from MainForm; loading puts converted colours into LoadedScheme and then has
 * MainForm take them over through ExecuteLoad(). SchemeFile is shared by all instances, so showing
 * a second dialog would replace the file of the first.
 */
#include "forms/saveunit.h"
#include "ui_saveunit.h"

#include "colour/htmlcolour.h"
#include "forms/mainunit.h"
#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/appmessagebox.h"
#include "platform/guarded.h"
#include "scheme/inifile.h"
#include "scheme/profiledocument.h"
#include "scheme/schemelocation.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

// Null until assigned; the constructor does not set it.
TSaveForm *SaveForm = nullptr;

namespace {
// The scheme file, open while the dialog is shown.
std::unique_ptr<IniFile> SchemeFile;

constexpr int clientWidth = 362;
constexpr int clientHeight = 442;
// An offset from the primary screen's top left corner, not an absolute position, as long as there
// is a screen.
constexpr QPoint placeOnScreen(192, 107);

// The keys of a scheme's six codes, in component order.
constexpr const char *schemeKeys[] = { "H1", "S1", "H2", "S2", "H3", "S3" };

const QString errorTitle = QStringLiteral("Fehler");

void showError(const QString &text)
{
    AppMessageBox::show(text, errorTitle, AppMessageBox::Icon::Error, AppMessageBox::Buttons::Ok);
}

// The dialog's accessible names; the name field is labelled by the prompt above it.
void nameControls(Ui::TSaveForm &ui)
{
    // The name field's entry reads Label1's text, so setupUi() must have run before.
    AccessibleNames::apply({
        { ui.GroupBox1, QStringLiteral("Aktuelles Farbschema speichern") },
        { ui.NameEdit, ui.Label1->text() },
        { ui.GroupBox2, QStringLiteral("Gespeichertes Farbschema laden") },
        { ui.ListBox1, QStringLiteral("Gespeicherte Farbschemata") },
        { ui.GroupBox3, QStringLiteral("Vorschau") },
        { ui.Panel1, QStringLiteral("Vorschau oben") },
        { ui.Panel2, QStringLiteral("Vorschau Mitte") },
        { ui.Panel3, QStringLiteral("Vorschau unten") },
    });
    ui.Label1->setBuddy(ui.NameEdit);
}
} // namespace

ColourValue HTMLToColor(const QString &text)
{
    return HtmlColour::toColour(text);
}

TSaveForm::TSaveForm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSaveForm>())
{
    ui->setupUi(this);
    nameControls(*ui);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ApplicationSetup::applyFormLook(this);
    ui->Label1->adjustSize();
    setFixedSize(clientWidth, clientHeight);
    // A primary screen starting at (100, 50) puts the dialog at (292, 157).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft() + placeOnScreen);
    else
        move(placeOnScreen);

    // No default button: Enter in the name field presses nothing.
    for (QPushButton *button :
         { ui->SaveButton, ui->LoadButton, ui->DeleteButton, ui->CloseButton }) {
        // Push buttons in a QDialog are auto-default from the start, so clearing the default flag
        // alone would still let Enter press one.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    ui->NameEdit->setFocus();

    connect(ui->SaveButton, &QPushButton::clicked, this,
            guardedSlot(this, &TSaveForm::SaveButtonClick));
    connect(ui->LoadButton, &QPushButton::clicked, this,
            guardedSlot(this, &TSaveForm::LoadButtonClick));
    connect(ui->DeleteButton, &QPushButton::clicked, this,
            guardedSlot(this, &TSaveForm::DeleteButtonClick));
    connect(ui->CloseButton, &QPushButton::clicked, this,
            guardedSlot(this, &TSaveForm::CloseButtonClick));
    connect(ui->ListBox1, &ListBox::userClick, this, guardedSlot(this, &TSaveForm::ListBox1Click));
    // QDialog emits finished for the close button, the title bar and the close() after loading
    // alike, so the file is dropped on each of these ways out.
    connect(this, &QDialog::finished, this, guardedSlot(this, &TSaveForm::FormClose));
}

TSaveForm::~TSaveForm() = default;

void TSaveForm::setSchemeDirectory(const QString &directory)
{
    m_schemeDirectory = directory;
}

QString TSaveForm::schemePath() const
{
    if (m_schemeDirectory.isEmpty())
        return SchemeLocation::current();
    return QDir(m_schemeDirectory).filePath(QStringLiteral("schema.ini"));
}

void TSaveForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; reopening the file then would lose the user's selection.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TSaveForm::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape leaves the dialog open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the event keeps it from travelling on to a parent widget; QDialog's own
        // handler would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSaveForm::fillList()
{
    // Clearing first keeps names from appearing twice, as this runs again after each save and
    // deletion.
    ui->ListBox1->clear();
    ui->ListBox1->addItems(SchemeFile->readSections());
}

void TSaveForm::clearPreview()
{
    ui->Panel1->setColor(clBtnFace);
    ui->Panel2->setColor(clBtnFace);
    ui->Panel3->setColor(clBtnFace);
}

void TSaveForm::FormShow()
{
    // Decided afresh at each showing: a schema.ini placed beside the program meanwhile counts.
    SchemeFile = std::make_unique<IniFile>(schemePath());
    if (SchemeFile->fileExists())
        fillList();
    ui->ListBox1->setItemIndex(-1);
    clearPreview();
}

void TSaveForm::FormClose()
{
    // SchemeFile is null from here until the next showing.
    SchemeFile.reset();
}

void TSaveForm::ListBox1Click()
{
    ShowVorschau(ui->ListBox1->itemIndex());
}

void TSaveForm::ShowVorschau(int index)
{
    // A negative index means that no row is selected.
    if (index < 0) {
        clearPreview();
        return;
    }
    const QStringList scheme = SchemeFile->readSection(ui->ListBox1->item(index)->text());
    // Only the H codes are previewed. HTMLToColor() throws on an invalid code, so a bad H2 leaves
    // the first panel already changed and the other two as they were.
    ui->Panel1->setColor(HTMLToColor(IniFile::valueOf(scheme, QStringLiteral("H1"))));
    ui->Panel2->setColor(HTMLToColor(IniFile::valueOf(scheme, QStringLiteral("H2"))));
    ui->Panel3->setColor(HTMLToColor(IniFile::valueOf(scheme, QStringLiteral("H3"))));
}

void TSaveForm::SaveButtonClick()
{
    if (ui->NameEdit->text().isEmpty()) {
        showError(QStringLiteral("Bitte einen Namen eingeben !"));
        return;
    }
    if (ProfileDocument::containsLineBreak(ui->NameEdit->text())) {
        showError(QStringLiteral("Der Name darf keinen Zeilenumbruch enthalten !"));
        return;
    }
    // Any answer but Yes returns before anything is written, with the name still in the field.
    if (SchemeFile->sectionExists(ui->NameEdit->text())) {
        const auto answer = AppMessageBox::show(
            QStringLiteral("Ein Schema mit diesem Namen existiert bereits. Soll es "
                           "überschrieben werden ?"),
            QStringLiteral("Warnung"), AppMessageBox::Icon::Question,
            AppMessageBox::Buttons::YesNo);
        if (answer != AppMessageBox::Result::Yes)
            return;
    }

    // The codes must come in the order of schemeKeys: codes[0] is stored under H1, codes[1] under
    // S1 and codes[5] under S3.
    const std::array<QString, 6> codes = MainForm->schemeCodes();
    for (size_t i = 0; i < codes.size(); ++i)
        SchemeFile->writeString(ui->NameEdit->text(), QLatin1String(schemeKeys[i]), codes[i]);
    // Called once, after all six codes are set.
    SchemeFile->updateFile();

    ui->NameEdit->clear();
    fillList();
    ui->ListBox1->setItemIndex(-1);
}

void TSaveForm::LoadButtonClick()
{
    const int index = ui->ListBox1->itemIndex();
    if (index < 0) {
        showError(QStringLiteral("Bitte einen Eintrag auswählen !"));
        return;
    }
    const QStringList scheme = SchemeFile->readSection(ui->ListBox1->item(index)->text());
    // LoadedScheme must not have more entries than the six schemeKeys. A code that throws here
    // ends the handler before ExecuteLoad(), and the dialog stays open.
    for (size_t i = 0; i < LoadedScheme.size(); ++i)
        LoadedScheme[i] = HTMLToColor(IniFile::valueOf(scheme, QLatin1String(schemeKeys[i])));
    // Must follow the loop, which fills LoadedScheme. The close() after it drops SchemeFile, so
    // nothing behind that may use the file.
    MainForm->ExecuteLoad();
    close();
}

void TSaveForm::DeleteButtonClick()
{
    const int index = ui->ListBox1->itemIndex();
    if (index < 0) {
        showError(QStringLiteral("Bitte einen Eintrag auswählen !"));
        return;
    }
    // The name is read from the list row, so this has to come before fillList() rebuilds the rows.
    SchemeFile->eraseSection(ui->ListBox1->item(index)->text());
    SchemeFile->updateFile();
    fillList();
    ui->ListBox1->setItemIndex(-1);
    // Passing -1 takes the path without a selection, which sets all three panels back to
    // clBtnFace.
    ShowVorschau(-1);
}

void TSaveForm::CloseButtonClick()
{
    close();
}
