#include "forms/schemedialog.h"
#include "ui_schemedialog.h"

#include "colour/colourscheme.h"
#include "colour/converterror.h"
#include "colour/htmlcolour.h"
#include "colour/systemcolours.h"
#include "platform/accessiblenames.h"
#include "platform/announcer.h"
#include "platform/applicationsetup.h"
#include "platform/appmessagebox.h"
#include "platform/errordisplay.h"
#include "platform/guarded.h"
#include "scheme/inifile.h"
#include "scheme/inifileerror.h"
#include "scheme/profiledocument.h"
#include "scheme/schemelocation.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <functional>
#include <iterator>

namespace {
constexpr int clientWidth = 362;
constexpr int clientHeight = 442;
constexpr QPoint placeOnScreen(192, 107);

// The keys of a scheme's six codes, in component order.
constexpr const char *schemeKeys[] = { "H1", "S1", "H2", "S2", "H3", "S3" };

const QString errorTitle = QStringLiteral("Fehler");

void showError(const QString &text)
{
    AppMessageBox::show(text, errorTitle, AppMessageBox::Icon::Error, AppMessageBox::Buttons::Ok);
}

// Runs a change of the scheme file. When it fails, the general error display shows the error's
// text with its reason as a second line; false then.
bool changeSchemeFile(const std::function<void()> &change)
{
    try {
        change();
    } catch (const IniFileError &error) {
        QString text = ErrorDisplay::withFullStop(error.message());
        if (!error.reason().isEmpty())
            text += u'\n' + error.reason();
        ErrorDisplay::show(text);
        return false;
    }
    return true;
}

// What a preview panel tells a screen reader, as the main window describes its areas:
// "Hintergrund: #112233, Schrift: #445566". The panel shows only the background; a text code that
// is no colour is left out, as it is not shown either.
QString previewDescription(ColourValue background, const QString &textCode)
{
    QString description = QStringLiteral("Hintergrund: ") + HtmlColour::fromColour(background);
    try {
        description += QStringLiteral(", Schrift: ")
            + HtmlColour::fromColour(HtmlColour::toColour(textCode));
    } catch (const ConvertError &) {
    }
    return description;
}

// "Schema „Nacht“ gespeichert"
QString schemeMessage(const QString &name, const QString &whatHappened)
{
    return QStringLiteral("Schema „") + name + QStringLiteral("“ ") + whatHappened;
}

// The dialog's accessible names; the name field is labelled by the prompt above it.
void nameControls(Ui::SchemeDialog &ui)
{
    AccessibleNames::apply({
        { ui.saveGroup, QStringLiteral("Aktuelles Farbschema speichern") },
        { ui.nameField, ui.namePrompt->text() },
        { ui.loadGroup, QStringLiteral("Gespeichertes Farbschema laden") },
        { ui.schemeList, QStringLiteral("Gespeicherte Farbschemata") },
        { ui.previewGroup, QStringLiteral("Vorschau") },
        { ui.topPreview, QStringLiteral("Vorschau oben") },
        { ui.middlePreview, QStringLiteral("Vorschau Mitte") },
        { ui.bottomPreview, QStringLiteral("Vorschau unten") },
    });
    ui.namePrompt->setBuddy(ui.nameField);
}
} // namespace

SchemeDialog::SchemeDialog(ColourScheme *scheme, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SchemeDialog>())
    , m_scheme(scheme)
{
    ui->setupUi(this);
    nameControls(*ui);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ApplicationSetup::applyFormLook(this);
    ui->namePrompt->adjustSize();
    setFixedSize(clientWidth, clientHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft() + placeOnScreen);
    else
        move(placeOnScreen);

    // No default button: Enter in the name field presses nothing.
    for (QPushButton *button :
         { ui->saveButton, ui->loadButton, ui->deleteButton, ui->closeButton }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    ui->nameField->setFocus();

    connect(ui->saveButton, &QPushButton::clicked, this,
            guardedSlot(this, &SchemeDialog::saveScheme));
    connect(ui->loadButton, &QPushButton::clicked, this,
            guardedSlot(this, &SchemeDialog::loadSelectedScheme));
    connect(ui->deleteButton, &QPushButton::clicked, this,
            guardedSlot(this, &SchemeDialog::deleteSelectedScheme));
    connect(ui->closeButton, &QPushButton::clicked, this, &SchemeDialog::close);
    connect(ui->schemeList, &ListBox::rowPicked, this,
            guardedSlot(this, &SchemeDialog::onSchemeListClicked));
    connect(this, &QDialog::finished, this, guardedSlot(this, &SchemeDialog::closeSchemeFile));
}

SchemeDialog::~SchemeDialog() = default;

void SchemeDialog::setSchemeDirectory(const QString &directory)
{
    m_schemeDirectory = directory;
}

QString SchemeDialog::schemePath() const
{
    if (m_schemeDirectory.isEmpty())
        return SchemeLocation::current();
    return QDir(m_schemeDirectory).filePath(QStringLiteral("schema.ini"));
}

void SchemeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { openSchemeFile(); });
}

void SchemeDialog::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape leaves the dialog open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SchemeDialog::fillList()
{
    ui->schemeList->clear();
    ui->schemeList->addItems(m_schemeFile->readSections());
}

void SchemeDialog::clearPreview()
{
    for (ColourPanel *preview : { ui->topPreview, ui->middlePreview, ui->bottomPreview }) {
        preview->unsetColour();
        preview->setAccessibleDescription(QString());
    }
}

void SchemeDialog::openSchemeFile()
{
    // Decided afresh at each showing: a schema.ini placed beside the program meanwhile counts.
    m_schemeFile = std::make_unique<IniFile>(schemePath());
    // A file that cannot be read lists as empty; the user learns why first.
    const QString unreadable = m_schemeFile->readFailureMessage();
    if (!unreadable.isEmpty())
        showError(unreadable);
    if (m_schemeFile->fileExists())
        fillList();
    ui->schemeList->setCurrentRow(-1);
    clearPreview();
}

void SchemeDialog::closeSchemeFile()
{
    m_schemeFile.reset();
}

void SchemeDialog::onSchemeListClicked()
{
    showPreview(ui->schemeList->selectedRow());
}

void SchemeDialog::showPreview(int index)
{
    if (index < 0) {
        clearPreview();
        return;
    }
    const QStringList scheme = m_schemeFile->readSection(ui->schemeList->item(index)->text());
    // Area by area: a background that is no colour stops the preview there, with an error.
    ColourPanel *const previews[] = { ui->topPreview, ui->middlePreview, ui->bottomPreview };
    for (size_t area = 0; area < std::size(previews); ++area) {
        const ColourValue background
            = HtmlColour::toColour(IniFile::valueOf(scheme, QLatin1String(schemeKeys[2 * area])));
        previews[area]->setColour(SystemColours::toQColor(background));
        previews[area]->setAccessibleDescription(previewDescription(
            background, IniFile::valueOf(scheme, QLatin1String(schemeKeys[2 * area + 1]))));
    }
}

void SchemeDialog::saveScheme()
{
    if (ui->nameField->text().isEmpty()) {
        showError(QStringLiteral("Bitte einen Namen eingeben !"));
        return;
    }
    if (ProfileDocument::containsLineBreak(ui->nameField->text())) {
        showError(QStringLiteral("Der Name darf keinen Zeilenumbruch enthalten !"));
        return;
    }
    // A Windows-1252 file is not turned into another encoding for a name.
    const QString unstorable = m_schemeFile->unstorableCharacters(ui->nameField->text());
    if (!unstorable.isEmpty()) {
        showError(QStringLiteral("Der Name enthält Zeichen, die in dieser Datei nicht gespeichert "
                                 "werden können: ")
                  + unstorable);
        return;
    }
    if (m_schemeFile->sectionExists(ui->nameField->text())) {
        const auto answer = AppMessageBox::show(
            QStringLiteral("Ein Schema mit diesem Namen existiert bereits. Soll es "
                           "überschrieben werden ?"),
            QStringLiteral("Warnung"), AppMessageBox::Icon::Question,
            AppMessageBox::Buttons::YesNo);
        if (answer != AppMessageBox::Result::Yes)
            return;
    }

    const std::array<QString, 6> codes = m_scheme->codes();
    const bool saved = changeSchemeFile([this, &codes] {
        for (size_t i = 0; i < codes.size(); ++i)
            m_schemeFile->writeString(ui->nameField->text(), QLatin1String(schemeKeys[i]),
                                      codes[i]);
        m_schemeFile->updateFile();
    });
    if (!saved)
        return;

    Announcer::announce(this, schemeMessage(ui->nameField->text(), QStringLiteral("gespeichert")));
    ui->nameField->clear();
    fillList();
    ui->schemeList->setCurrentRow(-1);
}

void SchemeDialog::loadSelectedScheme()
{
    const int index = ui->schemeList->selectedRow();
    if (index < 0) {
        showError(QStringLiteral("Bitte einen Eintrag auswählen !"));
        return;
    }
    const QStringList scheme = m_schemeFile->readSection(ui->schemeList->item(index)->text());
    // All six are read before any is applied: a code that is no number leaves the scheme as it
    // was.
    ColourScheme::Colours colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = HtmlColour::toColour(IniFile::valueOf(scheme, QLatin1String(schemeKeys[i])));
    m_scheme->setColours(colours);
    // The dialog closes: the window the user goes back to speaks.
    Announcer::announce(
        parentWidget() ? parentWidget() : this,
        schemeMessage(ui->schemeList->item(index)->text(), QStringLiteral("geladen")));
    emit schemeLoaded();
    close();
}

void SchemeDialog::deleteSelectedScheme()
{
    const int index = ui->schemeList->selectedRow();
    if (index < 0) {
        showError(QStringLiteral("Bitte einen Eintrag auswählen !"));
        return;
    }
    const QString name = ui->schemeList->item(index)->text();
    const bool erased = changeSchemeFile([this, &name] {
        m_schemeFile->eraseSection(name);
        m_schemeFile->updateFile();
    });
    if (!erased)
        return;
    Announcer::announce(this, schemeMessage(name, QStringLiteral("gelöscht")));
    fillList();
    ui->schemeList->setCurrentRow(-1);
    showPreview(-1);
}
