#include "forms/mainwindow.h"
#include "ui_mainwindow.h"

#include "colour/htmlcolour.h"
#include "formats/csscolour.h"
#include "formats/schemecss.h"
#include "formats/schemecssreader.h"
#include "model/colourvisionsimulation.h"
#include "model/schemechangecommand.h"
#include "model/sliderchangecommand.h"
#include "platform/accessiblenames.h"
#include "platform/announcer.h"
#include "platform/applicationsetup.h"
#include "platform/appmessagebox.h"
#include "platform/errordisplay.h"
#include "platform/gradientstrip.h"
#include "platform/guarded.h"
#include "platform/hintline.h"
#include "platform/radiobuttoncycle.h"
#include "platform/statuspanel.h"
#include "platform/trackbar.h"
#include "scheme/schemeerror.h"
#include "scheme/schemeresult.h"
#include "scheme/textfile.h"

#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QUndoStack>

#include <algorithm>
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

// The names of the undo steps, as the hints of undo and redo show them.
const QString sliderStepTexts[6]
    = { QStringLiteral("Schieberegler Rot"),      QStringLiteral("Schieberegler Grün"),
        QStringLiteral("Schieberegler Blau"),     QStringLiteral("Schieberegler Helligkeit"),
        QStringLiteral("Schieberegler Buntheit"), QStringLiteral("Schieberegler Farbton") };

// What each slider is in either mixing: the letter above it, its accessible name, its hint and
// its strip's channel and accessible name.
struct SliderMeaning
{
    QString letter;
    QString name;
    QString hint;
    GradientStrip::Channel channel;
};

const SliderMeaning okLchMeanings[3] = {
    { QStringLiteral("L"), QStringLiteral("Helligkeit"),
      QStringLiteral("Einstellen der Helligkeit (OKLCH L, 0 bis 100 %) für die ausgewählte "
                     "Komponente"),
      GradientStrip::Channel::Lightness },
    { QStringLiteral("C"), QStringLiteral("Buntheit"),
      QStringLiteral("Einstellen der Buntheit (OKLCH C, 0 bis 0,370) für die ausgewählte "
                     "Komponente"),
      GradientStrip::Channel::Chroma },
    { QStringLiteral("H"), QStringLiteral("Farbton"),
      QStringLiteral("Einstellen des Farbtones (OKLCH H, 0 bis 359°) für die ausgewählte "
                     "Komponente"),
      GradientStrip::Channel::Hue },
};

// The number above an OKLCH slider: lightness in percent, chroma with three decimals, hue in
// degrees.
QString okLchNumber(int channel, int position)
{
    if (channel != 1)
        return QString::number(position);
    return QString::number(position * GradientStrip::stepSize(GradientStrip::Channel::Chroma), 'f',
                           3)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}
const QString colourDialogStepText = QStringLiteral("Farbdialog");
const QString webSafeStepText = QStringLiteral("Webfarbe");
const QString pasteStepText = QStringLiteral("Schema aus CSS einfügen");
const QString pasteColourStepText = QStringLiteral("Farbe einfügen");
const QString enterColourStepText = QStringLiteral("Farbwert eingeben");
const QString importStepText = QStringLiteral("Schema importieren");

void showInputError(const QString &text)
{
    AppMessageBox::show(text, QStringLiteral("Fehler"), AppMessageBox::Icon::Error,
                        AppMessageBox::Buttons::Ok);
}

// A failure of an exchanged file, through the general error display: what failed with the
// file's name, and why on a second line.
void showFileFailure(const SchemeError &error)
{
    ErrorDisplay::show(error.text());
}

// "„/home/anna/farben.css“", as the system writes the path.
QString quotedPath(const QString &path)
{
    return QStringLiteral("\u201E") + QDir::toNativeSeparators(path) + QStringLiteral("\u201C");
}

// The path with the format's suffix when its name has none.
QString withSuffix(const QString &path, SchemeFormat::Format format)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + SchemeFormat::suffix(format);
}
} // namespace

MainWindow::MainWindow(ColourScheme *scheme, ColourVisionSimulation *simulation,
                       QUndoStack *undoStack, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , m_scheme(scheme)
    , m_simulation(simulation)
    , m_undoStack(undoStack)
    , m_exchangeDirectory(QDir::homePath())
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

MainWindow::~MainWindow() = default;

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
    const QMargins numberMargins = ui->redValueLabel->contentsMargins();
    const QFontMetrics numberMetrics = ui->redValueLabel->fontMetrics();
    m_rgbNumberWidth = numberMetrics.horizontalAdvance(QStringLiteral("255")) + numberMargins.left()
        + numberMargins.right();
    m_okLchNumberWidth = numberMetrics.horizontalAdvance(QStringLiteral("0,150"))
        + numberMargins.left() + numberMargins.right();
    for (QLabel *label : { ui->redValueLabel, ui->greenValueLabel, ui->blueValueLabel }) {
        label->setFixedSize(m_rgbNumberWidth, label->height());
        label->setAutoFillBackground(true);
    }

    ui->codeField->setFont(previewFont);
    // The field fills its own background, so a new code does not repaint the group box behind it.
    QPalette editColours = ui->codeField->palette();
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    editColours.setColor(QPalette::Base, buttonFace);
    editColours.setColor(QPalette::Window, buttonFace);
    ui->codeField->setPalette(editColours);
    ui->codeField->setAutoFillBackground(true);
    // The group's mnemonic (Alt+H) goes to the read-only code field, which Tab passes by.
    ui->codeGroup->installEventFilter(this);
    ui->codeField->installEventFilter(this);
    // A slider that loses the focus (to another control, a menu or another window) ends its run
    // of changes: its next change is a step of its own.
    for (QWidget *slider : { ui->redSlider, ui->greenSlider, ui->blueSlider })
        slider->installEventFilter(this);
    m_rgbSliderHints
        = { ui->redSlider->statusTip(), ui->greenSlider->statusTip(), ui->blueSlider->statusTip() };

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
    // Named in bold beside the page while a simulation is on, so no one takes the page for the
    // real colours.
    QFont simulationFont = ui->simulationLabel->font();
    simulationFont.setBold(true);
    ui->simulationLabel->setFont(simulationFont);
    ui->simulationLabel->hide();
    setUpUndoActions();
    ui->pasteCssAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    ui->pasteColourAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    ui->enterColourAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ui->fileMenu->insertSeparator(ui->exportAction);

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
    // A line edit keeps Ctrl+E (to the end of the line) from the window's shortcuts, so the
    // read-only code field, where it moves nothing worth having, hands it to the colour entry.
    if (watched == ui->codeField && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->keyCombination()
            == ui->enterColourAction->shortcut()[0]) {
        ui->enterColourAction->trigger();
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched != ui->codeGroup)
        endSliderRun();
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

    connect(ui->pasteCssAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::pasteSchemeFromCss));
    connect(ui->pasteColourAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::pasteColour));
    connect(ui->enterColourAction, &QAction::triggered, this, &MainWindow::colourEntryRequested);
    connect(ui->exportAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::exportScheme));
    connect(ui->importAction, &QAction::triggered, this,
            guardedSlot(this, &MainWindow::importScheme));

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
            [this] { guarded([this] { setMixing(Mixing::Rgb); }); });
    connect(ui->oklchMixingAction, &QAction::triggered, this,
            [this] { guarded([this] { setMixing(Mixing::OkLch); }); });
    connect(m_simulation, &ColourVisionSimulation::visionChanged, this,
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
        connect(caption, &ColourLabel::clicked, this, &MainWindow::endSliderRun);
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
    const QColor colour = m_simulation->vision().simulate(m_scheme->colour(part));
    if (ColourScheme::isText(part)) {
        viewOf(ColourScheme::backgroundOf(area)).caption->setTextColour(colour);
        viewOf(part).caption->setTextColour(colour);
    } else {
        m_areas[size_t(area)]->setColour(colour);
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
    const QColor &colour = m_scheme->colour(m_selectedPart);
    if (colour == sliderColour())
        return;
    const QScopedValueRollback<bool> following(m_followingScheme, true);
    moveSlidersTo(colour);
}

void MainWindow::selectPart(Part part)
{
    viewOf(part).radio->setChecked(true);
}

void MainWindow::moveSlidersTo(const QColor &colour)
{
    if (m_mixing == Mixing::OkLch) {
        moveOkLchSlidersTo(colour);
        return;
    }
    // Read first: the colour may be the scheme's own, which each slider that moves changes.
    const QRgb rgb = colour.rgb();
    // Each slider that moves runs its change before the next one is set.
    ui->redSlider->setValue(qRed(rgb));
    ui->greenSlider->setValue(qGreen(rgb));
    ui->blueSlider->setValue(qBlue(rgb));
    showSliderColour();
}

QColor MainWindow::sliderColour() const
{
    if (m_mixing == Mixing::OkLch) {
        if (sliderPositions() == m_heldPositions)
            return m_heldColour;
        return sliderCoordinates().toColour();
    }
    return QColor::fromRgb(ui->redSlider->value(), ui->greenSlider->value(),
                           ui->blueSlider->value());
}

std::array<int, 3> MainWindow::sliderPositions() const
{
    return { ui->redSlider->value(), ui->greenSlider->value(), ui->blueSlider->value() };
}

OkLch MainWindow::sliderCoordinates() const
{
    return { ui->redSlider->value() * GradientStrip::stepSize(GradientStrip::Channel::Lightness),
             ui->greenSlider->value() * GradientStrip::stepSize(GradientStrip::Channel::Chroma),
             ui->blueSlider->value() * GradientStrip::stepSize(GradientStrip::Channel::Hue) };
}

// The colour's coordinates, rounded to the sliders' steps; a grey keeps the hue the slider has.
// The sliders stand for the colour itself at these positions.
void MainWindow::moveOkLchSlidersTo(const QColor &colour)
{
    const QColor target = colour;
    const OkLch coordinates = OkLch::fromColour(target);
    const int lightness = int(std::lround(coordinates.lightness * 100.0));
    const int chroma
        = std::min(int(std::lround(coordinates.chroma
                                   / GradientStrip::stepSize(GradientStrip::Channel::Chroma))),
                   GradientStrip::stepCount(GradientStrip::Channel::Chroma));
    const int hue = chroma == 0 ? ui->blueSlider->value() : int(std::lround(coordinates.hue)) % 360;
    m_heldPositions = { lightness, chroma, hue };
    m_heldColour = target;
    ui->redSlider->setValue(lightness);
    ui->greenSlider->setValue(chroma);
    ui->blueSlider->setValue(hue);
    showSliderColour();
}

// The sliders' ranges, names, hints, numbers and strips follow the mixing; then they move to the
// selected part's colour without writing it back.
void MainWindow::setMixing(Mixing mixing)
{
    ui->rgbMixingAction->setChecked(mixing == Mixing::Rgb);
    ui->oklchMixingAction->setChecked(mixing == Mixing::OkLch);
    if (mixing == m_mixing)
        return;
    endSliderRun();
    m_mixing = mixing;
    const bool okLch = mixing == Mixing::OkLch;
    const SliderMeaning rgbMeanings[3] = {
        { QStringLiteral("R"), QStringLiteral("Rot"), m_rgbSliderHints[0],
          GradientStrip::Channel::Red },
        { QStringLiteral("G"), QStringLiteral("Grün"), m_rgbSliderHints[1],
          GradientStrip::Channel::Green },
        { QStringLiteral("B"), QStringLiteral("Blau"), m_rgbSliderHints[2],
          GradientStrip::Channel::Blue },
    };
    const QScopedValueRollback<bool> following(m_followingScheme, true);
    const std::array<TrackBar *, 3> sliders { ui->redSlider, ui->greenSlider, ui->blueSlider };
    const std::array<QLabel *, 3> letters { ui->redLetter, ui->greenLetter, ui->blueLetter };
    const std::array<QLabel *, 3> numbers { ui->redValueLabel, ui->greenValueLabel,
                                            ui->blueValueLabel };
    const std::array<GradientStrip *, 3> strips { ui->redStrip, ui->greenStrip, ui->blueStrip };
    for (size_t i = 0; i < 3; ++i) {
        const SliderMeaning &meaning = okLch ? okLchMeanings[i] : rgbMeanings[i];
        sliders[i]->setRange(0, okLch ? GradientStrip::stepCount(meaning.channel) : 255);
        sliders[i]->setPageStep(okLch ? 10 : 1);
        sliders[i]->setValueScale(okLch && meaning.channel == GradientStrip::Channel::Chroma
                                      ? GradientStrip::stepSize(meaning.channel)
                                      : 1.0);
        sliders[i]->setAccessibleName(meaning.name);
        sliders[i]->setStatusTip(meaning.hint);
        sliders[i]->setAccessibleDescription(meaning.hint);
        letters[i]->setText(meaning.letter);
        letters[i]->adjustSize();
        numbers[i]->setFixedWidth(okLch ? m_okLchNumberWidth : m_rgbNumberWidth);
        strips[i]->setChannel(meaning.channel);
        strips[i]->setAccessibleName(QStringLiteral("Verlauf ") + meaning.name);
    }
    m_heldPositions = { -1, -1, -1 };
    // A grey keeps the hue the slider has, which starts at 0 rather than at a blue value.
    if (okLch)
        ui->blueSlider->setValue(0);
    moveSlidersTo(m_scheme->colour(m_selectedPart));
    showSliderNumbers();
    showSliderColour();
}

void MainWindow::showLoadedScheme()
{
    // Checking the button selects its part only when it was not checked yet; the sliders already
    // follow the loaded colours.
    selectPart(Part::TopBackground);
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
    const bool okLch = m_mixing == Mixing::OkLch;
    valueLabel->setText(okLch ? okLchNumber(channel, slider->value())
                              : QString::number(slider->value()));
    showSliderColour();
    if (m_followingScheme)
        return;
    const QColor colour = sliderColour();
    if (m_selecting) {
        m_scheme->setColour(m_selectedPart, colour);
        return;
    }
    // A notification that leaves the colour as it is (the end of a key movement) is no step.
    if (colour == m_scheme->colour(m_selectedPart))
        return;
    const QScopedValueRollback<bool> pushing(m_pushingSliderChange, true);
    const int command = okLch ? channel + 3 : channel;
    m_undoStack->push(new SliderChangeCommand(m_scheme, m_selectedPart, colour, command,
                                              m_sliderRun, sliderStepTexts[command]));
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
    if (m_mixing == Mixing::OkLch) {
        const OkLch coordinates = sliderCoordinates();
        ui->redStrip->setCoordinates(coordinates);
        ui->greenStrip->setCoordinates(coordinates);
        ui->blueStrip->setCoordinates(coordinates);
        return;
    }
    const QColor colour = sliderColour();
    ui->redStrip->setColour(colour);
    ui->greenStrip->setColour(colour);
    ui->blueStrip->setColour(colour);
}

void MainWindow::showSliderNumbers()
{
    const bool okLch = m_mixing == Mixing::OkLch;
    const std::array<QLabel *, 3> numbers { ui->redValueLabel, ui->greenValueLabel,
                                            ui->blueValueLabel };
    const std::array<int, 3> positions = sliderPositions();
    for (size_t i = 0; i < 3; ++i) {
        numbers[i]->setText(okLch ? okLchNumber(int(i), positions[i])
                                  : QString::number(positions[i]));
    }
}

// The selected part changes: the sliders move to its colour, each slider that moves giving the
// part the colour of that moment, so it ends at its own colour. In OKLCH mixing the sliders move
// to its coordinates without writing back, as those need not map back to the colour.
void MainWindow::onRadioToggled(Part part, bool checked)
{
    if (!checked)
        return;
    endSliderRun();
    m_selectedPart = part;
    if (m_mixing == Mixing::OkLch) {
        const QScopedValueRollback<bool> following(m_followingScheme, true);
        moveSlidersTo(m_scheme->colour(part));
    } else {
        const QScopedValueRollback<bool> selecting(m_selecting, true);
        moveSlidersTo(m_scheme->colour(part));
    }
    // Also when no slider moved, or the last move left the part's colour as it was.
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
    ColourScheme::Colours colours = m_scheme->colours();
    colours[size_t(m_selectedPart)] = colour;
    SchemeChangeCommand::push(m_undoStack, m_scheme, colours, text);
}

// Snaps the slider colour (not the part's stored one) to the nearest web-safe colour.
void MainWindow::snapToWebSafeColour()
{
    if (m_mixing == Mixing::OkLch) {
        const QColor mixed = sliderColour();
        changeSelectedPart(
            QColor::fromRgb(webSafe(mixed.red()), webSafe(mixed.green()), webSafe(mixed.blue())),
            webSafeStepText);
        return;
    }
    const QColor colour
        = QColor::fromRgb(webSafe(ui->redSlider->value()), webSafe(ui->greenSlider->value()),
                          webSafe(ui->blueSlider->value()));
    changeSelectedPart(colour, webSafeStepText);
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
        showInputError(pasted.error);
        return;
    }
    SchemeChangeCommand::push(m_undoStack, m_scheme, pasted.appliedTo(m_scheme->colours()),
                              pasteStepText);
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

// The hint panel shows the notice until the next hint replaces it; a screen reader speaks it.
void MainWindow::showNotice(const QString &notice)
{
    m_hintPanel->setText(notice);
    Announcer::announce(this, notice);
}

// Asks for a file and a format (by the file type chosen) and writes the scheme there.
void MainWindow::exportScheme()
{
    QStringList filters;
    for (SchemeFormat::Format format : SchemeFormat::formats)
        filters.append(SchemeFormat::fileFilter(format));
    QFileDialog dialog(this, QStringLiteral("Schema exportieren"), m_exchangeDirectory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    m_exchangeDirectory = QFileInfo(chosen).absolutePath();
    const SchemeFormat::Format format = SchemeFormat::formats[size_t(
        std::max(0, int(filters.indexOf(dialog.selectedNameFilter()))))];
    // The dialog asked before replacing the file it was given, but not one with the suffix added.
    const QString path = withSuffix(chosen, format);
    if (path != chosen && QFileInfo::exists(path)
        && AppMessageBox::show(QStringLiteral("%1 ist bereits vorhanden.\nSoll die Datei ersetzt "
                                              "werden?")
                                   .arg(quotedPath(path)),
                               QStringLiteral("Schema exportieren"), AppMessageBox::Icon::Question,
                               AppMessageBox::Buttons::YesNo)
            != AppMessageBox::Result::Yes) {
        return;
    }
    exportTo(path, format);
}

bool MainWindow::exportTo(const QString &path, SchemeFormat::Format format)
{
    if (const SchemeError error
        = TextFile::write(path, SchemeFormat::write(format, m_scheme->colours()))) {
        showFileFailure(
            error.withMessage(QStringLiteral("Das Schema kann nicht nach %1 exportiert werden")
                                  .arg(quotedPath(path))));
        return false;
    }
    return true;
}

// Asks for a file and takes the scheme it holds.
void MainWindow::importScheme()
{
    // First the files of every format together: the format is recognised by the text.
    QStringList patterns;
    QStringList filters;
    for (SchemeFormat::Format format : SchemeFormat::formats) {
        const QString pattern = QStringLiteral("*.") + SchemeFormat::suffix(format);
        if (!patterns.contains(pattern))
            patterns.append(pattern);
        filters.append(SchemeFormat::fileFilter(format));
    }
    filters.prepend(QStringLiteral("Alle Schemaformate (%1)").arg(patterns.join(u' ')));
    filters.append(QStringLiteral("Alle Dateien (*)"));
    QFileDialog dialog(this, QStringLiteral("Schema importieren"), m_exchangeDirectory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    m_exchangeDirectory = QFileInfo(path).absolutePath();
    importFrom(path);
}

bool MainWindow::importFrom(const QString &path)
{
    const QString failure
        = QStringLiteral("Das Schema kann nicht aus %1 importiert werden").arg(quotedPath(path));
    const SchemeResult<QString> file = TextFile::read(path);
    if (!file.isValid()) {
        showFileFailure(file.error().withMessage(failure));
        return false;
    }
    const SchemeFormat::Result imported = SchemeFormat::read(file.value());
    if (!imported.isValid()) {
        showFileFailure(SchemeError(SchemeError::Kind::File, failure, imported.error));
        return false;
    }
    SchemeChangeCommand::push(m_undoStack, m_scheme, imported.appliedTo(m_scheme->colours()),
                              importStepText);
    if (imported.mapped) {
        showNotice(QStringLiteral("Farben aus %1 wurden in sRGB abgebildet")
                       .arg(quotedPath(QFileInfo(path).fileName())));
    }
    return true;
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
