/*
 * Lets the user mix the six colours of a three-area preview, a background and a text colour per
 * area, with red, green and blue sliders. A radio button sets CurrentComponent and moves the
 * sliders to that component's colour. A slider that moves goes through applySliderChange() to
 * ChangeMyColor(), which updates the preview, its caption, the code field, the status bar and
 * m_scheme. The captions double as storage, since schemeCodes() reads the codes back out of them.
 * Slider handlers write to whatever component CurrentComponent names, so it has to be set before
 * the sliders move.
 */
#include "forms/mainunit.h"
#include "ui_mainunit.h"

#include "colour/htmlcolour.h"
#include "colour/schemecss.h"
#include "colour/systemcolours.h"
#include "forms/aboutunit.h"
#include "forms/contrastwindow.h"
#include "forms/saveunit.h"
#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/guarded.h"
#include "platform/hintline.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QShowEvent>

#include <cmath>

TMainForm *MainForm = nullptr;
// Counts from 1, while ColourScheme::Part and LoadedScheme count from 0; both are addressed with
// the component minus 1.
int CurrentComponent = 1;
// Holds zeros until FormCreate() fills it with clBtnFace. Component n is stored at index n - 1.
std::array<ColourValue, 6> LoadedScheme = {};

namespace {
constexpr int clientWidth = 784;
constexpr int clientHeight = 531;
constexpr int statusBarHeight = 19;
// Of the 784 pixels of client width this leaves at most 114 for the second panel, which shows the
// colour code.
constexpr int hintPanelWidth = 670;

// Draws one gradient strip: row i in the colour rowColour(i), each row the box's full width.
template<typename RowColour> void drawStrip(PaintBox *box, RowColour rowColour)
{
    PaintBox::Drawing drawing(box);
    Canvas &canvas = drawing.canvas();
    const QRect client = box->clientRect();
    const int left = client.left();
    // One past the last pixel column. QRect::right() would give the last column itself, which is
    // one less.
    const int right = client.left() + client.width();
    // One row per channel value, so a full gradient needs 256 rows, with value 0 at the top and
    // 255 at the bottom.
    for (int i = 0; i <= 255; ++i) {
        canvas.setPenColor(rowColour(i));
        canvas.moveTo(left, client.top() + i);
        canvas.lineTo(right, client.top() + i);
    }
}

// The captions of the preview labels: a prefix, then the component's code.
const QString backgroundPrefix = QStringLiteral("Hintergrund: ");
const QString textPrefix = QStringLiteral("Schrift: ");

// The code a caption shows after its prefix.
QString codeOf(const ColourLabel *label, const QString &prefix)
{
    // Seven characters are "#" and six hex digits. "Hintergrund: " has 13 characters, so
    // "Hintergrund: #DDDDDD" gives mid(13, 7), which is "#DDDDDD". The prefix passed in must be
    // the one the caption was built with, or the cut lands in the wrong place.
    return label->caption().mid(prefix.size(), 7);
}

// What a screen reader says for a preview area: its background and text captions.
void describeArea(ColourPanel *area, const ColourLabel *background, const ColourLabel *text)
{
    area->setAccessibleDescription(background->caption() + QLatin1String(", ") + text->caption());
}

// Describes the area that holds a component (1-6) anew after one of its captions changed.
void describeAreaOf(Ui::TMainForm &ui, int component)
{
    // Two consecutive components share an area, so 3 and 4 both lead to Mitte. A number outside
    // 1-6 changes nothing.
    switch (component) {
    case 1:
    case 2:
        describeArea(ui.Oben, ui.LObenH, ui.LObenS);
        break;
    case 3:
    case 4:
        describeArea(ui.Mitte, ui.LMitteH, ui.LMitteS);
        break;
    case 5:
    case 6:
        describeArea(ui.Unten, ui.LUntenH, ui.LUntenS);
        break;
    default:
        break;
    }
}

// The window's accessible names. A slider's number label labels its slider. A label's accessible
// name replaces its text for a screen reader, so the status panels repeat their text in their
// descriptions.
void nameControls(Ui::TMainForm &ui, QLabel *const statusPanels[2])
{
    const QString chooseHint = ui.ChoosePanel->statusTip();
    const QString labelHint = ui.LObenH->statusTip();
    AccessibleNames::apply({
        { ui.TrackPanel, QStringLiteral("Farbanteile") },
        { ui.RedBar, QStringLiteral("Rot"), ui.RedBar->statusTip() },
        { ui.GreenBar, QStringLiteral("Grün"), ui.GreenBar->statusTip() },
        { ui.BlueBar, QStringLiteral("Blau"), ui.BlueBar->statusTip() },
        { ui.RedBox, QStringLiteral("Verlauf Rot") },
        { ui.GreenBox, QStringLiteral("Verlauf Grün") },
        { ui.BlueBox, QStringLiteral("Verlauf Blau") },
        { ui.DialogButton, {}, ui.DialogButton->statusTip() },
        { ui.WebButton, {}, ui.WebButton->statusTip() },
        { ui.GroupBox1, QStringLiteral("HTML-Farbe") },
        { ui.EditHex, QStringLiteral("HTML-Farbe") },
        { ui.CopyButton, {}, ui.CopyButton->statusTip() },
        { ui.ChoosePanel, QStringLiteral("Farbauswahl") },
        { ui.Bevel1, QStringLiteral("Oben") },
        { ui.Bevel2, QStringLiteral("Mitte") },
        { ui.Bevel3, QStringLiteral("Unten") },
        { ui.RObenH, QStringLiteral("Oben: Hintergrund"), chooseHint },
        { ui.RObenS, QStringLiteral("Oben: Schrift"), chooseHint },
        { ui.RMitteH, QStringLiteral("Mitte: Hintergrund"), chooseHint },
        { ui.RMitteS, QStringLiteral("Mitte: Schrift"), chooseHint },
        { ui.RUntenH, QStringLiteral("Unten: Hintergrund"), chooseHint },
        { ui.RUntenS, QStringLiteral("Unten: Schrift"), chooseHint },
        { ui.ShowPanel, QStringLiteral("Vorschau") },
        { ui.Oben, QStringLiteral("Oben") },
        { ui.Mitte, QStringLiteral("Mitte") },
        { ui.Unten, QStringLiteral("Unten") },
        { ui.LObenH, {}, labelHint },
        { ui.LObenS, {}, labelHint },
        { ui.LMitteH, {}, labelHint },
        { ui.LMitteS, {}, labelHint },
        { ui.LUntenH, {}, labelHint },
        { ui.LUntenS, {}, labelHint },
        { statusPanels[0], QStringLiteral("Hinweis"), statusPanels[0]->text() },
        { statusPanels[1], QStringLiteral("Farbwert"), statusPanels[1]->text() },
    });
    ui.RedLabel->setBuddy(ui.RedBar);
    ui.GreenLabel->setBuddy(ui.GreenBar);
    ui.BlueLabel->setBuddy(ui.BlueBar);
    // One component of each area is enough, because describeAreaOf() reads both captions of the
    // area: 1 stands for Oben, 3 for Mitte, 5 for Unten.
    for (int component : { 1, 3, 5 })
        describeAreaOf(ui, component);
}

// The nearest web-safe channel value: one of 0, 51, 102, 153, 204, 255.
int webSafe(int position)
{
    // Dividing by 51.0 keeps the fraction for the rounding; an integer division would always round
    // down. 127 / 51.0 is about 2.49 and gives 102, while 128 / 51.0 is about 2.51 and gives 153.
    return int(std::lround(position / 51.0)) * 51;
}
} // namespace

// The order matters: setUpStatusBar() freezes panel sizes that depend on the window size fixed in
// setUpWindow(), and nameControls() reads the panels that setUpStatusBar() creates. The handlers
// are connected last, so none of them runs before FormCreate() has set the shared state.
TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TMainForm>())
{
    ui->setupUi(this);
    setUpWindow();
    setUpStatusBar();
    nameControls(*ui, m_statusPanels);
    FormCreate();
    connectHandlers();
}

// Defined here and not in the header, because the unique_ptr needs the complete Ui::TMainForm to
// delete it and the header only forward-declares that type.
TMainForm::~TMainForm() = default;

void TMainForm::setUpWindow()
{
    // With CustomizeWindowHint the window gets just the title bar parts listed here. There is no
    // maximise button among them, which fits the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    ApplicationSetup::applyFormLook(this);

    const QFont previewFont = ApplicationSetup::formFont(13);
    for (ColourLabel *label :
         { ui->LObenH, ui->LObenS, ui->LMitteH, ui->LMitteS, ui->LUntenH, ui->LUntenS }) {
        // The font comes first, as adjustSize() measures the caption in the font the label has at
        // that moment.
        label->setFont(previewFont);
        label->adjustSize();
    }
    for (QLabel *label : { ui->Label1, ui->Label2, ui->Label3, ui->Label4 })
        label->adjustSize();
    // The number labels are as wide as their widest number and fill their own background, so a
    // new number neither overlaps the next channel's letter nor repaints the panel behind it. A
    // fixed size also keeps setText() from asking for a new layout.
    const int numberWidth = ui->RedLabel->fontMetrics().horizontalAdvance(QStringLiteral("255"));
    for (QLabel *label : { ui->RedLabel, ui->GreenLabel, ui->BlueLabel }) {
        const QMargins margins = label->contentsMargins();
        // The margins are added because the fixed size covers the whole label, not only its text.
        // The height stays as the form laid it out.
        label->setFixedSize(numberWidth + margins.left() + margins.right(), label->height());
        label->setAutoFillBackground(true);
    }

    ui->EditHex->setFont(previewFont);
    // The field fills its own background, so a new code does not repaint the group box behind it.
    QPalette editColours = ui->EditHex->palette();
    // Base and Window get the same colour, so the field's inside and the background it fills for
    // itself do not differ.
    editColours.setColor(QPalette::Base, SystemColours::toQColor(clBtnFace));
    editColours.setColor(QPalette::Window, SystemColours::toQColor(clBtnFace));
    ui->EditHex->setPalette(editColours);
    ui->EditHex->setAutoFillBackground(true);

    QAction *separator = ui->Datei1->insertSeparator(ui->Beenden1);
    separator->setObjectName(QStringLiteral("N1"));
    ui->Bearbeiten1->insertSeparator(ui->SchemaalsCSSkopieren1)
        ->setObjectName(QStringLiteral("N2"));

    // The client area keeps its size; the menu bar comes on top of it.
    setFixedSize(clientWidth, clientHeight + ui->MainMenu1->sizeHint().height());
    // A first placement, made before the window's frame is known; showEvent() repeats it once.
    ApplicationSetup::centreOnScreen(this);

    ui->RedBar->setFocus();
    updateTabStops();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once the frame is known (after the first show) the placement is corrected for it.
    if (!m_centred && !event->spontaneous()) {
        // Set at the first show that the program causes, so hiding and showing the window later
        // leaves it where the user moved it. Spontaneous events come from the window system, for
        // example on restoring a minimised window, and are passed over.
        m_centred = true;
        ApplicationSetup::centreOnScreen(this);
    }
}

void TMainForm::setUpStatusBar()
{
    QStatusBar *bar = ui->StatusBar1;
    bar->setFixedHeight(statusBarHeight);
    bar->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        // The bar is the parent and so owns the panels; m_statusPanels only points to them.
        m_statusPanels[i] = new QLabel(bar);
        m_statusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_statusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_statusPanels[i]->setContentsMargins(2, 0, 2, 0);
    }
    m_statusPanels[0]->setFixedWidth(hintPanelWidth);
    bar->addWidget(m_statusPanels[0]);
    // The stretch factor of 1 gives this panel the width left over by the fixed hint panel.
    bar->addWidget(m_statusPanels[1], 1);
    m_statusPanels[1]->setText(QStringLiteral("#DDDDDD"));

    // Once the bar has placed the panels, their sizes stay: a new text then repaints the inside of
    // its panel only, and asks neither the bar nor the window for a new layout.
    layout()->activate();
    // The window's layout has to run before the bar's: it sets the bar's width, which the bar's
    // layout then divides among the panels. Without both calls the loop below would freeze sizes
    // from before the layout.
    bar->layout()->activate();
    for (QLabel *panel : m_statusPanels) {
        panel->setFixedSize(panel->size());
        panel->setAutoFillBackground(true);
    }
}

void TMainForm::connectHandlers()
{
    connect(ui->Farbauswahldialog1, &QAction::triggered, this,
            guardedSlot(this, &TMainForm::DialogButtonClick));
    connect(ui->Schemaladenspeichern1, &QAction::triggered, this,
            guardedSlot(this, &TMainForm::Schemaladenspeichern1Click));
    connect(ui->Beenden1, &QAction::triggered, this, guardedSlot(this, &TMainForm::Beenden1Click));
    connect(ui->Farbwertkopieren1, &QAction::triggered, this,
            guardedSlot(this, &TMainForm::CopyButtonClick));
    connect(ui->Webfarbeerzwingen1, &QAction::triggered, this,
            guardedSlot(this, &TMainForm::WebButtonClick));
    connect(ui->SchemaalsCSSkopieren1, &QAction::triggered, this,
            guardedSlot(this, &TMainForm::SchemaalsCSSkopieren1Click));
    connect(ui->Kontrastprfen1, &QAction::triggered, this,
            guardedSlot(this, &TMainForm::Kontrastprfen1Click));
    connect(ui->Info1, &QAction::triggered, this, guardedSlot(this, &TMainForm::Info1Click));

    connect(ui->DialogButton, &QPushButton::clicked, this,
            guardedSlot(this, &TMainForm::DialogButtonClick));
    connect(ui->WebButton, &QPushButton::clicked, this,
            guardedSlot(this, &TMainForm::WebButtonClick));
    connect(ui->CopyButton, &QPushButton::clicked, this,
            guardedSlot(this, &TMainForm::CopyButtonClick));

    connect(ui->RedBar, &TrackBar::changed, this, guardedSlot(this, &TMainForm::RedBarChange));
    connect(ui->GreenBar, &TrackBar::changed, this, guardedSlot(this, &TMainForm::GreenBarChange));
    connect(ui->BlueBar, &TrackBar::changed, this, guardedSlot(this, &TMainForm::BlueBarChange));
    connect(ui->RedBox, &PaintBox::paint, this, guardedSlot(this, &TMainForm::RedBoxPaint));
    connect(ui->GreenBox, &PaintBox::paint, this, guardedSlot(this, &TMainForm::GreenBoxPaint));
    connect(ui->BlueBox, &PaintBox::paint, this, guardedSlot(this, &TMainForm::BlueBoxPaint));

    // A radio button's click comes when it becomes checked, by the user or by the program.
    const std::pair<QRadioButton *, void (TMainForm::*)()> radios[] = {
        { ui->RObenH, &TMainForm::RObenHClick },   { ui->RObenS, &TMainForm::RObenSClick },
        { ui->RMitteH, &TMainForm::RMitteHClick }, { ui->RMitteS, &TMainForm::RMitteSClick },
        { ui->RUntenH, &TMainForm::RUntenHClick }, { ui->RUntenS, &TMainForm::RUntenSClick },
    };
    for (const auto &[button, handler] : radios) {
        // A change of selection emits toggled twice, once for the button that goes off and once
        // for the one that goes on. Both update the tab stops, but only the checked one runs its
        // handler. The capture is written handler = handler because a structured binding cannot be
        // captured by its plain name in C++17.
        connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool checked) {
            updateTabStops();
            if (checked)
                guarded([this, handler] { (this->*handler)(); });
        });
    }

    const std::pair<ColourLabel *, void (TMainForm::*)()> labels[] = {
        { ui->LObenH, &TMainForm::LObenHClick },   { ui->LObenS, &TMainForm::LObenSClick },
        { ui->LMitteH, &TMainForm::LMitteHClick }, { ui->LMitteS, &TMainForm::LMitteSClick },
        { ui->LUntenH, &TMainForm::LUntenHClick }, { ui->LUntenS, &TMainForm::LUntenSClick },
    };
    for (const auto &[label, handler] : labels)
        connect(label, &ColourLabel::clicked, this, guardedSlot(this, handler));
}

// Only the checked radio button is reached by Tab; the arrow keys move among them.
void TMainForm::updateTabStops()
{
    for (QRadioButton *button :
         { ui->RObenH, ui->RObenS, ui->RMitteH, ui->RMitteS, ui->RUntenH, ui->RUntenS })
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Runs from the constructor after nameControls() and before connectHandlers(). The hint line must
// exist before ApplicationHint() can be called, as that method reads the hint from it.
void TMainForm::FormCreate()
{
    m_hintLine = new HintLine(this);
    m_hintLine->watchMenuBar(ui->MainMenu1);
    connect(m_hintLine, &HintLine::hintChanged, this,
            guardedSlot(this, &TMainForm::ApplicationHint));
    CurrentComponent = 1;
    LoadedScheme.fill(clBtnFace);
}

void TMainForm::ApplicationHint()
{
    m_statusPanels[0]->setText(m_hintLine->hint());
    // The panel's accessible name is the fixed "Hinweis", so the description has to be renewed
    // with each hint for a screen reader to get the current text.
    m_statusPanels[0]->setAccessibleDescription(m_statusPanels[0]->text());
}

QString TMainForm::statusPanelText(int panel) const
{
    return m_statusPanels[panel]->text();
}

void TMainForm::Beenden1Click()
{
    close();
}

void TMainForm::Info1Click()
{
    if (AboutBox)
        AboutBox->exec();
}

void TMainForm::Schemaladenspeichern1Click()
{
    if (SaveForm)
        SaveForm->exec();
}

void TMainForm::ColorToHTML(ColourValue colour, QString &html) const
{
    html = HtmlColour::fromColour(colour);
}

// Gives the current component a colour and brings everything that shows it up to date, without
// moving the sliders. Callers that want the sliders to match use SetSliders() as well. The preview
// controls get the value as passed, while m_scheme gets it resolved from a possible system colour.
void TMainForm::ChangeMyColor(ColourValue colour)
{
    QString html;
    ColorToHTML(colour, html);
    switch (CurrentComponent) {
    case 1:
        ui->Oben->setColor(colour);
        ui->LObenH->setCaption(backgroundPrefix + html);
        break;
    case 2:
        // Both captions stand on the same area and so share its text colour, but only the text
        // caption shows the code. RObenSClick() relies on this when it reads the text colour from
        // LObenH.
        ui->LObenH->setFontColor(colour);
        ui->LObenS->setFontColor(colour);
        ui->LObenS->setCaption(textPrefix + html);
        break;
    case 3:
        ui->Mitte->setColor(colour);
        ui->LMitteH->setCaption(backgroundPrefix + html);
        break;
    case 4:
        ui->LMitteH->setFontColor(colour);
        ui->LMitteS->setFontColor(colour);
        ui->LMitteS->setCaption(textPrefix + html);
        break;
    case 5:
        ui->Unten->setColor(colour);
        ui->LUntenH->setCaption(backgroundPrefix + html);
        break;
    case 6:
        ui->LUntenH->setFontColor(colour);
        ui->LUntenS->setFontColor(colour);
        ui->LUntenS->setCaption(textPrefix + html);
        break;
    default:
        break;
    }
    // Has to follow the switch, because the description is put together from the captions just
    // set.
    describeAreaOf(*ui, CurrentComponent);
    ui->EditHex->setText(html);
    m_statusPanels[1]->setText(ui->EditHex->text());
    m_statusPanels[1]->setAccessibleDescription(m_statusPanels[1]->text());
    // CurrentComponent is a global that other code can set. The check keeps a number outside 1-6
    // from becoming an invalid Part; the switch above ignores such a number too.
    if (CurrentComponent >= 1 && CurrentComponent <= 6)
        m_scheme.setColour(ColourScheme::Part(CurrentComponent - 1),
                           SystemColours::resolve(colour));
}

QString TMainForm::schemeCode(int index) const
{
    const ColourLabel *const captions[6]
        = { ui->LObenH, ui->LObenS, ui->LMitteH, ui->LMitteS, ui->LUntenH, ui->LUntenS };
    // Backgrounds have even indexes and texts odd ones. Index 3, for example, takes LMitteS and
    // cuts off "Schrift: ". The index must be 0-5, as it addresses the array directly.
    return codeOf(captions[index], index % 2 == 0 ? backgroundPrefix : textPrefix);
}

std::array<QString, 6> TMainForm::schemeCodes() const
{
    std::array<QString, 6> codes;
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = schemeCode(int(i));
    return codes;
}

// Moves the sliders to a colour, and through their handlers the current component as well. From
// black to RGB(255, 128, 0) the component is first RGB(255, 0, 0), then RGB(255, 128, 0); blue
// stays at 0 and runs no handler. When no slider moves, the component is not written at all, so
// callers that need that call ChangeMyColor() themselves.
void TMainForm::SetSliders(ColourValue colour)
{
    const ColourValue resolved = SystemColours::resolve(colour);
    // The targets are taken before any slider moves, so the in-between colours written by the
    // handlers cannot affect them.
    const int red = redOf(resolved);
    const int green = greenOf(resolved);
    const int blue = blueOf(resolved);
    // What the handlers and the strips draw goes on screen together, when this call returns.
    const PaintBox::ShowTogether oneRepaint;
    // Each slider that moves runs its change handler before the next one is set.
    ui->RedBar->setPosition(red);
    ui->GreenBar->setPosition(green);
    ui->BlueBar->setPosition(blue);
    // Draws all three strips for the final colour, whichever sliders moved.
    PaintRedBox(green, blue);
    PaintGreenBox(red, blue);
    PaintBlueBox(red, green);
}

void TMainForm::PaintRedBox(int green, int blue)
{
    drawStrip(ui->RedBox, [green, blue](int i) { return RGB(i, green, blue); });
}

void TMainForm::PaintGreenBox(int red, int blue)
{
    drawStrip(ui->GreenBox, [red, blue](int i) { return RGB(red, i, blue); });
}

void TMainForm::PaintBlueBox(int red, int green)
{
    drawStrip(ui->BlueBox, [red, green](int i) { return RGB(red, green, i); });
}

// Steps 1 and 2 of a slider's change: its number label, then the current component gets the
// slider colour. Returns the three positions for redrawing the other strips.
TMainForm::Channels TMainForm::applySliderChange(QLabel *number, const TrackBar *bar)
{
    number->setText(QString::number(bar->position()));
    // All three positions are read, not just the moved one, because the component's colour is the
    // mix of all channels.
    const Channels channels { ui->RedBar->position(), ui->GreenBar->position(),
                              ui->BlueBar->position() };
    ChangeMyColor(RGB(channels.red, channels.green, channels.blue));
    return channels;
}

void TMainForm::RedBarChange()
{
    // Held until the handler returns, so the two strips below appear in one go. The red strip is
    // left out: it runs through all red values itself and depends only on green and blue.
    const PaintBox::ShowTogether oneRepaint;
    const Channels c = applySliderChange(ui->RedLabel, ui->RedBar);
    PaintGreenBox(c.red, c.blue);
    PaintBlueBox(c.red, c.green);
}

void TMainForm::GreenBarChange()
{
    const PaintBox::ShowTogether oneRepaint;
    const Channels c = applySliderChange(ui->GreenLabel, ui->GreenBar);
    PaintRedBox(c.green, c.blue);
    PaintBlueBox(c.red, c.green);
}

void TMainForm::BlueBarChange()
{
    const PaintBox::ShowTogether oneRepaint;
    const Channels c = applySliderChange(ui->BlueLabel, ui->BlueBar);
    PaintRedBox(c.green, c.blue);
    PaintGreenBox(c.red, c.blue);
}

void TMainForm::RedBoxPaint()
{
    // A strip keeps no colours of its own for repainting; they are worked out again from the other
    // two sliders' current positions.
    PaintRedBox(ui->GreenBar->position(), ui->BlueBar->position());
}

void TMainForm::GreenBoxPaint()
{
    PaintGreenBox(ui->RedBar->position(), ui->BlueBar->position());
}

void TMainForm::BlueBoxPaint()
{
    PaintBlueBox(ui->RedBar->position(), ui->GreenBar->position());
}

void TMainForm::selectComponent(int component, ColourValue colour)
{
    // Must come before SetSliders(), whose handlers write to the current component. Going from a
    // background of RGB(221, 221, 221) to a black text, the in-between RGB(0, 221, 221) then lands
    // on the text and is soon replaced by black; the other way round it would overwrite the
    // background.
    CurrentComponent = component;
    SetSliders(colour);
}

void TMainForm::RObenHClick()
{
    selectComponent(1, ui->Oben->color());
}

void TMainForm::RObenSClick()
{
    selectComponent(2, ui->LObenH->fontColor());
}

void TMainForm::RMitteHClick()
{
    selectComponent(3, ui->Mitte->color());
}

void TMainForm::RMitteSClick()
{
    selectComponent(4, ui->LMitteH->fontColor());
}

void TMainForm::RUntenHClick()
{
    selectComponent(5, ui->Unten->color());
}

void TMainForm::RUntenSClick()
{
    selectComponent(6, ui->LUntenH->fontColor());
}

// Takes over the six colours in LoadedScheme, which must be filled beforehand, and leaves the top
// background selected.
void TMainForm::ExecuteLoad()
{
    const PaintBox::ShowTogether oneRepaint;
    // Counting down ends at component 1, so the code field and status bar finish with its code,
    // and CurrentComponent is already 1 when the sliders move below.
    for (int n = 6; n >= 1; --n) {
        CurrentComponent = n;
        ChangeMyColor(LoadedScheme[size_t(n - 1)]);
    }
    // Checking the button runs its click only when it was not checked yet.
    ui->RObenH->setChecked(true);
    // Needed when RObenH was checked already: no click runs then, and the sliders would still
    // stand at the old colour. The next slider movement would mix old channel values into the
    // loaded background.
    SetSliders(LoadedScheme[0]);
}

void TMainForm::toggleBold(ColourLabel *label)
{
    QFont font = label->font();
    // Only the weight is toggled; the other three styles are cleared on each click, so a label is
    // either plain or bold.
    const bool wasBold = font.bold();
    font.setBold(!wasBold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    label->setFont(font);
}

void TMainForm::LObenHClick()
{
    toggleBold(ui->LObenH);
}

void TMainForm::LObenSClick()
{
    toggleBold(ui->LObenS);
}

void TMainForm::LMitteHClick()
{
    toggleBold(ui->LMitteH);
}

void TMainForm::LMitteSClick()
{
    toggleBold(ui->LMitteS);
}

void TMainForm::LUntenHClick()
{
    toggleBold(ui->LUntenH);
}

void TMainForm::LUntenSClick()
{
    toggleBold(ui->LUntenS);
}

void TMainForm::DialogButtonClick()
{
    // A cancelled dialog leaves the sliders and the component as they are.
    if (!ColorDialog1.execute(this))
        return;
    SetSliders(ColorDialog1.color());
    // SetSliders() writes to the component only if a slider moves. This call applies the chosen
    // colour even when the sliders already stood there.
    ChangeMyColor(ColorDialog1.color());
}

void TMainForm::WebButtonClick()
{
    // Each channel is rounded by itself: positions 200, 128 and 20 become 204, 153 and 0.
    const ColourValue colour
        = RGB(webSafe(ui->RedBar->position()), webSafe(ui->GreenBar->position()),
              webSafe(ui->BlueBar->position()));
    SetSliders(colour);
    ChangeMyColor(colour);
}

void TMainForm::CopyButtonClick()
{
    // copy() takes only the selected text, so the whole code is selected first; it stays selected
    // afterwards.
    ui->EditHex->selectAll();
    ui->EditHex->copy();
}

// The clipboard (not the X selection) gets the text; Qt hands it over to a clipboard manager when
// the program ends.
void TMainForm::SchemaalsCSSkopieren1Click()
{
    // The codes come from the captions, so the CSS holds the values that the preview displays.
    QGuiApplication::clipboard()->setText(SchemeCss::fromCodes(schemeCodes()));
}

void TMainForm::Kontrastprfen1Click()
{
    // Created at the first request and kept, so later requests bring back the same window. It gets
    // a pointer to m_scheme, the copy of the colours that ChangeMyColor() keeps up to date.
    if (!m_contrastWindow)
        m_contrastWindow = new ContrastWindow(&m_scheme, this);
    m_contrastWindow->show();
    // show() does nothing for a window that is already visible, so raising and activating it
    // brings it forward when it lies behind another one.
    m_contrastWindow->raise();
    m_contrastWindow->activateWindow();
}
