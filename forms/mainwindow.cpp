#include "forms/mainwindow.h"
#include "ui_mainwindow.h"

#include "colour/colourvisionsimulation.h"
#include "colour/schemecss.h"
#include "colour/schemecssreader.h"
#include "colour/schemehistory.h"
#include "colour/systemcolours.h"
#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/appmessagebox.h"
#include "platform/guarded.h"
#include "platform/hintline.h"
#include "platform/radiobuttoncycle.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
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

QColor toQColor(ColourValue colour)
{
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

// The names of the undo steps, as the hints of undo and redo show them.
const QString sliderStepTexts[3]
    = { QStringLiteral("Schieberegler Rot"), QStringLiteral("Schieberegler Grün"),
        QStringLiteral("Schieberegler Blau") };
const QString selectStepText = QStringLiteral("Auswahl");
const QString colourDialogStepText = QStringLiteral("Farbauswahldialog");
const QString webSafeStepText = QStringLiteral("Umwandeln in Webfarbe");
const QString loadStepText = QStringLiteral("Schema laden");
const QString pasteStepText = QStringLiteral("Schema aus CSS einfügen");
} // namespace

MainWindow::MainWindow(ColourScheme *scheme, ColourVisionSimulation *simulation, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , m_scheme(scheme)
    , m_simulation(simulation)
    , m_history(new SchemeHistory(scheme, this))
{
    // The form's look first: the controls then inherit its font and colours as they are made,
    // instead of each taking them again afterwards.
    ApplicationSetup::applyFormLook(this);
    ui->setupUi(this);
    const QString backgroundPrefix = QStringLiteral("Hintergrund: ");
    const QString textPrefix = QStringLiteral("Schrift: ");
    m_partViews = { {
        { ui->topBackgroundRadio, ui->topBackgroundCaption, backgroundPrefix },
        { ui->topTextRadio, ui->topTextCaption, textPrefix },
        { ui->middleBackgroundRadio, ui->middleBackgroundCaption, backgroundPrefix },
        { ui->middleTextRadio, ui->middleTextCaption, textPrefix },
        { ui->bottomBackgroundRadio, ui->bottomBackgroundCaption, backgroundPrefix },
        { ui->bottomTextRadio, ui->bottomTextCaption, textPrefix },
    } };
    m_areas = { ui->topArea, ui->middleArea, ui->bottomArea };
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
    ui->redStrip->setChannel(GradientStrip::Channel::Red);
    ui->greenStrip->setChannel(GradientStrip::Channel::Green);
    ui->blueStrip->setChannel(GradientStrip::Channel::Blue);

    setUpWindow();
    setUpStatusBar();
    setUpAccessibility();
    connectControls();

    // The page shows the scheme as it is now, and the sliders stand at the selected part's colour.
    for (int i = 0; i < ColourScheme::partCount; ++i)
        showPart(Part(i));
    showSelectedCode();
    followSelectedPart();
    showSliderColour();
    onSimulationChanged();
}

// The history goes while the window is whole: its stack announces that it empties, and the undo
// and redo actions follow.
MainWindow::~MainWindow()
{
    delete m_history;
}

void MainWindow::setUpWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    const QFont previewFont = ApplicationSetup::formFont(13);
    for (const PartView &view : m_partViews) {
        view.caption->setFont(previewFont);
        view.caption->adjustSize();
    }
    for (QLabel *label : { ui->redLetter, ui->greenLetter, ui->blueLetter, ui->selectionLabel })
        label->adjustSize();
    // The number labels are as wide as their widest number and fill their own background, so a
    // new number neither overlaps the next channel's letter nor repaints the panel behind it. A
    // fixed size also keeps setText() from asking for a new layout.
    const int numberWidth
        = ui->redValueLabel->fontMetrics().horizontalAdvance(QStringLiteral("255"));
    for (QLabel *label : { ui->redValueLabel, ui->greenValueLabel, ui->blueValueLabel }) {
        const QMargins margins = label->contentsMargins();
        label->setFixedSize(numberWidth + margins.left() + margins.right(), label->height());
        label->setAutoFillBackground(true);
    }

    ui->codeField->setFont(previewFont);
    // The field fills its own background, so a new code does not repaint the group box behind it.
    QPalette editColours = ui->codeField->palette();
    editColours.setColor(QPalette::Base, SystemColours::toQColor(clBtnFace));
    editColours.setColor(QPalette::Window, SystemColours::toQColor(clBtnFace));
    ui->codeField->setPalette(editColours);
    ui->codeField->setAutoFillBackground(true);
    // The group's mnemonic (Alt+H) goes to the read-only code field, which Tab passes by.
    ui->codeGroup->installEventFilter(this);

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
    // Named in bold beside the page while a simulation is on, so no one takes the page for the
    // real colours.
    QFont simulationFont = ui->simulationLabel->font();
    simulationFont.setBold(true);
    ui->simulationLabel->setFont(simulationFont);
    ui->simulationLabel->hide();
    ui->undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ui->redoAction->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    ui->pasteCssAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    showUndoState();

    // The client area keeps its size; the menu bar comes on top of it.
    setFixedSize(clientWidth, clientHeight + ui->mainMenu->sizeHint().height());
    ApplicationSetup::centreOnScreen(this);

    // Only the checked radio button is reached by Tab; the arrow keys go through all six in
    // order.
    QList<QRadioButton *> radios;
    for (const PartView &view : m_partViews)
        radios.append(view.radio);
    new RadioButtonCycle(radios, this);

    ui->redSlider->setFocus();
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
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setUpStatusBar()
{
    QStatusBar *bar = ui->statusBar;
    bar->setFixedHeight(statusBarHeight);
    bar->setContentsMargins(0, 0, 0, 0);
    m_hintPanel = new QLabel(bar);
    m_hintPanel->setObjectName(QStringLiteral("hintPanel"));
    m_codePanel = new QLabel(bar);
    m_codePanel->setObjectName(QStringLiteral("codePanel"));
    for (QLabel *panel : { m_hintPanel, m_codePanel }) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
    }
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

// The window's accessible names. Labels whose text is their content (the slider values, the
// status panels, the captions) are named by that text; the radio buttons describe the colour of
// their part.
void MainWindow::setUpAccessibility()
{
    const QString labelHint = ui->topBackgroundCaption->statusTip();
    AccessibleNames::apply({
        { ui->sliderPanel, QStringLiteral("Farbanteile") },
        { ui->redSlider, QStringLiteral("Rot"), ui->redSlider->statusTip() },
        { ui->greenSlider, QStringLiteral("Grün"), ui->greenSlider->statusTip() },
        { ui->blueSlider, QStringLiteral("Blau"), ui->blueSlider->statusTip() },
        { ui->redStrip, QStringLiteral("Verlauf Rot") },
        { ui->greenStrip, QStringLiteral("Verlauf Grün") },
        { ui->blueStrip, QStringLiteral("Verlauf Blau") },
        { ui->colourDialogButton, {}, ui->colourDialogButton->statusTip() },
        { ui->webSafeButton, {}, ui->webSafeButton->statusTip() },
        { ui->codeGroup, QStringLiteral("HTML-Farbe") },
        { ui->codeField, QStringLiteral("HTML-Farbe") },
        { ui->copyButton, {}, ui->copyButton->statusTip() },
        { ui->selectionPanel, QStringLiteral("Farbauswahl"), ui->selectionPanel->statusTip() },
        { ui->topAreaFrame, QStringLiteral("Oben") },
        { ui->middleAreaFrame, QStringLiteral("Mitte") },
        { ui->bottomAreaFrame, QStringLiteral("Unten") },
        { ui->topBackgroundRadio, QStringLiteral("Oben: Hintergrund") },
        { ui->topTextRadio, QStringLiteral("Oben: Schrift") },
        { ui->middleBackgroundRadio, QStringLiteral("Mitte: Hintergrund") },
        { ui->middleTextRadio, QStringLiteral("Mitte: Schrift") },
        { ui->bottomBackgroundRadio, QStringLiteral("Unten: Hintergrund") },
        { ui->bottomTextRadio, QStringLiteral("Unten: Schrift") },
        { ui->previewPanel, QStringLiteral("Vorschau") },
        { ui->topArea, QStringLiteral("Oben") },
        { ui->middleArea, QStringLiteral("Mitte") },
        { ui->bottomArea, QStringLiteral("Unten") },
        { ui->topBackgroundCaption, {}, labelHint },
        { ui->topTextCaption, {}, labelHint },
        { ui->middleBackgroundCaption, {}, labelHint },
        { ui->middleTextCaption, {}, labelHint },
        { ui->bottomBackgroundCaption, {}, labelHint },
        { ui->bottomTextCaption, {}, labelHint },
        { m_hintPanel, {}, QStringLiteral("Hinweis") },
        { m_codePanel, {}, QStringLiteral("Farbwert") },
    });
}

void MainWindow::connectControls()
{
    connect(m_scheme, &ColourScheme::coloursChanged, this, &MainWindow::onSchemeChanged);
    connect(m_hintLine, &HintLine::hintChanged, this, guardedSlot(this, &MainWindow::showHint));

    // Anything the user does ends a run of one slider's changes; what changes the scheme opens a
    // step of its own as well.
    for (QAction *action : findChildren<QAction *>())
        connect(action, &QAction::triggered, m_history, &SchemeHistory::endSliderRun);
    for (QPushButton *button : findChildren<QPushButton *>())
        connect(button, &QPushButton::clicked, m_history, &SchemeHistory::endSliderRun);

    // The stack announces every new step, undo and redo by its position (it emits the other
    // signals right after that one, so listening to them too would only repeat the work).
    QUndoStack *stack = m_history->stack();
    connect(stack, &QUndoStack::indexChanged, this, &MainWindow::showUndoState);
    connect(ui->undoAction, &QAction::triggered, this,
            [stack] { guarded([stack] { stack->undo(); }); });
    connect(ui->redoAction, &QAction::triggered, this,
            [stack] { guarded([stack] { stack->redo(); }); });
    connect(ui->pasteCssAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::pasteSchemeFromCss));

    connect(ui->colourDialogAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::chooseColourInDialog));
    // A scheme loaded while the dialog is open is one step.
    connect(ui->schemeDialogAction, &QAction::triggered, this, [this] {
        const SchemeHistory::OpenStep step = m_history->step(loadStepText);
        emit schemeDialogRequested();
    });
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
    connect(m_simulation, &ColourVisionSimulation::changed, this,
            guardedSlot(this, &MainWindow::onSimulationChanged));

    connect(ui->colourDialogButton, &QPushButton::clicked, this,
            guardedSlot(this, &MainWindow::chooseColourInDialog));
    connect(ui->webSafeButton, &QPushButton::clicked, this,
            guardedSlot(this, &MainWindow::snapToWebSafeColour));
    connect(ui->copyButton, &QPushButton::clicked, this,
            guardedSlot(this, &MainWindow::copyCodeToClipboard));

    connect(ui->redSlider, &QSlider::valueChanged, this,
            guardedSlot(this, &MainWindow::onRedSliderChanged));
    connect(ui->greenSlider, &QSlider::valueChanged, this,
            guardedSlot(this, &MainWindow::onGreenSliderChanged));
    connect(ui->blueSlider, &QSlider::valueChanged, this,
            guardedSlot(this, &MainWindow::onBlueSliderChanged));

    for (int i = 0; i < ColourScheme::partCount; ++i) {
        const Part part = Part(i);
        const PartView &view = viewOf(part);
        // A radio button toggles when it becomes checked, by the user or by the program.
        connect(view.radio, &QRadioButton::toggled, this, [this, part](bool checked) {
            guarded([this, part, checked] { onRadioToggled(part, checked); });
        });
        ColourLabel *caption = view.caption;
        connect(caption, &ColourLabel::clicked, m_history, &SchemeHistory::endSliderRun);
        connect(caption, &ColourLabel::clicked, this,
                [this, caption] { guarded([this, caption] { toggleBold(caption); }); });
    }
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

// Shows one part's colour on the page: the caption's code, and the colour of the area or of the
// area's two captions.
void MainWindow::showPart(Part part)
{
    const PartView &view = viewOf(part);
    const QString code = m_scheme->code(part);
    view.caption->setCaption(view.captionPrefix + code);
    view.radio->setAccessibleDescription(code);
    paintPart(part);
    describeArea(ColourScheme::areaOf(part));
}

// The colour of the area or of the area's two captions, as the simulation shows it; the captions
// keep the real codes.
void MainWindow::paintPart(Part part)
{
    const int area = ColourScheme::areaOf(part);
    const ColourValue colour = m_simulation->vision().simulate(m_scheme->colour(part));
    if (ColourScheme::isText(part)) {
        const QColor textColour = toQColor(colour);
        viewOf(ColourScheme::backgroundOf(area)).caption->setTextColour(textColour);
        viewOf(part).caption->setTextColour(textColour);
    } else {
        m_areas[size_t(area)]->setColour(toQColor(colour));
    }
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
        paintPart(Part(i));
    if (vision.isNormal()) {
        ui->simulationLabel->hide();
    } else {
        ui->simulationLabel->setText(QStringLiteral("Simulation: ") + vision.description());
        ui->simulationLabel->show();
    }
}

// What a screen reader says for a preview area: its background and text captions.
void MainWindow::describeArea(int area)
{
    const ColourLabel *background = viewOf(ColourScheme::backgroundOf(area)).caption;
    const ColourLabel *text = viewOf(ColourScheme::textOf(area)).caption;
    m_areas[size_t(area)]->setAccessibleDescription(background->caption() + QLatin1String(", ")
                                                    + text->caption());
}

void MainWindow::showSelectedCode()
{
    const QString code = m_scheme->code(m_selectedPart);
    ui->codeField->setText(code);
    m_codePanel->setText(code);
}

// When the selected part got a colour the sliders do not show (a loaded scheme, a colour set by
// another window), the sliders move to it without writing it back.
void MainWindow::followSelectedPart()
{
    const ColourValue colour = m_scheme->colour(m_selectedPart);
    if (colour == sliderColour())
        return;
    const QScopedValueRollback<bool> following(m_followingScheme, true);
    moveSlidersTo(colour);
}

void MainWindow::selectPart(Part part)
{
    viewOf(part).radio->setChecked(true);
}

void MainWindow::moveSlidersTo(ColourValue colour)
{
    const ColourValue resolved = SystemColours::resolve(colour);
    // Each slider that moves runs its change before the next one is set.
    ui->redSlider->setValue(redOf(resolved));
    ui->greenSlider->setValue(greenOf(resolved));
    ui->blueSlider->setValue(blueOf(resolved));
    showSliderColour();
}

ColourValue MainWindow::sliderColour() const
{
    return RGB(ui->redSlider->value(), ui->greenSlider->value(), ui->blueSlider->value());
}

void MainWindow::showLoadedScheme()
{
    const SchemeHistory::OpenStep step = m_history->step(loadStepText);
    // Checking the button selects its part only when it was not checked yet.
    selectPart(Part::TopBackground);
    moveSlidersTo(m_scheme->colour(Part::TopBackground));
}

QString MainWindow::hintText() const
{
    return m_hintPanel->text();
}

QString MainWindow::codeText() const
{
    return m_codePanel->text();
}

// A slider moved or was let go: its number, the strips, and the selected part gets the slider
// colour.
// A change of the user's continues the slider's run of changes of the part; a slider moved by
// another action belongs to that action's step.
void MainWindow::onSliderChanged(int channel, QLabel *valueLabel, const TrackBar *slider)
{
    valueLabel->setText(QString::number(slider->value()));
    showSliderColour();
    if (m_followingScheme)
        return;
    const SchemeHistory::OpenStep step
        = m_history->sliderStep(m_selectedPart, channel, sliderStepTexts[channel]);
    m_scheme->setColour(m_selectedPart, sliderColour());
}

void MainWindow::onRedSliderChanged()
{
    onSliderChanged(0, ui->redValueLabel, ui->redSlider);
}

void MainWindow::onGreenSliderChanged()
{
    onSliderChanged(1, ui->greenValueLabel, ui->greenSlider);
}

void MainWindow::onBlueSliderChanged()
{
    onSliderChanged(2, ui->blueValueLabel, ui->blueSlider);
}

// Each strip shows the slider colour with its own channel running from 0 to 255; it repaints
// only when one of the other two channels changed.
void MainWindow::showSliderColour()
{
    const ColourValue colour = sliderColour();
    ui->redStrip->setColour(colour);
    ui->greenStrip->setColour(colour);
    ui->blueStrip->setColour(colour);
}

// The selected part changes: the sliders move to its colour, each slider that moves giving the
// part the colour of that moment, so it ends at its own colour.
void MainWindow::onRadioToggled(Part part, bool checked)
{
    if (!checked)
        return;
    // The part's colour passes through the sliders and back: no step, but a slider run ends.
    const SchemeHistory::OpenStep step = m_history->step(selectStepText);
    m_selectedPart = part;
    moveSlidersTo(m_scheme->colour(part));
    // Also when no slider moved, or the last move left the part's colour as it was.
    showSelectedCode();
}

void MainWindow::chooseColourInDialog()
{
    if (!m_colourDialog.exec(this))
        return;
    const SchemeHistory::OpenStep step = m_history->step(colourDialogStepText);
    const ColourValue colour = SystemColours::fromQColor(m_colourDialog.colour());
    moveSlidersTo(colour);
    m_scheme->setColour(m_selectedPart, colour);
}

// Snaps the slider colour (not the part's stored one) to the nearest web-safe colour.
void MainWindow::snapToWebSafeColour()
{
    const SchemeHistory::OpenStep step = m_history->step(webSafeStepText);
    const ColourValue colour
        = RGB(webSafe(ui->redSlider->value()), webSafe(ui->greenSlider->value()),
              webSafe(ui->blueSlider->value()));
    moveSlidersTo(colour);
    m_scheme->setColour(m_selectedPart, colour);
}

void MainWindow::copyCodeToClipboard()
{
    ui->codeField->selectAll();
    ui->codeField->copy();
}

// The clipboard (not the X selection) gets the text; Qt hands it over to a clipboard manager when
// the program ends.
void MainWindow::copySchemeAsCss()
{
    QGuiApplication::clipboard()->setText(SchemeCss::fromCodes(m_scheme->codes()));
}

// Takes the parts that the clipboard's CSS sets, as one step; text without a scheme, or with a
// value that is no colour, changes nothing and says so.
void MainWindow::pasteSchemeFromCss()
{
    const SchemeCssReader::Result pasted
        = SchemeCssReader::parse(QGuiApplication::clipboard()->text());
    if (!pasted.isValid()) {
        AppMessageBox::show(pasted.error, QStringLiteral("Fehler"), AppMessageBox::Icon::Error,
                            AppMessageBox::Buttons::Ok);
        return;
    }
    const SchemeHistory::OpenStep step = m_history->step(pasteStepText);
    m_scheme->setColours(pasted.appliedTo(m_scheme->colours()));
}

// Undo and redo are enabled when there is a step to take, and their hints name it.
void MainWindow::showUndoState()
{
    const QUndoStack *stack = m_history->stack();
    ui->undoAction->setEnabled(stack->canUndo());
    ui->undoAction->setStatusTip(stack->canUndo()
                                     ? QStringLiteral("Rückgängig: ") + stack->undoText()
                                     : QStringLiteral("Nichts rückgängig zu machen"));
    ui->redoAction->setEnabled(stack->canRedo());
    ui->redoAction->setStatusTip(stack->canRedo()
                                     ? QStringLiteral("Wiederholen: ") + stack->redoText()
                                     : QStringLiteral("Nichts zu wiederholen"));
}

// A click on a caption toggles it between normal and bold.
void MainWindow::toggleBold(ColourLabel *caption)
{
    QFont font = caption->font();
    font.setBold(!font.bold());
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    caption->setFont(font);
}

void MainWindow::showHint()
{
    m_hintPanel->setText(m_hintLine->hint());
}
