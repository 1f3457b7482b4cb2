#include "forms/schemedialog.h"
#include "ui_schemedialog.h"

#include "model/schemepages.h"
#include "model/wholeschemecommand.h"
#include "platform/accessiblenames.h"
#include "platform/announcer.h"
#include "platform/applicationsetup.h"
#include "platform/appmessagebox.h"
#include "platform/errordisplay.h"
#include "platform/guarded.h"
#include "platform/listedname.h"
#include "scheme/schemeerror.h"
#include "scheme/schemestore.h"
#include "scheme/shownname.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <limits>

namespace {
constexpr int clientWidth = 362;
constexpr int clientHeight = 442;
constexpr QPoint placeOnScreen(192, 107);

const QString errorTitle = QStringLiteral("Fehler");

void showError(const QString &text)
{
    AppMessageBox::show(text, errorTitle, AppMessageBox::Icon::Error, AppMessageBox::Buttons::Ok);
}

// The general error display shows a failure's text, with its reason as a second line.
void showFailure(const SchemeError &error)
{
    ErrorDisplay::show(error.text());
}

// What a preview panel tells a screen reader, as the main window describes its areas:
// "Hintergrund: #112233, Schrift: #445566". The panel shows only the background; a text code that
// is no colour is left out, as it is not shown either.
QString previewDescription(const SchemeStore::PreviewArea &area)
{
    QString description = QStringLiteral("Hintergrund: ") + area.backgroundCode;
    if (!area.textCode.isEmpty())
        description += QStringLiteral(", Schrift: ") + area.textCode;
    return description;
}

// "Schema „Nacht“ gespeichert", the name as the list shows it.
QString schemeMessage(const QString &name, const QString &whatHappened)
{
    return QStringLiteral("Schema „") + ShownName::of(ListedName::of(name)) + QStringLiteral("“ ")
        + whatHappened;
}

// After a failure that shows the list to be out of date: the scheme is gone, or the file cannot
// be read (or written) as it is now.
bool listIsStale(const SchemeError &error)
{
    return error.kind() == SchemeError::Kind::Vanished || error.kind() == SchemeError::Kind::File;
}

// The longest name a screen reader is given whole for an entry that the list shows cut.
constexpr qsizetype longestSpokenName = 1000;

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

SchemeDialog::SchemeDialog(SchemePages *pages, QUndoStack *undoStack,
                           const QString &schemeDirectory, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SchemeDialog>())
    , m_pages(pages)
    , m_undoStack(undoStack)
    , m_schemeDirectory(schemeDirectory)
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
    // The field takes any length, so that a name too long for the file is refused with a message
    // instead of being cut.
    ui->nameField->setMaxLength(std::numeric_limits<int>::max());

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

// Each entry shows its name as ListedName gives it; an entry that shows something else keeps the
// name itself beside it, for what is done with the entry.
void SchemeDialog::fillList()
{
    const QStringList names = m_store->names();
    QStringList shown;
    shown.reserve(names.size());
    for (const QString &name : names)
        shown << ListedName::of(name);
    ui->schemeList->setEntries(shown);
    for (qsizetype row = 0; row < names.size(); ++row) {
        const QString &name = names.at(row);
        if (shown.at(row) == name)
            continue;
        QListWidgetItem *entry = ui->schemeList->item(int(row));
        entry->setData(Qt::UserRole, name);
        if (ListedName::showsSomething(name) && name.size() <= longestSpokenName)
            entry->setData(Qt::AccessibleTextRole, name);
    }
}

QString SchemeDialog::nameAt(int row) const
{
    const QListWidgetItem *entry = ui->schemeList->item(row);
    const QVariant name = entry->data(Qt::UserRole);
    return name.isValid() ? name.toString() : entry->text();
}

void SchemeDialog::clearPreview()
{
    for (ColourPanel *preview : { ui->topPreview, ui->middlePreview, ui->bottomPreview }) {
        preview->unsetColour();
        preview->setAccessibleDescription(QString());
    }
}

// After a scheme vanished from the file, or the file changed so that it cannot be read: the list
// shows what the file holds now.
void SchemeDialog::listAgain()
{
    fillList();
    ui->schemeList->setCurrentRow(-1);
    clearPreview();
}

void SchemeDialog::openSchemeFile()
{
    // Decided afresh at each showing: a schema.ini placed beside the program meanwhile counts.
    m_store = std::make_unique<SchemeStore>(m_schemeDirectory);
    // A file that cannot be read lists as empty; the user learns why first.
    if (const SchemeError unreadable = m_store->readFailure())
        showError(unreadable.text());
    if (m_store->fileExists())
        fillList();
    ui->schemeList->setCurrentRow(-1);
    clearPreview();
}

void SchemeDialog::closeSchemeFile()
{
    m_store.reset();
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
    const SchemeStore::Preview preview
        = m_store->preview(nameAt(index), m_pages->shownPage() == SchemePages::Page::Dark);
    // Area by area: a background that is no colour stops the preview there, with an error.
    ColourPanel *const previews[] = { ui->topPreview, ui->middlePreview, ui->bottomPreview };
    for (size_t area = 0; area < preview.areas.size(); ++area) {
        previews[area]->setColour(preview.areas[area].background);
        previews[area]->setAccessibleDescription(previewDescription(preview.areas[area]));
    }
    if (preview.error)
        showFailure(preview.error);
    if (listIsStale(preview.error))
        listAgain();
}

void SchemeDialog::saveScheme()
{
    const QString name = ui->nameField->text();
    // A wrong input is told as it is written, without a full stop after a name's characters.
    if (const SchemeError problem = m_store->nameProblem(name)) {
        showError(problem.message());
        return;
    }
    if (m_store->exists(name)) {
        const auto answer = AppMessageBox::show(
            QStringLiteral("Ein Schema mit diesem Namen existiert bereits. Soll es "
                           "überschrieben werden ?"),
            QStringLiteral("Warnung"), AppMessageBox::Icon::Question,
            AppMessageBox::Buttons::YesNo);
        if (answer != AppMessageBox::Result::Yes)
            return;
    }

    if (const SchemeError error
        = m_store->save(name, m_pages->light()->colours(), m_pages->darkColours())) {
        showFailure(error);
        return;
    }

    Announcer::announce(this, schemeMessage(name, QStringLiteral("gespeichert")));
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
    const QString name = nameAt(index);
    // A code that is no colour leaves the scheme as it was.
    const SchemeResult<SchemeStore::Pages> loaded = m_store->loadPages(name);
    if (!loaded.isValid()) {
        showFailure(loaded.error());
        if (listIsStale(loaded.error()))
            listAgain();
        return;
    }
    WholeSchemeCommand::push(m_undoStack, m_pages, loaded.value().light, loaded.value().dark,
                             QStringLiteral("Schema laden"));
    // The dialog closes: the window the user goes back to speaks.
    Announcer::announce(parentWidget() ? parentWidget() : this,
                        schemeMessage(name, QStringLiteral("geladen")));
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
    const QString name = nameAt(index);
    if (const SchemeError error = m_store->remove(name)) {
        showFailure(error);
        if (listIsStale(error))
            listAgain();
        return;
    }
    Announcer::announce(this, schemeMessage(name, QStringLiteral("gelöscht")));
    fillList();
    ui->schemeList->setCurrentRow(-1);
    showPreview(-1);
}
