#include "forms/contrastwindow.h"
#include "ui_contrastwindow.h"

#include "colour/contrast.h"
#include "colour/contrastproposal.h"
#include "colour/htmlcolour.h"
#include "colour/oklab.h"
#include "model/colourvisionsimulation.h"
#include "model/contrasttablemodel.h"
#include "model/partchangecommand.h"
#include "model/schemechangecommand.h"
#include "model/sliderchangecommand.h"
#include "platform/accessiblenames.h"
#include "platform/announcer.h"
#include "platform/applicationsetup.h"
#include "platform/coloursampledelegate.h"
#include "platform/colourswatches.h"
#include "platform/guarded.h"
#include "platform/textcelldelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUndoStack>

#include <algorithm>

namespace {
// Pixels beside a cell's text, beyond the style's own margins.
constexpr int cellPadding = 8;
} // namespace

ContrastWindow::ContrastWindow(SchemePages *pages, QUndoStack *undoStack, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ContrastWindow>())
    , m_model(new ContrastTableModel(pages->shown(), this))
    , m_pages(pages)
    , m_scheme(pages->shown())
    , m_undoStack(undoStack)
{
    ui->setupUi(this);
    // A tool window over the main window, with a title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);
    ApplicationSetup::applyFormLook(this);
    setUpTable();
    AccessibleNames::apply({
        { this, QStringLiteral("Kontrast") },
        { ui->contrastTable, QStringLiteral("Kontrast der Bereiche") },
        { ui->topTextProposalButton, QStringLiteral("Oben: Schrift anpassen") },
        { ui->topBackgroundProposalButton, QStringLiteral("Oben: Hintergrund anpassen") },
        { ui->middleTextProposalButton, QStringLiteral("Mitte: Schrift anpassen") },
        { ui->middleBackgroundProposalButton, QStringLiteral("Mitte: Hintergrund anpassen") },
        { ui->bottomTextProposalButton, QStringLiteral("Unten: Schrift anpassen") },
        { ui->bottomBackgroundProposalButton, QStringLiteral("Unten: Hintergrund anpassen") },
        { ui->allAreasButton, QStringLiteral("Alle Bereiche anpassen") },
        { ui->commonTextButton, QStringLiteral("Eine Schrift für alle Bereiche") },
        { ui->simulatedTargetCheck, QStringLiteral("Auch unter Simulation erreichen") },
    });
    setUpProposals();
    // The table is what the keyboard works in first; the target levels come before it and the
    // proposals after it in the tab order.
    ui->contrastTable->setFocus();
    // The fixed size is known before the window is first placed.
    layout()->activate();

    for (int area = 0; area < ContrastTableModel::areaCount; ++area)
        m_verdicts.record(area, ratioOf(area));
    // Both pages are heard: the shown one's changes are the table's and the proposals', the other
    // one's the line below the table.
    for (SchemePages::Page page : { SchemePages::Page::Light, SchemePages::Page::Dark }) {
        ColourScheme *scheme = m_pages->page(page);
        connect(scheme, &ColourScheme::coloursChanged, this,
                [this, scheme](ColourScheme::Parts parts) {
                    guarded([this, scheme, parts] {
                        if (scheme == m_scheme) {
                            recordVerdicts(parts);
                            outdateProposals(parts);
                            showSimulatedMisses();
                        } else {
                            showOtherPage();
                        }
                    });
                });
    }
    connect(m_pages, &SchemePages::shownPageChanged, this,
            guardedSlot(this, &ContrastWindow::onShownPageChanged));
    connect(m_pages, &SchemePages::darkPageChanged, this,
            guardedSlot(this, &ContrastWindow::showOtherPage));
    showPageNotes();
    m_undoIndex = undoStack->index();
    m_undoCount = undoStack->count();
    if (const QUndoCommand *top = undoStack->command(m_undoIndex - 1))
        m_topCommandId = top->id();
    connect(undoStack, &QUndoStack::indexChanged, this, &ContrastWindow::onUndoIndexChanged);
}

// Defined here rather than in the header, where Ui::ContrastWindow is only declared: unique_ptr
// needs the complete type to delete it.
ContrastWindow::~ContrastWindow() = default;

QTableView *ContrastWindow::table() const
{
    return ui->contrastTable;
}

void ContrastWindow::setUpTable()
{
    QTableView *table = ui->contrastTable;
    // The model has to be set before fitTable runs, since the headers have no sections to measure
    // without it.
    table->setModel(m_model);
    // The texts are painted from kept layouts: a step of a slider repaints a ratio.
    table->setItemDelegate(new TextCellDelegate(table));
    // For this column the delegate takes the place of the one set for the whole table. A view does
    // not own its delegates, which is why both are given the table as parent.
    table->setItemDelegateForColumn(
        ContrastTableModel::SampleColumn,
        new ColourSampleDelegate(ApplicationSetup::formFont(13), table));
    QHeaderView *columns = table->horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    // Fixed stops the user from dragging the sections, while resizeSection still works from code.
    // fitTable relies on this: a dragged column would no longer match the table's fixed size.
    columns->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitTable();
}

void ContrastWindow::setSimulation(const ColourVisionSimulation *simulation)
{
    // The previous simulation is cut off first, otherwise its changes would still redraw this
    // window. It also keeps a second call with the same simulation from connecting twice.
    if (m_simulation)
        disconnect(m_simulation, nullptr, this, nullptr);
    m_simulation = simulation;
    if (m_simulation) {
        connect(m_simulation, &ColourVisionSimulation::visionChanged, this,
                guardedSlot(this, &ContrastWindow::showSimulation));
    }
    // Runs for a null simulation as well, which is how the table returns to normal vision and
    // loses the simulated columns.
    showSimulation();
}

// The table as the simulation shows it; the window grows by the simulated columns while one is
// on.
void ContrastWindow::showSimulation()
{
    const int columns = m_model->columnCount();
    const ColourVision vision = m_simulation ? m_simulation->vision() : ColourVision();
    m_model->setVision(vision);
    ui->simulatedTargetCheck->setEnabled(!vision.isNormal());
    // Proposals that reach the target as seen follow the simulation, once it settles.
    if (ui->simulatedTargetCheck->isChecked())
        outdateEveryProposal();
    showPageNotes();
    if (m_model->columnCount() != columns) {
        fitTable();
        // The window takes its new size at once, and a wider one stays on the screen.
        layout()->activate();
        if (m_placed)
            keepOnScreen();
    }
}

// Every column as wide as its widest possible text or its header, the rows as high as the
// sample, and the table exactly as large as its cells: no scroll bars, and no new layout when a
// text changes.
void ContrastWindow::fitTable()
{
    QTableView *table = ui->contrastTable;
    QHeaderView *columns = table->horizontalHeader();
    QHeaderView *rows = table->verticalHeader();
    const QFontMetrics metrics(table->font());
    // The style's focus margin plus one pixel, on both sides. With a style margin of 2 this gives
    // 2 * (2 + 1) = 6, and with cellPadding a text column gets 14 pixels more than its widest
    // text.
    const int margin
        = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    QStyleOptionViewItem option;
    option.initFrom(table);
    int rowHeight = metrics.height() + cellPadding;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int width = columns->sectionSizeHint(column);
        if (column == ContrastTableModel::SampleColumn) {
            // The sample of row 0 stands for those of all rows. Its height can raise rowHeight,
            // which is why the rows are sized only after the loop over the columns.
            const QSize sample
                = table->itemDelegateForColumn(column)->sizeHint(option, m_model->index(0, column));
            width = qMax(width, sample.width() + cellPadding);
            rowHeight = qMax(rowHeight, sample.height());
        } else {
            width = qMax(width,
                         metrics.horizontalAdvance(ContrastTableModel::widestText(column)) + margin
                             + cellPadding);
        }
        columns->resizeSection(column, width);
    }
    rows->setDefaultSectionSize(rowHeight);
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows->resizeSection(row, rowHeight);
    // The frame is counted on both sides. isHidden tells whether a header was hidden on purpose;
    // isVisible would be false for both headers while the window is not shown, and the first call
    // comes from the constructor.
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(
        columns->length() + (rows->isHidden() ? 0 : rows->sizeHint().width()) + frame,
        rows->length() + (columns->isHidden() ? 0 : columns->sizeHint().height()) + frame);
}

// Uses the scheme's real colours, never the simulated ones, so switching a simulation on or off
// flips no remembered verdict.
double ContrastWindow::ratioOf(int area) const
{
    return Contrast::ratio(m_scheme->colour(ColourScheme::textOf(area)),
                           m_scheme->colour(ColourScheme::backgroundOf(area)));
}

// Another page is shown: the table, the verdicts and the proposals are the new page's. The
// verdicts start afresh, as after a loaded scheme.
void ContrastWindow::onShownPageChanged()
{
    m_scheme = m_pages->shown();
    m_model->setScheme(m_scheme);
    for (int area = 0; area < ContrastTableModel::areaCount; ++area)
        m_verdicts.record(area, ratioOf(area));
    m_pendingFlips.clear();
    outdateEveryProposal();
    showPageNotes();
}

// The two lines below the table and the buttons: how the other page fares, and the shown page's
// areas that miss the target only as simulated. A change of the shown page's colours touches only
// the second, one of the other page's only the first.
void ContrastWindow::showPageNotes()
{
    showOtherPage();
    showSimulatedMisses();
}

// "Dunkle Seite: alle Bereiche erreichen AA", "Dunkle Seite: Mitte unter AA (3,12 : 1)", or
// "Keine dunkle Seite": the page not shown, on the target as the proposals have to reach it.
void ContrastWindow::showOtherPage()
{
    const SchemePages::Page other = m_pages->shownPage() == SchemePages::Page::Light
        ? SchemePages::Page::Dark
        : SchemePages::Page::Light;
    if (other == SchemePages::Page::Dark && !m_pages->hasDarkPage()) {
        ui->otherPageLabel->setText(QStringLiteral("Keine dunkle Seite"));
        return;
    }
    const ColourScheme *page = m_pages->page(other);
    const double target = targetRatio();
    const QString level
        = ui->aaaTargetRadio->isChecked() ? QStringLiteral("AAA") : QStringLiteral("AA");
    const ColourVision vision = proposalVision();
    QStringList missed;
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        const QColor &text = page->colour(ColourScheme::textOf(area));
        const QColor &background = page->colour(ColourScheme::backgroundOf(area));
        if (ContrastProposal::reaches(text, background, target, vision))
            continue;
        const double ratio = Contrast::ratio(text, background);
        const QString shown = ratio >= target ? QStringLiteral("simuliert ")
                + Contrast::formatRatio(Contrast::ratio(vision.simulate(text),
                                                        vision.simulate(background)))
                                              : Contrast::formatRatio(ratio);
        missed << QStringLiteral("%1 unter %2 (%3)")
                      .arg(ContrastTableModel::areaName(area), level, shown);
    }
    const QString name = SchemePages::nameOf(other);
    ui->otherPageLabel->setText(
        missed.isEmpty() ? QStringLiteral("%1: alle Bereiche erreichen %2").arg(name, level)
                         : name + QStringLiteral(": ") + missed.join(QStringLiteral(", ")));
}

// A button's action on its first line and, on the second, what it gives (the code and ratio of a
// proposal, with its colours as swatches in the button's icon) or why it is disabled, so that a
// fix is seen before it is applied.
void ContrastWindow::showOutcome(QPushButton *button, const std::vector<QColor> &colours,
                                 const QString &outcome)
{
    const QString text = button->text().section(u'\n', 0, 0) + u'\n' + outcome;
    if (button->text() != text)
        button->setText(text);
    if (colours.empty()) {
        button->setIcon(QIcon());
        return;
    }
    const QPixmap swatches = ColourSwatches::pixmap(colours, palette().color(QPalette::WindowText));
    button->setIconSize(swatches.size());
    // The same picture when disabled: the colour is what it would give.
    QIcon icon;
    icon.addPixmap(swatches, QIcon::Normal);
    icon.addPixmap(swatches, QIcon::Disabled);
    button->setIcon(icon);
}

// Under a simulation, with "Auch unter Simulation erreichen" not checked, the areas that reach the
// target only with normal vision are named, with where their fixes are found.
void ContrastWindow::showSimulatedMisses()
{
    const ColourVision vision = m_simulation ? m_simulation->vision() : ColourVision();
    QStringList missed;
    if (!vision.isNormal() && !ui->simulatedTargetCheck->isChecked()) {
        const double target = targetRatio();
        for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
            const QColor &text = m_scheme->colour(ColourScheme::textOf(area));
            const QColor &background = m_scheme->colour(ColourScheme::backgroundOf(area));
            if (ContrastProposal::reaches(text, background, target)
                && !ContrastProposal::reaches(text, background, target, vision))
                missed << ContrastTableModel::areaName(area);
        }
    }
    ui->simulatedMissLabel->setVisible(!missed.isEmpty());
    ui->simulatedMissLabel->setText(
        missed.isEmpty()
            ? QString()
            : QStringLiteral("Unter der Simulation unter dem Ziel: %1. „Auch unter Simulation "
                             "erreichen“ findet Vorschläge dafür.")
                  .arg(missed.join(QStringLiteral(", "))));
}

// Every change brings the remembered verdicts up to date; the flips it makes wait for the undo
// stack to tell which step made the change.
void ContrastWindow::recordVerdicts(ColourScheme::Parts parts)
{
    m_pendingFlips.clear();
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        if (!(parts & ColourScheme::partsOfArea(area)))
            continue;
        std::vector<VerdictMemory::Flip> flips = m_verdicts.record(area, ratioOf(area));
        if (!flips.empty())
            m_pendingFlips.push_back({ area, std::move(flips) });
    }
}

// The stack moved: the step it pushed, merged, undid or redid is the one whose change was just
// recorded. A step of the user's mixing (a slider's run, or one colour set at once) has each flip
// announced, one message per area ("Mitte, Normale Schrift AAA: AAA nicht erfüllt"); a change of
// the whole scheme (a loaded scheme, which announces itself) and changes while the window is
// hidden are not.
void ContrastWindow::onUndoIndexChanged(int index)
{
    const int previous = m_undoIndex;
    const int previousCount = m_undoCount;
    m_undoIndex = index;
    m_undoCount = m_undoStack->count();
    int id = -1;
    if (index >= previous) {
        if (const QUndoCommand *command = m_undoStack->command(index - 1))
            id = command->id();
    } else if (const QUndoCommand *command = m_undoStack->command(index)) {
        id = command->id();
    } else if (index == previous - 1 && m_undoCount == previousCount - 1) {
        // The last step merged into nothing (a slider's run back to its start) and was dropped.
        id = m_topCommandId;
    }
    const QUndoCommand *top = m_undoStack->command(index - 1);
    m_topCommandId = top ? top->id() : -1;

    std::vector<PendingFlips> pending;
    pending.swap(m_pendingFlips);
    const bool mixing = id == SliderChangeCommand::Id || id == PartChangeCommand::Id;
    if (!mixing || !isVisible())
        return;
    for (const PendingFlips &area : pending) {
        QStringList verdicts;
        for (const VerdictMemory::Flip &flip : area.flips) {
            int column = ContrastTableModel::NormalAAColumn;
            while (ContrastTableModel::levelOf(column) != flip.level)
                ++column;
            verdicts << m_model->headerData(column, Qt::Horizontal).toString()
                    + QStringLiteral(": ") + Contrast::verdictText(flip.level, flip.met);
        }
        // The user is in the window where the mixing happens; that one speaks.
        QWidget *active = QApplication::activeWindow();
        Announcer::announce(active ? active : this,
                            m_model->headerData(area.area, Qt::Vertical).toString()
                                + QStringLiteral(", ") + verdicts.join(QStringLiteral(", ")));
    }
}

void ContrastWindow::showEvent(QShowEvent *event)
{
    // Placed only on the first showing, so a window the user has moved comes back where it was
    // left.
    if (!m_placed) {
        m_placed = true;
        placeBelowParent();
    }
    // Changes while hidden only marked the proposals.
    guarded([this] { updateOutdatedProposals(); });
    QDialog::showEvent(event);
}

// Below the parent window where the screen has room, centred on it; else beside it, right or left,
// level with its top; else at the top of the screen, so that the parent's status bar stays in
// sight. Always inside the screen's available area.
void ContrastWindow::placeBelowParent()
{
    const QWidget *main = parentWidget();
    if (!main)
        return;
    const QRect parent = main->frameGeometry();
    const QSize frame = frameGeometry().size();
    QPoint place(parent.x() + (parent.width() - frame.width()) / 2, parent.bottom() + 1);
    if (const QScreen *screen = main->screen()) {
        const QRect available = screen->availableGeometry();
        if (place.y() + frame.height() > available.bottom() + 1) {
            if (parent.right() + frame.width() <= available.right())
                place = QPoint(parent.right() + 1, parent.top());
            else if (parent.left() - frame.width() >= available.left())
                place = QPoint(parent.left() - frame.width(), parent.top());
            else
                place.setY(available.top());
        }
    }
    move(place);
    keepOnScreen();
}

// The window inside the screen's available area, as far as it fits there.
void ContrastWindow::keepOnScreen()
{
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    const int x = qBound(available.left(), frame.x(),
                         qMax(available.left(), available.right() + 1 - frame.width()));
    const int y = qBound(available.top(), frame.y(),
                         qMax(available.top(), available.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        move(x, y);
}

double ContrastWindow::targetRatio() const
{
    return Contrast::threshold(ui->aaaTargetRadio->isChecked() ? Contrast::Level::NormalAAA
                                                               : Contrast::Level::NormalAA);
}

QPushButton *ContrastWindow::proposalButton(ColourScheme::Part part) const
{
    // Without a default branch the compiler can warn when a new part has no case. setUpProposals
    // uses the result without a null check, so every index below partCount must lead to a button.
    switch (part) {
    case ColourScheme::Part::TopBackground:
        return ui->topBackgroundProposalButton;
    case ColourScheme::Part::TopText:
        return ui->topTextProposalButton;
    case ColourScheme::Part::MiddleBackground:
        return ui->middleBackgroundProposalButton;
    case ColourScheme::Part::MiddleText:
        return ui->middleTextProposalButton;
    case ColourScheme::Part::BottomBackground:
        return ui->bottomBackgroundProposalButton;
    case ColourScheme::Part::BottomText:
        return ui->bottomTextProposalButton;
    }
    return nullptr;
}

QPushButton *ContrastWindow::allAreasButton() const
{
    return ui->allAreasButton;
}

QPushButton *ContrastWindow::commonTextButton() const
{
    return ui->commonTextButton;
}

void ContrastWindow::setUpProposals()
{
    m_proposalOutdated.fill(true);
    m_proposalTimer.setSingleShot(true);
    m_proposalTimer.setInterval(settleMilliseconds);
    connect(&m_proposalTimer, &QTimer::timeout, this,
            guardedSlot(this, &ContrastWindow::proposalTimerFired));
    const std::array<QAbstractButton *, 2> choices { ui->aaTargetRadio, ui->simulatedTargetCheck };
    for (QAbstractButton *choice : choices) {
        connect(choice, &QAbstractButton::toggled, this, [this] {
            guarded([this] {
                m_proposalOutdated.fill(true);
                m_allAreasOutdated = true;
                m_commonTextOutdated = true;
                updateOutdatedProposals();
                showPageNotes();
            });
        });
    }
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        const auto part = ColourScheme::Part(i);
        QPushButton *button = proposalButton(part);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this,
                [this, part] { guarded([this, part] { applyProposal(part); }); });
    }
    ui->allAreasButton->installEventFilter(this);
    connect(ui->allAreasButton, &QPushButton::clicked, this,
            [this] { guarded([this] { applyAllAreas(); }); });
    ui->commonTextButton->installEventFilter(this);
    connect(ui->commonTextButton, &QPushButton::clicked, this,
            [this] { guarded([this] { applyCommonText(); }); });
}

// Brings a button's proposal up to date just before the user reads it. A filter runs ahead of the
// button's own handling, so a tooltip or a screen reader finds the new description. The event is
// then passed on unchanged, and a button that is not outdated costs only the comparison.
bool ContrastWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::FocusIn || type == QEvent::ToolTip) {
        for (int i = 0; i < ColourScheme::partCount; ++i) {
            const auto part = ColourScheme::Part(i);
            if (watched == proposalButton(part) && m_proposalOutdated[size_t(i)])
                guarded([this, part] { updateProposal(part); });
        }
        if (watched == ui->allAreasButton && m_allAreasOutdated)
            guarded([this] { updateAllAreas(); });
        if (watched == ui->commonTextButton && m_commonTextOutdated)
            guarded([this] { updateCommonText(); });
    }
    return QDialog::eventFilter(watched, event);
}

// A change of either colour of an area outdates both of its proposals. Nothing is worked out
// here: this runs inside every slider step.
void ContrastWindow::outdateProposals(ColourScheme::Parts parts)
{
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        if (parts & ColourScheme::partsOfArea(area)) {
            // Both parts are marked because each proposal is measured against the area's other
            // colour, which is one of its inputs even when it stays the same.
            m_proposalOutdated[size_t(ColourScheme::backgroundOf(area))] = true;
            m_proposalOutdated[size_t(ColourScheme::textOf(area))] = true;
            m_allAreasOutdated = true;
            m_commonTextOutdated = true;
        }
    }
    startProposalTimer();
}

// A new simulation outdates every proposal; they are worked out once it settles, as after a
// change of colours.
void ContrastWindow::outdateEveryProposal()
{
    m_proposalOutdated.fill(true);
    m_allAreasOutdated = true;
    m_commonTextOutdated = true;
    startProposalTimer();
}

// Waits for quiet without restarting the timer at each change. With 150 ms: a change at 0 starts
// it, one at 100 only sets the flag, at 150 it starts again, and at 300 the proposals are
// computed. The wait after the last change is thus at least 150 ms and less than 300.
void ContrastWindow::startProposalTimer()
{
    // While hidden, only the outdated flags are left behind; showEvent works them off.
    if (!isVisible())
        return;
    if (m_proposalTimer.isActive()) {
        m_changedWhileWaiting = true;
    } else {
        m_changedWhileWaiting = false;
        m_proposalTimer.start();
    }
}

void ContrastWindow::proposalTimerFired()
{
    if (m_changedWhileWaiting) {
        // Cleared before the new round, so that only changes during that round can prolong it
        // again.
        m_changedWhileWaiting = false;
        m_proposalTimer.start();
        return;
    }
    updateOutdatedProposals();
}

// Does nothing where no flag is set, so it can be called at any time. The single proposals come
// first because updateAllAreas chooses among them.
void ContrastWindow::updateOutdatedProposals()
{
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        if (m_proposalOutdated[size_t(i)])
            updateProposal(ColourScheme::Part(i));
    }
    if (m_allAreasOutdated)
        updateAllAreas();
    if (m_commonTextOutdated)
        updateCommonText();
}

// The default ColourVision stands for normal vision, so callers can pass the result on without
// asking whether a simulation exists or is wanted.
ColourVision ContrastWindow::proposalVision() const
{
    if (!m_simulation || !ui->simulatedTargetCheck->isChecked())
        return ColourVision();
    return m_simulation->vision();
}

// "7,01 : 1", and while proposals must reach the target under the simulation too, also the ratio
// as seen: "7,01 : 1, simuliert 6,90 : 1".
QString ContrastWindow::ratioText(const QColor &first, const QColor &second) const
{
    QString text = Contrast::formatRatio(Contrast::ratio(first, second));
    const ColourVision vision = proposalVision();
    if (!vision.isNormal()) {
        text += QStringLiteral(", simuliert ")
            + Contrast::formatRatio(
                    Contrast::ratio(vision.simulate(first), vision.simulate(second)));
    }
    return text;
}

// Uses the same test, target and vision as updateProposal, so an area that counts as missing here
// is one for which a proposal has been sought.
bool ContrastWindow::missesTarget(int area) const
{
    return !ContrastProposal::reaches(m_scheme->colour(ColourScheme::textOf(area)),
                                      m_scheme->colour(ColourScheme::backgroundOf(area)),
                                      targetRatio(), proposalVision());
}

void ContrastWindow::updateProposal(ColourScheme::Part part)
{
    const int area = ColourScheme::areaOf(part);
    const ColourScheme::Part otherPart = ColourScheme::isText(part)
        ? ColourScheme::backgroundOf(area)
        : ColourScheme::textOf(area);
    const QColor &current = m_scheme->colour(part);
    const QColor &other = m_scheme->colour(otherPart);
    const double target = targetRatio();
    std::optional<QColor> &proposal = m_proposals[size_t(part)];
    QString description;
    const ColourVision vision = proposalVision();
    if (ContrastProposal::reaches(current, other, target, vision)) {
        proposal.reset();
        description = QStringLiteral("Ziel erreicht");
    } else {
        proposal = ContrastProposal::nearest(current, other, target, vision);
        description = proposal
            ? QStringLiteral("Vorschlag: %1 (%2)")
                  .arg(HtmlColour::fromColour(*proposal), ratioText(*proposal, other))
            : QStringLiteral("Ziel nicht erreichbar");
    }
    m_proposalOutdated[size_t(part)] = false;
    QPushButton *button = proposalButton(part);
    if (proposal) {
        showOutcome(button, { *proposal },
                    HtmlColour::fromColour(*proposal) + QStringLiteral(" (")
                        + Contrast::formatRatio(Contrast::ratio(*proposal, other))
                        + QStringLiteral(")"));
    } else {
        showOutcome(button, {}, description);
    }
    button->setEnabled(proposal.has_value());
    button->setToolTip(description);
    button->setAccessibleDescription(description);
}

// The proposal for the colours as they are now, set as one step; everything that shows the
// scheme follows it.
void ContrastWindow::applyProposal(ColourScheme::Part part)
{
    updateProposal(part);
    if (const std::optional<QColor> proposal = m_proposals[size_t(part)]) {
        PartChangeCommand::push(m_undoStack, m_scheme, part, *proposal,
                                QStringLiteral("Vorschlag übernehmen"));
    }
}

// For each area below the target, the nearer of its two proposals: "Oben: Schrift #767676; Unten:
// Hintergrund #C45500".
void ContrastWindow::updateAllAreas()
{
    ColourScheme::Colours colours = m_scheme->colours();
    QStringList changes;
    bool missing = false;
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        if (!missesTarget(area))
            continue;
        missing = true;
        const ColourScheme::Part text = ColourScheme::textOf(area);
        const ColourScheme::Part background = ColourScheme::backgroundOf(area);
        for (const ColourScheme::Part part : { text, background }) {
            if (m_proposalOutdated[size_t(part)])
                updateProposal(part);
        }
        const std::optional<QColor> &newText = m_proposals[size_t(text)];
        const std::optional<QColor> &newBackground = m_proposals[size_t(background)];
        if (!newText && !newBackground)
            continue;
        const auto distance = [this](ColourScheme::Part part, const QColor &colour) {
            return OkLab::distanceSquared(OkLab::fromColour(m_scheme->colour(part)),
                                          OkLab::fromColour(colour));
        };
        const bool takeText = newText
            && (!newBackground || distance(text, *newText) <= distance(background, *newBackground));
        const ColourScheme::Part part = takeText ? text : background;
        colours[size_t(part)] = takeText ? *newText : *newBackground;
        changes << m_model->headerData(area, Qt::Vertical).toString()
                + (takeText ? QStringLiteral(": Schrift ") : QStringLiteral(": Hintergrund "))
                + HtmlColour::fromColour(colours[size_t(part)]);
    }
    m_allAreasOutdated = false;
    if (changes.isEmpty())
        m_allAreasColours.reset();
    else
        m_allAreasColours = colours;
    const QString description = !missing ? QStringLiteral("Ziel erreicht")
        : changes.isEmpty()              ? QStringLiteral("Ziel nicht erreichbar")
                                         : changes.join(QStringLiteral("; "));
    std::vector<QColor> changed;
    QStringList codes;
    if (m_allAreasColours) {
        for (size_t i = 0; i < colours.size(); ++i) {
            if (colours[i] != m_scheme->colours()[i]) {
                changed.push_back(colours[i]);
                codes << HtmlColour::fromColour(colours[i]);
            }
        }
    }
    showOutcome(ui->allAreasButton, changed,
                codes.isEmpty() ? description : codes.join(QStringLiteral(", ")));
    ui->allAreasButton->setEnabled(m_allAreasColours.has_value());
    ui->allAreasButton->setToolTip(description);
    ui->allAreasButton->setAccessibleDescription(description);
}

void ContrastWindow::applyAllAreas()
{
    // Works off whatever the timer has not reached yet, so a press right after a slider step does
    // not apply colours computed for the old scheme.
    updateOutdatedProposals();
    if (m_allAreasColours) {
        SchemeChangeCommand::push(m_undoStack, m_scheme, *m_allAreasColours,
                                  QStringLiteral("Alle Bereiche anpassen"));
    }
}

// "Vorschlag: #1A1A1A (Oben 15,10 : 1, Mitte 6,02 : 1, Unten 9,87 : 1)".
void ContrastWindow::updateCommonText()
{
    std::vector<QColor> texts;
    std::vector<QColor> backgrounds;
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        texts.push_back(m_scheme->colour(ColourScheme::textOf(area)));
        backgrounds.push_back(m_scheme->colour(ColourScheme::backgroundOf(area)));
    }
    const double target = targetRatio();
    m_commonText = ContrastProposal::nearestForAll(texts, backgrounds, target, proposalVision());
    m_commonTextOutdated = false;
    QString description;
    if (!m_commonText) {
        description = QStringLiteral("Ziel nicht erreichbar");
    } else if (std::all_of(texts.begin(), texts.end(), [this](const QColor &text) {
                   return text.rgb() == m_commonText->rgb();
               })) {
        // Every text has that colour already, and it reaches the target everywhere.
        m_commonText.reset();
        description = QStringLiteral("Ziel erreicht");
    } else {
        QStringList ratios;
        for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
            ratios << m_model->headerData(area, Qt::Vertical).toString() + QLatin1Char(' ')
                    + ratioText(*m_commonText, backgrounds[size_t(area)]);
        }
        description
            = QStringLiteral("Vorschlag: %1 (%2)")
                  .arg(HtmlColour::fromColour(*m_commonText), ratios.join(QStringLiteral(", ")));
    }
    if (m_commonText)
        showOutcome(ui->commonTextButton, { *m_commonText }, HtmlColour::fromColour(*m_commonText));
    else
        showOutcome(ui->commonTextButton, {}, description);
    ui->commonTextButton->setEnabled(m_commonText.has_value());
    ui->commonTextButton->setToolTip(description);
    ui->commonTextButton->setAccessibleDescription(description);
}

void ContrastWindow::applyCommonText()
{
    // Recomputed on every press, outdated or not. Afterwards m_commonText is set only if it would
    // change at least one text, so no command without effect is pushed.
    updateCommonText();
    if (m_commonText) {
        ColourScheme::Colours colours = m_scheme->colours();
        // Only the texts are replaced and the backgrounds keep their colours. All three go into
        // one command, so a single undo takes them back together.
        for (int area = 0; area < ContrastTableModel::areaCount; ++area)
            colours[size_t(ColourScheme::textOf(area))] = *m_commonText;
        SchemeChangeCommand::push(m_undoStack, m_scheme, colours,
                                  QStringLiteral("Eine Schrift für alle Bereiche"));
    }
}
