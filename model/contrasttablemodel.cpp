/*
 * Presents the contrast of the scheme's three areas as a read-only table, one row per area, with
 * two more columns at the end while a simulation is on. data() computes no contrast; it reads the
 * values cached in m_areas. A colour change runs from coloursChanged() through updateAreas() to
 * updateArea(), which refreshes the real values, then calls updateSeen() for the simulated ones,
 * and reports the cells that changed. setVision() refills the simulated values silently and then
 * reports the whole table at once.
 */
#include "model/contrasttablemodel.h"

#include "colour/htmlcolour.h"

namespace {
// Indexed by row, in the area order of ColourScheme: top, middle, bottom.
const char *const areaNames[ContrastTableModel::areaCount] = { "Oben", "Mitte", "Unten" };
// Indexed by column. The two simulated columns have to stay last, because columnCount() hides them
// by ending the table before them. The texts are UTF-8 (the ß), hence fromUtf8() where they are
// read.
const char *const columnNames[ContrastTableModel::ColumnCount] = { "Bereich",
                                                                   "Probe",
                                                                   "Kontrast",
                                                                   "Normale Schrift AA",
                                                                   "Normale Schrift AAA",
                                                                   "Große Schrift AA",
                                                                   "Große Schrift AAA",
                                                                   "Simuliert",
                                                                   "Normale Schrift AA simuliert" };
// In the order of the verdict columns: a column's distance from NormalAAColumn is the index here
// and in Area::passed, so the third verdict column has index 2, LargeAA.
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

// A verdict as shown: a sign before the words, so that neither colour nor the words alone tell
// it.
QString withSign(bool passed, const QString &words)
{
    return (passed ? QStringLiteral("\u2713 ") : QStringLiteral("\u2717 ")) + words;
}
} // namespace

ContrastTableModel::ContrastTableModel(const ColourScheme *scheme, QObject *parent)
    : QAbstractTableModel(parent)
    , m_scheme(scheme)
{
    // Filled before connecting and without reports, as no view can be attached yet.
    for (int area = 0; area < areaCount; ++area)
        updateArea(area, false);
    connect(scheme, &ColourScheme::coloursChanged, this, &ContrastTableModel::updateAreas);
}

void ContrastTableModel::setScheme(const ColourScheme *scheme)
{
    if (scheme == m_scheme)
        return;
    // The former scheme must still exist at this point. Without the disconnect its changes would
    // go on triggering updates for a scheme that is no longer shown.
    disconnect(m_scheme, &ColourScheme::coloursChanged, this, &ContrastTableModel::updateAreas);
    m_scheme = scheme;
    connect(scheme, &ColourScheme::coloursChanged, this, &ContrastTableModel::updateAreas);
    // Reports are on, so an area whose two colours are the same in both schemes causes no repaint.
    for (int area = 0; area < areaCount; ++area)
        updateArea(area, true);
}

int ContrastTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : areaCount;
}

int ContrastTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The simulated columns are there only while a simulation is on.
    return m_vision.isNormal() ? SimulatedRatioColumn : ColumnCount;
}

Contrast::Level ContrastTableModel::levelOf(int column)
{
    // The column must be a verdict column; another one would index outside levels. widestText()
    // checks this before calling.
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
    case SimulatedRatioColumn:
        // 21 is the top of the WCAG ratio scale, black on white: (1 + 0.05) / (0 + 0.05) = 21.
        return Contrast::formatRatio(21.0);
    case SimulatedMarkColumn:
        return withSign(false, failsUnderSimulationText());
    default:
        // The failing wording is the one measured for a verdict column; an unknown column gives an
        // empty text.
        return isVerdictColumn(column)
            ? withSign(false, Contrast::verdictText(levelOf(column), false))
            : QString();
    }
}

QString ContrastTableModel::failsUnderSimulationText()
{
    return QStringLiteral("unter Simulation nicht erfüllt");
}

QString ContrastTableModel::sameAsNormalText()
{
    return QStringLiteral("wie normal");
}

QVariant ContrastTableModel::data(const QModelIndex &index, int role) const
{
    // The check also compares with the current columnCount(), so an index into the simulated
    // columns is refused under normal vision. Past this line the row can index m_areas and
    // areaNames.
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
        if (column == SimulatedRatioColumn)
            return m_vision.isNormal() ? area.ratioText : area.seenRatioText;
        if (column == SimulatedMarkColumn)
            return !m_vision.isNormal() && area.failsOnlyAsSeen
                ? withSign(false, failsUnderSimulationText())
                : sameAsNormalText();
        if (isVerdictColumn(column)) {
            const size_t verdict = size_t(column - NormalAAColumn);
            return withSign(area.passed[verdict],
                            Contrast::verdictText(levels[verdict], area.passed[verdict]));
        }
        return {};
    case Qt::AccessibleTextRole:
        // What the sample shows, in words: "Schrift #000000 auf Hintergrund #DDDDDD".
        if (column == SampleColumn)
            return QStringLiteral("Schrift ") + HtmlColour::fromColour(area.text)
                + QStringLiteral(" auf Hintergrund ") + HtmlColour::fromColour(area.background);
        // The verdicts in words: the sign would be read out as its character's name.
        if (isVerdictColumn(column)) {
            const size_t verdict = size_t(column - NormalAAColumn);
            return Contrast::verdictText(levels[verdict], area.passed[verdict]);
        }
        if (column == SimulatedMarkColumn)
            return !m_vision.isNormal() && area.failsOnlyAsSeen ? failsUnderSimulationText()
                                                                : sameAsNormalText();
        // With no value here, Qt's accessibility falls back to the display text, which reads well
        // as it is for the names and ratios.
        return {};
    case Qt::AccessibleDescriptionRole:
        // "Simuliert Oben": the ratio as seen, told apart from the real one.
        if (column == SimulatedRatioColumn)
            return QStringLiteral("Simuliert ") + QString::fromUtf8(areaNames[index.row()]);
        return {};
    // The sample shows the pair as seen; its accessible text keeps the real codes.
    case Qt::BackgroundRole:
        if (column == SampleColumn)
            return m_vision.isNormal() ? area.background : area.seenBackground;
        return {};
    case Qt::ForegroundRole:
        if (column == SampleColumn)
            return m_vision.isNormal() ? area.text : area.seenText;
        return {};
    default:
        return {};
    }
}

QString ContrastTableModel::areaName(int area)
{
    return QString::fromUtf8(areaNames[area]);
}

QVariant ContrastTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Bounded by the current column count rather than ColumnCount, so the simulated headings come
    // and go with their columns.
    if (orientation == Qt::Horizontal)
        return section < columnCount() ? QString::fromUtf8(columnNames[section]) : QVariant();
    return section < areaCount ? QString::fromUtf8(areaNames[section]) : QVariant();
}

Qt::ItemFlags ContrastTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ContrastTableModel::setVision(const ColourVision &vision)
{
    if (vision == m_vision)
        return;
    const bool wasNormal = m_vision.isNormal();
    // Only the strength can matter here, and nothing shown depends on it under normal vision: it
    // is stored without a report.
    if (wasNormal && vision.isNormal()) {
        m_vision = vision;
        return;
    }
    // The begin call has to come before m_vision changes, since columnCount() is derived from it
    // and views must still see the old count. Both visions being normal was dealt with above, so
    // wasNormal here means that a simulation is being switched on. Going from one simulation to
    // another changes no columns.
    if (wasNormal)
        beginInsertColumns(QModelIndex(), SimulatedRatioColumn, SimulatedMarkColumn);
    else if (vision.isNormal())
        beginRemoveColumns(QModelIndex(), SimulatedRatioColumn, SimulatedMarkColumn);
    m_vision = vision;
    // The simulated values are not kept up to date under normal vision, so they are computed
    // afresh for the three areas. No reports are made, because cells must not be announced between
    // the begin and end calls.
    if (!vision.isNormal()) {
        for (int area = 0; area < areaCount; ++area)
            updateSeen(area, false);
    }
    if (wasNormal)
        endInsertColumns();
    else if (vision.isNormal())
        endRemoveColumns();
    // The samples (and the simulated ratios and marks) of every area may have changed; a new
    // simulation is rare enough to repaint the whole table.
    emit dataChanged(index(0, 0), index(areaCount - 1, columnCount() - 1));
}

void ContrastTableModel::updateAreas(ColourScheme::Parts parts)
{
    // A change of the top text alone has flag 2; the top area's parts are 1 | 2 = 3 and match, the
    // middle area's are 4 | 8 = 12 and do not.
    for (int area = 0; area < areaCount; ++area) {
        if (parts & ColourScheme::partsOfArea(area))
            updateArea(area, true);
    }
}

void ContrastTableModel::updateArea(int index, bool report)
{
    // Without report the values are written and computed unconditionally, since the cache may hold
    // nothing meaningful yet. With report, an unchanged pair ends the work early: its ratios,
    // verdicts and simulated values still hold, as setVision() refreshes the latter itself.
    Area &area = m_areas[size_t(index)];
    const QColor &background = m_scheme->colour(ColourScheme::backgroundOf(index));
    const QColor &text = m_scheme->colour(ColourScheme::textOf(index));
    if (report && background == area.background && text == area.text)
        return;
    area.background = background;
    area.text = text;
    if (report)
        reportChanged(index, SampleColumn);

    // The ratio's text is made only when the hundredths it shows change.
    const double ratio = Contrast::ratio(text, background);
    const int hundredths = Contrast::hundredths(ratio);
    if (!report || hundredths != area.hundredths) {
        area.hundredths = hundredths;
        area.ratioText = Contrast::formatRatio(ratio);
        if (report)
            reportChanged(index, RatioColumn);
    }
    // The verdicts are judged on the ratio itself, not on the shown hundredths, and so are checked
    // even when the text stays. By the WCAG limits 3, 4.5 and 7, a rise from 4.2 to 5.0 flips
    // normal AA and large AAA and reports those two cells.
    for (size_t verdict = 0; verdict < area.passed.size(); ++verdict) {
        const bool passed = Contrast::passes(ratio, levels[verdict]);
        if (report && passed == area.passed[verdict])
            continue;
        area.passed[verdict] = passed;
        if (report)
            reportChanged(index, NormalAAColumn + int(verdict));
    }
    // Under normal vision the pair as seen is the real one, and the simulated columns are not
    // there: nothing more to do.
    if (!m_vision.isNormal())
        updateSeen(index, report);
}

// The pair as seen under the simulation, its ratio and the mark; reports the cells that changed
// (the sample was reported with the real pair).
void ContrastTableModel::updateSeen(int index, bool report)
{
    // Needs the area's real pair and passed[0] to be current, which is why updateArea() calls this
    // last.
    Area &area = m_areas[size_t(index)];
    const QColor background = m_vision.simulate(area.background);
    const QColor text = m_vision.simulate(area.text);
    if (!report || background != area.seenBackground || text != area.seenText) {
        area.seenBackground = background;
        area.seenText = text;
        const double ratio = Contrast::ratio(text, background);
        // Kept in the area because the mark below needs it also when the seen pair did not change
        // and this block is skipped.
        area.seenPassesNormalAA = Contrast::passes(ratio, Contrast::Level::NormalAA);
        const int hundredths = Contrast::hundredths(ratio);
        if (!report || hundredths != area.seenHundredths) {
            area.seenHundredths = hundredths;
            area.seenRatioText = Contrast::formatRatio(ratio);
            if (report)
                reportChanged(index, SimulatedRatioColumn);
        }
    }
    // passed[0] is the verdict AA for normal text (levels[0]).
    const bool failsOnlyAsSeen = area.passed[0] && !area.seenPassesNormalAA;
    // Checked even for an unchanged seen pair, as the real verdict is half of the mark. With a
    // seen ratio of 4.2, a real ratio of 5.0 sets the mark; when the real one drops to 4.3 both
    // fail the limit of 4.5 and the mark goes.
    if (!report || failsOnlyAsSeen != area.failsOnlyAsSeen) {
        area.failsOnlyAsSeen = failsOnlyAsSeen;
        if (report)
            reportChanged(index, SimulatedMarkColumn);
    }
}

void ContrastTableModel::reportChanged(int area, int column)
{
    // No roles are named, which tells views that any role of the cell may have changed: its text,
    // its colours and what a screen reader is given. A simulated column has a valid index only
    // while a simulation is on.
    const QModelIndex cell = index(area, column);
    emit dataChanged(cell, cell);
}
