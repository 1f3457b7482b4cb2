#include "forms/contrastwindow.h"
#include "ui_contrastwindow.h"

#include "colour/contrasttablemodel.h"
#include "platform/accessiblenames.h"
#include "platform/announcer.h"
#include "platform/applicationsetup.h"
#include "platform/coloursampledelegate.h"
#include "platform/textcelldelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>

namespace {
// Pixels beside a cell's text, beyond the style's own margins.
constexpr int cellPadding = 8;
} // namespace

ContrastWindow::ContrastWindow(ColourScheme *scheme, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ContrastWindow>())
    , m_scheme(scheme)
    , m_model(new ContrastTableModel(scheme, this))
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
    });
    // The fixed size is known before the window is first placed.
    layout()->activate();

    for (int area = 0; area < ContrastTableModel::areaCount; ++area)
        m_verdicts.record(area, ratioOf(area));
    connect(scheme, &ColourScheme::coloursChanged, this, &ContrastWindow::announceFlippedVerdicts);
}

ContrastWindow::~ContrastWindow() = default;

QTableView *ContrastWindow::table() const
{
    return ui->contrastTable;
}

void ContrastWindow::setUpTable()
{
    QTableView *table = ui->contrastTable;
    table->setModel(m_model);
    // The texts are painted from kept layouts: a step of a slider repaints a ratio.
    table->setItemDelegate(new TextCellDelegate(table));
    table->setItemDelegateForColumn(
        ContrastTableModel::SampleColumn,
        new ColourSampleDelegate(ApplicationSetup::formFont(13), table));
    QHeaderView *columns = table->horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitTable();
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
    const int margin
        = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    QStyleOptionViewItem option;
    option.initFrom(table);
    int rowHeight = metrics.height() + cellPadding;
    for (int column = 0; column < ContrastTableModel::ColumnCount; ++column) {
        int width = columns->sectionSizeHint(column);
        if (column == ContrastTableModel::SampleColumn) {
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
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(
        columns->length() + (rows->isHidden() ? 0 : rows->sizeHint().width()) + frame,
        rows->length() + (columns->isHidden() ? 0 : columns->sizeHint().height()) + frame);
}

double ContrastWindow::ratioOf(int area) const
{
    return Contrast::ratio(m_scheme->colour(ColourScheme::textOf(area)),
                           m_scheme->colour(ColourScheme::backgroundOf(area)));
}

// A change of one colour is the user mixing: each verdict it flips is announced, one message per
// area ("Mitte, Normale Schrift AAA: AAA nicht erfüllt"). A change of several colours at once (a
// loaded scheme, which announces itself) and changes while the window is hidden only bring the
// remembered verdicts up to date.
void ContrastWindow::announceFlippedVerdicts(ColourScheme::Parts parts)
{
    const bool mixing = qPopulationCount(quint32(parts.toInt())) == 1 && isVisible();
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        if (!(parts
              & (ColourScheme::flagOf(ColourScheme::backgroundOf(area))
                 | ColourScheme::flagOf(ColourScheme::textOf(area)))))
            continue;
        const std::vector<VerdictMemory::Flip> flips = m_verdicts.record(area, ratioOf(area));
        if (!mixing || flips.empty())
            continue;
        QStringList verdicts;
        for (const VerdictMemory::Flip &flip : flips) {
            int column = ContrastTableModel::NormalAAColumn;
            while (ContrastTableModel::levelOf(column) != flip.level)
                ++column;
            verdicts << m_model->headerData(column, Qt::Horizontal).toString()
                    + QStringLiteral(": ") + Contrast::verdictText(flip.level, flip.met);
        }
        // The user is in the window where the mixing happens; that one speaks.
        QWidget *active = QApplication::activeWindow();
        Announcer::announce(active ? active : this,
                            m_model->headerData(area, Qt::Vertical).toString()
                                + QStringLiteral(", ") + verdicts.join(QStringLiteral(", ")));
    }
}

void ContrastWindow::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        placeBelowParent();
    }
    QDialog::showEvent(event);
}

// Below the parent window where the screen has room, else over its lower edge; centred on it.
void ContrastWindow::placeBelowParent()
{
    const QWidget *main = parentWidget();
    if (!main)
        return;
    const QRect below = main->frameGeometry();
    const QSize frame = frameGeometry().size();
    int x = below.x() + (below.width() - frame.width()) / 2;
    int y = below.bottom() + 1;
    if (const QScreen *screen = main->screen()) {
        const QRect available = screen->availableGeometry();
        y = qMin(y, available.bottom() + 1 - frame.height());
        x = qBound(available.left(), x,
                   qMax(available.left(), available.right() + 1 - frame.width()));
        y = qMax(available.top(), y);
    }
    move(x, y);
}
