/*
 * Shows the contrast of text and background in the three areas of a colour scheme as a flat table,
 * one row per area. Each row's colours, ratio text and verdicts are cached in m_areas, and data()
 * answers from that cache without working out a contrast. The constructor fills the cache;
 * afterwards coloursChanged leads to updateAreas(), which picks the rows concerned, and
 * updateArea() brings them up to date. Each cell that now shows something else is announced on its
 * own through reportChanged().
 */
#include "colour/contrasttablemodel.h"

#include "colour/htmlcolour.h"
#include "colour/systemcolours.h"

namespace {
const char *const areaNames[ContrastTableModel::areaCount] = { "Oben", "Mitte", "Unten" };
const char *const columnNames[ContrastTableModel::ColumnCount] = { "Bereich",
                                                                   "Probe",
                                                                   "Kontrast",
                                                                   "Normale Schrift AA",
                                                                   "Normale Schrift AAA",
                                                                   "Große Schrift AA",
                                                                   "Große Schrift AAA" };
// In the order of the verdict columns: entry i belongs to column NormalAAColumn + i, and
// Area::passed uses the same index, so all three must change together.
constexpr Contrast::Level levels[4] = { Contrast::Level::NormalAA, Contrast::Level::NormalAAA,
                                        Contrast::Level::LargeAA, Contrast::Level::LargeAAA };

bool isVerdictColumn(int column)
{
    return column >= ContrastTableModel::NormalAAColumn
        && column <= ContrastTableModel::LargeAAAColumn;
}

QString sampleText()
{
    return QStringLiteral("Beispieltext");
}
} // namespace

ContrastTableModel::ContrastTableModel(const ColourScheme *scheme, QObject *parent)
    : QAbstractTableModel(parent)
    , m_scheme(scheme)
{
    // The scheme must not be null, as it is read at once. Nothing is reported here, because no
    // view can be attached yet.
    for (int area = 0; area < areaCount; ++area)
        updateArea(area, false);
    connect(scheme, &ColourScheme::coloursChanged, this, &ContrastTableModel::updateAreas);
}

int ContrastTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : areaCount;
}

int ContrastTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

Contrast::Level ContrastTableModel::levelOf(int column)
{
    // Valid for verdict columns only: another column would read outside the array, so widestText()
    // tests isVerdictColumn() first.
    return levels[column - NormalAAColumn];
}

QString ContrastTableModel::widestText(int column)
{
    switch (column) {
    case AreaColumn:
        return QString::fromUtf8(areaNames[1]);
    case SampleColumn:
        return sampleText();
    case RatioColumn:
        // 21 is the greatest ratio there is, and its "21,00 : 1" has two digits before the comma,
        // so no ratio needs more characters.
        return Contrast::formatRatio(21.0);
    default:
        return isVerdictColumn(column) ? Contrast::verdictText(levelOf(column), false) : QString();
    }
}

QVariant ContrastTableModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes of other models, outside the table or with a parent, so the row can be
    // used as a subscript below without further tests.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Area &area = m_areas[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == AreaColumn)
            return QString::fromUtf8(areaNames[index.row()]);
        if (column == SampleColumn)
            return sampleText();
        if (column == RatioColumn)
            return area.ratioText;
        if (isVerdictColumn(column)) {
            const int verdict = column - NormalAAColumn;
            return Contrast::verdictText(levels[verdict], area.passed[size_t(verdict)]);
        }
        return {};
    case Qt::AccessibleTextRole:
        // What the sample shows, in words: "Schrift #000000 auf Hintergrund #DDDDDD".
        if (column == SampleColumn)
            return QStringLiteral("Schrift ") + HtmlColour::fromColour(area.text)
                + QStringLiteral(" auf Hintergrund ") + HtmlColour::fromColour(area.background);
        return {};
    case Qt::BackgroundRole:
        if (column == SampleColumn)
            return SystemColours::toQColor(area.background);
        return {};
    case Qt::ForegroundRole:
        if (column == SampleColumn)
            return SystemColours::toQColor(area.text);
        return {};
    default:
        return {};
    }
}

QVariant ContrastTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return section < ColumnCount ? QString::fromUtf8(columnNames[section]) : QVariant();
    return section < areaCount ? QString::fromUtf8(areaNames[section]) : QVariant();
}

Qt::ItemFlags ContrastTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ContrastTableModel::updateAreas(ColourScheme::Parts parts)
{
    for (int area = 0; area < areaCount; ++area) {
        // A row depends on exactly two parts, its background and its text; a change of other parts
        // leaves it alone.
        const ColourScheme::Parts areaParts = ColourScheme::flagOf(ColourScheme::backgroundOf(area))
            | ColourScheme::flagOf(ColourScheme::textOf(area));
        if (parts & areaParts)
            updateArea(area, true);
    }
}

void ContrastTableModel::updateArea(int index, bool report)
{
    Area &area = m_areas[size_t(index)];
    const ColourValue background = m_scheme->colour(ColourScheme::backgroundOf(index));
    const ColourValue text = m_scheme->colour(ColourScheme::textOf(index));
    // A part can be flagged although its colour is the same as before; then the row is left as it
    // is. On the first fill the cached values mean nothing yet, so everything is computed.
    if (report && background == area.background && text == area.text)
        return;
    area.background = background;
    area.text = text;
    if (report)
        reportChanged(index, SampleColumn);

    // The ratio's text is made only when the hundredths it shows change.
    const double ratio = Contrast::ratio(text, background);
    // Ratios of 4.561 and 4.567 both give 456 and show "4,56", so a change between them neither
    // makes a new text nor repaints the cell.
    const int hundredths = Contrast::hundredths(ratio);
    if (!report || hundredths != area.hundredths) {
        area.hundredths = hundredths;
        area.ratioText = Contrast::formatRatio(ratio);
        if (report)
            reportChanged(index, RatioColumn);
    }
    // The verdicts are tested against the full ratio, not its hundredths, and even when the shown
    // text stayed the same. Each is stored before its signal, so a view that reads the cell at
    // once gets the new value.
    for (size_t verdict = 0; verdict < area.passed.size(); ++verdict) {
        const bool passed = Contrast::passes(ratio, levels[verdict]);
        if (report && passed == area.passed[verdict])
            continue;
        area.passed[verdict] = passed;
        if (report)
            reportChanged(index, NormalAAColumn + int(verdict));
    }
}

void ContrastTableModel::reportChanged(int area, int column)
{
    const QModelIndex cell = index(area, column);
    emit dataChanged(cell, cell);
}
