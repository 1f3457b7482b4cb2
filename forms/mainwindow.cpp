#include "forms/mainwindow.h"
#include "ui_mainwindow.h"

#include "colour/htmlcolour.h"
#include "formats/colournotation.h"
#include "formats/csscolour.h"
#include "formats/schemecssreader.h"
#include "formats/schemeformat.h"
#include "model/colourvisionsimulation.h"
#include "model/darkpage.h"
#include "model/darkpagecommand.h"
#include "model/partchangecommand.h"
#include "model/sliderchangecommand.h"
#include "model/wholeschemecommand.h"
#include "platform/accessiblenames.h"
#include "platform/announcer.h"
#include "platform/applicationsetup.h"
#include "platform/appmessagebox.h"
#include "platform/errordisplay.h"
#include "platform/guarded.h"
#include "platform/hintline.h"
#include "platform/radiobuttoncycle.h"
#include "platform/statuspanel.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QUndoStack>

#include <cmath>

namespace {
constexpr int clientWidth = 784;
constexpr int clientHeight = 531;
constexpr int statusBarHeight = 19;
constexpr int hintPanelWidth = 670;

// The nearest web-safe channel value: one of 0, 51, 102, 153, 204, 255.
int webSafe(int position)
{
    return int(std::lround(position / 51.0)) * 51;
}

const QString colourDialogStepText = QStringLiteral("Farbdialog");
const QString webSafeStepText = QStringLiteral("Webfarbe");
const QString pasteStepText = QStringLiteral("Schema aus CSS einfügen");
const QString pasteColourStepText = QStringLiteral("Farbe einfügen");
const QString enterColourStepText = QStringLiteral("Farbwert eingeben");
const QString pickColourStepText = QStringLiteral("Farbe vom Bildschirm");

void showInputError(const QString &text)
{
    AppMessageBox::show(text, QStringLiteral("Fehler"), AppMessageBox::Icon::Error,
                        AppMessageBox::Buttons::Ok);
}

} // namespace

MainWindow::MainWindow(SchemePages *pages, ColourVisionSimulation *simulation,
                       QUndoStack *undoStack, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , m_pages(pages)
    , m_scheme(pages->shown())
    , m_simulation(simulation)
    , m_undoStack(undoStack)
{
    // The form's look first: the controls then inherit its font and colours as they are made,
    // instead of each taking them again afterwards.
    ApplicationSetup::applyFormLook(this);
    ui->setupUi(this);
    m_radios = { ui->topBackgroundRadio, ui->topTextRadio,          ui->middleBackgroundRadio,
                 ui->middleTextRadio,    ui->bottomBackgroundRadio, ui->bottomTextRadio };
    using Deficiency = ColourVision::Deficiency;
    m_deficiencyActions = { {
        { ui->normalVisionAction, Deficiency::None },
        { ui->protanopiaAction, Deficiency::Protanopia },
        { ui->deuteranopiaAction, Deficiency::Deuteranopia },
        { ui->tritanopiaAction, Deficiency::Tritanopia },
        { ui->achromatopsiaAction, Deficiency::Achromatopsia },
    } };
    m_strengthActions = { {
        { ui->strength100Action, 100 },
        { ui->strength60Action, 60 },
        { ui->strength30Action, 30 },
    } };
    setUpWindow();
    setUpStatusBar();
    setUpAccessibility();
    connectControls();

    // The page shows the scheme as it is now, and the sliders stand at the selected part's colour.
    for (int i = 0; i < ColourScheme::partCount; ++i)
        showPart(Part(i));
    showSelectedCode();
    ui->channelSliders->showColour(m_scheme->colour(m_selectedPart));
    onSimulationChanged();
    showPageChoice();
}

MainWindow::~MainWindow()
{
    // The children outlive this part of the window: a slider that loses the focus while they go
    // must not reach it.
    disconnect(ui->channelSliders, nullptr, this, nullptr);
    disconnect(ui->previewPanel, nullptr, this, nullptr);
    disconnect(m_screenPicker, nullptr, this, nullptr);
}

void MainWindow::setUpWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    ui->selectionLabel->adjustSize();
    ui->codeField->setFont(ApplicationSetup::formFont(13));
    // The field fills its own background, so a new code does not repaint the group box behind it.
    QPalette editColours = ui->codeField->palette();
    const QColor buttonColour = QGuiApplication::palette().color(QPalette::Button);
    editColours.setColor(QPalette::Base, buttonColour);
    editColours.setColor(QPalette::Window, buttonColour);
    ui->codeField->setPalette(editColours);
    ui->codeField->setAutoFillBackground(true);
    // The group's mnemonic (Alt+H) goes to the read-only code field, which Tab passes by.
    ui->codeGroup->installEventFilter(this);
    ui->codeField->installEventFilter(this);

    ui->fileMenu->insertSeparator(ui->quitAction);
    ui->editMenu->insertSeparator(ui->copyCodeAction);
    ui->editMenu->insertSeparator(ui->copyCssAction);
    ui->viewMenu->insertSeparator(ui->strength100Action);
    // Two groups of radio items: the deficiency, and its strength.
    auto *deficiencyGroup = new QActionGroup(this);
    for (const auto &[action, deficiency] : m_deficiencyActions)
        deficiencyGroup->addAction(action);
    auto *strengthGroup = new QActionGroup(this);
    for (const auto &[action, strength] : m_strengthActions)
        strengthGroup->addAction(action);
    ui->viewMenu->insertSeparator(ui->rgbMixingAction);
    auto *mixingGroup = new QActionGroup(this);
    mixingGroup->addAction(ui->rgbMixingAction);
    mixingGroup->addAction(ui->oklchMixingAction);
    ui->viewMenu->insertSeparator(ui->lightPageAction);
    auto *pageGroup = new QActionGroup(this);
    pageGroup->addAction(ui->lightPageAction);
    pageGroup->addAction(ui->darkPageAction);
    // Named in bold beside the page while a simulation is on, so no one takes the page for the
    // real colours.
    QFont simulationFont = ui->simulationLabel->font();
    simulationFont.setBold(true);
    ui->simulationLabel->setFont(simulationFont);
    ui->simulationLabel->hide();
    setUpUndoActions();
    ui->pasteCssAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    ui->pasteColourAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Inside the code field Ctrl+C copies what is selected there, as in any field.
    ui->copyCodeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    ui->copyAsMenu->menuAction()->setObjectName(QStringLiteral("copyAsMenuAction"));
    ui->copyAsMenu->menuAction()->setStatusTip(ui->copyAsMenu->statusTip());
    const QString copyAsMnemonics[] = { QStringLiteral("&#RRGGBB"), QStringLiteral("&rgb()"),
                                        QStringLiteral("&hsl()"), QStringLiteral("&oklch()") };
    for (size_t i = 0; i < ColourNotation::notations.size(); ++i) {
        const ColourNotation::Notation notation = ColourNotation::notations[i];
        QAction *item = ui->copyAsMenu->addAction(copyAsMnemonics[i]);
        item->setObjectName(QStringLiteral("copyAs%1Action").arg(i));
        item->setStatusTip(QStringLiteral("Kopieren des aktuellen Farbwertes als %1")
                               .arg(ColourNotation::label(notation)));
        connect(item, &QAction::triggered, this,
                [this, notation] { guarded([this, notation] { copyColourAs(notation); }); });
    }
    ui->enterColourAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ui->pickColourAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    m_pickHint = ui->pickColourAction->statusTip();
    m_screenPicker = new ScreenColourPicker(this);
    m_screenPicker->setObjectName(QStringLiteral("screenPicker"));
    ui->fileMenu->insertSeparator(ui->exportAction);

    // The client area keeps its size; the menu bar comes on top of it.
    setFixedSize(clientWidth, clientHeight + ui->mainMenu->sizeHint().height());
    ApplicationSetup::centreOnScreen(this);

    // Only the checked radio button is reached by Tab; the arrow keys go through all six in
    // order.
    new RadioButtonCycle(QList<QRadioButton *>(m_radios.begin(), m_radios.end()), this);

    ui->channelSliders->focusFirstSlider();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once the frame is known (after the first show) the placement is corrected for it.
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        ApplicationSetup::centreOnScreen(this);
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->codeGroup && event->type() == QEvent::Shortcut) {
        ui->codeField->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // A line edit keeps Ctrl+E (to the end of the line) from the window's shortcuts, so the
    // read-only code field, where it moves nothing worth having, hands it to the colour entry.
    if (watched == ui->codeField && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->keyCombination()
            == ui->enterColourAction->shortcut()[0]) {
        ui->enterColourAction->trigger();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setUpStatusBar()
{
    QStatusBar *bar = ui->statusBar;
    bar->setFixedHeight(statusBarHeight);
    bar->setContentsMargins(0, 0, 0, 0);
    m_hintPanel = new StatusPanel(bar);
    m_hintPanel->setObjectName(QStringLiteral("hintPanel"));
    m_codePanel = new StatusPanel(bar);
    m_codePanel->setObjectName(QStringLiteral("codePanel"));
    m_hintPanel->setFixedWidth(hintPanelWidth);
    bar->addWidget(m_hintPanel);
    bar->addWidget(m_codePanel, 1);
    m_codePanel->setText(m_scheme->code(m_selectedPart));

    // Once the bar has placed the panels, their sizes stay: a new text then repaints the inside of
    // its panel only, and asks neither the bar nor the window for a new layout.
    layout()->activate();
    bar->layout()->activate();
    for (QLabel *panel : { m_hintPanel, m_codePanel }) {
        panel->setFixedSize(panel->size());
        panel->setAutoFillBackground(true);
    }

    m_hintLine = new HintLine(this);
    m_hintLine->watchMenuBar(ui->mainMenu);
}

// The controls have their accessible names and descriptions in the form; labels whose text is
// their content (the slider values, the status panels, the captions) are named by that text, and
// the status panels say what they hold. The radio buttons describe the colour of their part.
void MainWindow::setUpAccessibility()
{
    AccessibleNames::apply({
        { m_hintPanel, {}, QStringLiteral("Hinweis") },
        { m_codePanel, {}, QStringLiteral("Farbwert") },
    });
}

void MainWindow::connectControls()
{
    // Both pages are heard; the window shows the changes of the shown one.
    for (SchemePages::Page page : { SchemePages::Page::Light, SchemePages::Page::Dark }) {
        ColourScheme *scheme = m_pages->page(page);
        connect(scheme, &ColourScheme::coloursChanged, this,
                [this, scheme](ColourScheme::Parts parts) {
                    if (scheme == m_scheme)
                        onSchemeChanged(parts);
                });
    }
    connect(m_pages, &SchemePages::shownPageChanged, this,
            guardedSlot(this, &MainWindow::onShownPageChanged));
    connect(ui->lightPageAction, &QAction::triggered, this,
            [this] { guarded([this] { choosePage(SchemePages::Page::Light); }); });
    connect(ui->darkPageAction, &QAction::triggered, this,
            [this] { guarded([this] { choosePage(SchemePages::Page::Dark); }); });
    connect(ui->deriveDarkPageAction, &QAction::triggered, this, &MainWindow::darkPageRequested);
    connect(m_hintLine, &HintLine::hintChanged, this, guardedSlot(this, &MainWindow::showHint));

    connect(ui->pasteCssAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::pasteSchemeFromCss));
    connect(ui->pasteColourAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::pasteColour));
    connect(ui->enterColourAction, &QAction::triggered, this, &MainWindow::colourEntryRequested);
    connect(ui->pickColourAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::pickColourFromScreen));
    connect(m_screenPicker, &ScreenColourPicker::picked, this, [this](const QColor &colour) {
        guarded([this, colour] { changeSelectedPart(colour, pickColourStepText); });
    });
    // Whether a pick works here is asked of the desktop when the menu opens, not at start.
    connect(ui->editMenu, &QMenu::aboutToShow, this,
            guardedSlot(this, &MainWindow::showPickAvailability));
    connect(ui->exportAction, &QAction::triggered, this, &MainWindow::exportRequested);
    connect(ui->importAction, &QAction::triggered, this, &MainWindow::importRequested);

    connect(ui->colourDialogAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::chooseColourInDialog));
    connect(ui->schemeDialogAction, &QAction::triggered, this, &MainWindow::schemeDialogRequested);
    connect(ui->quitAction, &QAction::triggered, this, &MainWindow::close);
    connect(ui->copyCodeAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::copyCodeToClipboard));
    connect(ui->webSafeAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::snapToWebSafeColour));
    connect(ui->copyCssAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::copySchemeAsCss));
    connect(ui->contrastAction, &QAction::triggered, this, &MainWindow::contrastWindowRequested);
    connect(ui->aboutAction, &QAction::triggered, this, &MainWindow::aboutBoxRequested);
    for (const auto &[action, deficiency] : m_deficiencyActions) {
        connect(action, &QAction::triggered, this,
                [this, d = deficiency] { m_simulation->setDeficiency(d); });
    }
    for (const auto &[action, strength] : m_strengthActions) {
        connect(action, &QAction::triggered, this,
                [this, s = strength] { m_simulation->setStrengthPercent(s); });
    }
    connect(ui->rgbMixingAction, &QAction::triggered, this,
            [this] { guarded([this] { setMixing(ChannelSliders::Mixing::Rgb); }); });
    connect(ui->oklchMixingAction, &QAction::triggered, this,
            [this] { guarded([this] { setMixing(ChannelSliders::Mixing::OkLch); }); });
    connect(m_simulation, &ColourVisionSimulation::visionChanged, this,
            guardedSlot(this, &MainWindow::onSimulationChanged));

    connect(ui->colourDialogButton, &QPushButton::clicked, this,
            guardedSlot(this, &MainWindow::chooseColourInDialog));
    connect(ui->webSafeButton, &QPushButton::clicked, this,
            guardedSlot(this, &MainWindow::snapToWebSafeColour));
    connect(ui->copyButton, &QPushButton::clicked, this,
            guardedSlot(this, &MainWindow::copyCodeToClipboard));

    connect(ui->channelSliders, &ChannelSliders::channelChanged, this,
            [this](MixingChannel::Id channel) {
                guarded([this, channel] { onChannelChanged(channel); });
            });
    // A slider that loses the focus (to another control, a menu or another window) ends its run
    // of changes: its next change is a step of its own.
    connect(ui->channelSliders, &ChannelSliders::sliderLeft, this, &MainWindow::endSliderRun);

    for (int i = 0; i < ColourScheme::partCount; ++i) {
        const Part part = Part(i);
        // A radio button toggles when it becomes checked, by the user or by the program.
        connect(m_radios[size_t(i)], &QRadioButton::toggled, this, [this, part](bool checked) {
            guarded([this, part, checked] { onRadioToggled(part, checked); });
        });
    }
    connect(ui->previewPanel, &PagePreview::captionClicked, this, &MainWindow::endSliderRun);
}

void MainWindow::onSchemeChanged(ColourScheme::Parts parts)
{
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        if (parts.testFlag(ColourScheme::PartFlag(1 << i)))
            showPart(Part(i));
    }
    if (parts & ColourScheme::flagOf(m_selectedPart)) {
        showSelectedCode();
        followSelectedPart();
    }
}

// Shows one part's colour on the page, painted as the simulation shows it; the captions and the
// radio button's description keep the real code.
void MainWindow::showPart(Part part)
{
    const QString code = m_scheme->code(part);
    m_radios[size_t(part)]->setAccessibleDescription(code);
    ui->previewPanel->showPart(int(part), code,
                               m_simulation->vision().simulate(m_scheme->colour(part)));
}

// A new simulation: the menu's check marks follow it, the page is painted again, and the label
// beside the page names the simulation while one is on.
void MainWindow::onSimulationChanged()
{
    const ColourVision &vision = m_simulation->vision();
    for (const auto &[action, deficiency] : m_deficiencyActions)
        action->setChecked(deficiency == vision.deficiency());
    for (const auto &[action, strength] : m_strengthActions)
        action->setChecked(strength == vision.strengthPercent());
    for (int i = 0; i < ColourScheme::partCount; ++i)
        ui->previewPanel->paintPart(i, vision.simulate(m_scheme->colour(Part(i))));
    if (vision.isNormal()) {
        ui->simulationLabel->hide();
    } else {
        ui->simulationLabel->setText(QStringLiteral("Simulation: ") + vision.description());
        ui->simulationLabel->show();
    }
}

void MainWindow::showSelectedCode()
{
    const QString code = m_scheme->code(m_selectedPart);
    ui->codeField->setText(code);
    m_codePanel->setText(code);
}

// When the selected part got a colour the sliders do not show (a loaded scheme, a colour set by
// another window), the sliders move to it.
void MainWindow::followSelectedPart()
{
    const QColor &colour = m_scheme->colour(m_selectedPart);
    if (colour != ui->channelSliders->colour())
        ui->channelSliders->showColour(colour);
}

void MainWindow::selectPart(Part part)
{
    m_radios[size_t(part)]->setChecked(true);
}

// The sliders' mixing follows the menu; they move to the selected part's colour, and the scheme
// stays as it is.
void MainWindow::setMixing(ChannelSliders::Mixing mixing)
{
    ui->rgbMixingAction->setChecked(mixing == ChannelSliders::Mixing::Rgb);
    ui->oklchMixingAction->setChecked(mixing == ChannelSliders::Mixing::OkLch);
    if (mixing == ui->channelSliders->mixing())
        return;
    endSliderRun();
    ui->channelSliders->setMixing(mixing);
    ui->channelSliders->showColour(m_scheme->colour(m_selectedPart));
}

void MainWindow::showLoadedScheme()
{
    // Checking the button selects its part only when it was not checked yet; the sliders already
    // follow the loaded colours.
    selectPart(Part::TopBackground);
}

// The user moved a slider: the selected part gets the mixed colour, as a step that continues the
// slider's run of changes of the part.
void MainWindow::onChannelChanged(MixingChannel::Id channel)
{
    const QColor &colour = ui->channelSliders->colour();
    if (colour == m_scheme->colour(m_selectedPart))
        return;
    const QScopedValueRollback<bool> pushing(m_pushingSliderChange, true);
    m_undoStack->push(
        new SliderChangeCommand(m_scheme, m_selectedPart, colour, channel, m_sliderRun));
}

// The selected part changes: the sliders move to its colour, and the scheme stays as it is.
void MainWindow::onRadioToggled(Part part, bool checked)
{
    if (!checked)
        return;
    endSliderRun();
    m_selectedPart = part;
    ui->channelSliders->showColour(m_scheme->colour(part));
    showSelectedCode();
}

void MainWindow::chooseColourInDialog()
{
    if (!m_colourDialog.exec(this))
        return;
    changeSelectedPart(m_colourDialog.colour(), colourDialogStepText);
}

// One step that gives the selected part a colour; the sliders follow it.
void MainWindow::changeSelectedPart(const QColor &colour, const QString &text)
{
    PartChangeCommand::push(m_undoStack, m_scheme, m_selectedPart, colour, text);
}

// Snaps the slider colour (not the part's stored one) to the nearest web-safe colour.
void MainWindow::snapToWebSafeColour()
{
    const QColor &mixed = ui->channelSliders->colour();
    changeSelectedPart(
        QColor::fromRgb(webSafe(mixed.red()), webSafe(mixed.green()), webSafe(mixed.blue())),
        webSafeStepText);
}

void MainWindow::copyCodeToClipboard()
{
    ui->codeField->selectAll();
    ui->codeField->copy();
}

// The pick ends later, with a colour for the selected part as one step, or with nothing.
void MainWindow::pickColourFromScreen()
{
    endSliderRun();
    m_screenPicker->start(this);
}

// Where no pick works the item is disabled, and its hint says why.
void MainWindow::showPickAvailability()
{
    const ScreenColourPicker::Availability availability = ScreenColourPicker::availability();
    ui->pickColourAction->setEnabled(availability.available());
    ui->pickColourAction->setStatusTip(availability.available() ? m_pickHint : availability.reason);
}

// The selected part's colour in a notation of CSS; the status bar says what was copied.
void MainWindow::copyColourAs(ColourNotation::Notation notation)
{
    const QString text = ColourNotation::text(notation, m_scheme->colour(m_selectedPart));
    QGuiApplication::clipboard()->setText(text);
    showNotice(QStringLiteral("In die Zwischenablage kopiert: ") + text);
}

// The clipboard (not the X selection) gets the text; Qt hands it over to a clipboard manager when
// the program ends.
void MainWindow::copySchemeAsCss()
{
    // A scheme with a dark page is copied as it is exported: both pages, in light-dark() values.
    QGuiApplication::clipboard()->setText(SchemeFormat::write(
        SchemeFormat::Format::Css, m_pages->light()->colours(), m_pages->darkColours()));
}

// Takes the parts that the clipboard's CSS sets, as one step; text without a scheme, or with a
// value that is no colour, changes nothing and says so.
void MainWindow::pasteSchemeFromCss()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Both pages, as the copy of a scheme with a dark page gives them.
    const SchemeFormat::Result sheet = SchemeFormat::read(text);
    if (sheet.isValid() && !sheet.needsAssignment() && sheet.hasDarkPage()) {
        const ColourScheme::Colours light = sheet.appliedTo(m_pages->light()->colours());
        WholeSchemeCommand::push(m_undoStack, m_pages, light,
                                 sheet.darkAppliedTo(light, m_pages->darkColours()), pasteStepText);
        if (sheet.mapped)
            showNotice(QStringLiteral("Farben aus der Zwischenablage wurden in sRGB abgebildet"));
        return;
    }
    const SchemeCssReader::Result pasted = SchemeCssReader::parse(text);
    if (!pasted.isValid()) {
        showInputError(pasted.error);
        return;
    }
    WholeSchemeCommand::push(m_undoStack, m_pages, pasted.appliedTo(m_pages->light()->colours()),
                             std::nullopt, pasteStepText);
    if (pasted.mapped)
        showNotice(QStringLiteral("Farben aus der Zwischenablage wurden in sRGB abgebildet"));
}

// Gives the selected part the colour that the clipboard's text names, as one step; text that
// names no colour changes nothing and says why. A colour brought into sRGB is named in the status
// bar.
void MainWindow::pasteColour()
{
    const QString text = QGuiApplication::clipboard()->text();
    const CssColour::Result pasted = CssColour::parse(text);
    if (!pasted.isValid()) {
        showInputError(pasted.error);
        return;
    }
    changeSelectedPart(*pasted.colour, pasteColourStepText);
    if (pasted.mapped) {
        showNotice(QStringLiteral("\u201E%1\u201C wurde in sRGB abgebildet: %2")
                       .arg(CssColour::shownText(text), HtmlColour::fromColour(*pasted.colour)));
    }
}

void MainWindow::enterColour(const QColor &colour)
{
    changeSelectedPart(colour, enterColourStepText);
}

void MainWindow::deriveDarkPage(double target, const ColourVision &alsoAsSeen)
{
    const ColourScheme::Colours dark
        = DarkPage::derive(m_pages->light()->colours(), target, alsoAsSeen);
    // The dark page the scheme has already is no new step; it is shown all the same.
    if (m_pages->darkColours() != dark)
        m_undoStack->push(new DarkPageCommand(m_pages, dark));
    m_pages->showPage(SchemePages::Page::Dark);
}

// The dark page of a scheme without one is derived first.
void MainWindow::choosePage(SchemePages::Page page)
{
    if (page == SchemePages::Page::Dark && !m_pages->hasDarkPage())
        emit darkPageRequested();
    else
        m_pages->showPage(page);
    // The menu's check mark stays on the shown page when no dark page came.
    showPageChoice();
}

// Another page is shown: the whole window shows it, and a screen reader hears which.
void MainWindow::onShownPageChanged()
{
    endSliderRun();
    m_scheme = m_pages->shown();
    for (int i = 0; i < ColourScheme::partCount; ++i)
        showPart(Part(i));
    showSelectedCode();
    followSelectedPart();
    showPageChoice();
    Announcer::announce(this, ui->pageLabel->text());
}

void MainWindow::showPageChoice()
{
    const SchemePages::Page shown = m_pages->shownPage();
    ui->lightPageAction->setChecked(shown == SchemePages::Page::Light);
    ui->darkPageAction->setChecked(shown == SchemePages::Page::Dark);
    ui->pageLabel->setText(SchemePages::nameOf(shown));
    ui->previewPanel->setAccessibleDescription(SchemePages::nameOf(shown));
}

// The hint panel shows the notice until the next hint replaces it; a screen reader speaks it.
void MainWindow::showNotice(const QString &notice)
{
    m_hintPanel->setText(notice);
    Announcer::announce(this, notice);
}

// Undo and redo from the stack, first in the "Bearbeiten" menu: the stack enables them and names
// the step in their texts; their hints name it too.
void MainWindow::setUpUndoActions()
{
    m_undoAction = m_undoStack->createUndoAction(this, QStringLiteral("&Rückgängig"));
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = m_undoStack->createRedoAction(this, QStringLiteral("Wieder&holen"));
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    ui->editMenu->insertActions(ui->editMenu->actions().value(0), { m_undoAction, m_redoAction });
    // The stack announces every new step, undo and redo by its position. Anything but a slider's
    // own change ends the slider's run: its next change is a step of its own.
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] {
        if (!m_pushingSliderChange)
            endSliderRun();
        showUndoState();
    });
    showUndoState();
}

void MainWindow::showUndoState()
{
    m_undoAction->setStatusTip(m_undoStack->canUndo()
                                   ? QStringLiteral("Rückgängig: ") + m_undoStack->undoText()
                                   : QStringLiteral("Nichts rückgängig zu machen"));
    m_redoAction->setStatusTip(m_undoStack->canRedo()
                                   ? QStringLiteral("Wiederholen: ") + m_undoStack->redoText()
                                   : QStringLiteral("Nichts zu wiederholen"));
}

void MainWindow::endSliderRun()
{
    ++m_sliderRun;
}

void MainWindow::showHint()
{
    m_hintPanel->setText(m_hintLine->hint());
}
