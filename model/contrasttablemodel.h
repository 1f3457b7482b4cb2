#pragma once

#include "colour/colourvision.h"
#include "colour/contrast.h"
#include "model/colourscheme.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <array>

// The contrast of a scheme as a table: one row per area (Oben, Mitte, Unten), columns for the
// area's name, a sample of its text on its background, the contrast ratio and the four verdicts.
// It follows the scheme: a change of colours reports, by dataChanged(), only the cells whose value
// changed, one cell at a time, so a view repaints just those.
//
// The sample cell's display text is the sample text; its colours are its BackgroundRole and
// ForegroundRole, and its accessible text names both codes. Every other cell's text is its value;
// a verdict's text has a sign before its words (✓ met, ✗ not met), its accessible text the words
// alone.
//
// Under a colour-vision simulation (setVision()) the sample shows the colours as seen, and two more
// columns are there: "Simuliert", the ratio of the pair as seen, and a mark for an area whose
// verdict AA for normal text holds with normal vision but not as seen ("wie normal" for the
// others, so no cell is empty). The codes stay the real
// ones. With normal vision the table has the columns up to LargeAAAColumn.
class ContrastTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The columns, left to right. A new column goes in here and in headerData() and data().
    enum Column {
        AreaColumn,
        SampleColumn,
        RatioColumn,
        NormalAAColumn,
        NormalAAAColumn,
        LargeAAColumn,
        LargeAAAColumn,
        SimulatedRatioColumn,
        SimulatedMarkColumn,
        ColumnCount
    };
    static constexpr int areaCount = 3;

    explicit ContrastTableModel(const ColourScheme *scheme, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Enabled and selectable (so assistive technology sees the cells as focusable), never
    // editable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Shows the colours of another scheme (another page of it) from now on.
    void setScheme(const ColourScheme *scheme);

    // "Oben", "Mitte" or "Unten", as the table names the area (0 ... areaCount - 1).
    static QString areaName(int area);
    // The verdict of a verdict column; the columns NormalAAColumn ... LargeAAAColumn.
    static Contrast::Level levelOf(int column);
    // The widest text a column can show, for sizing it once.
    static QString widestText(int column);
    // The text of the mark column for an area that fails AA for normal text only as seen.
    static QString failsUnderSimulationText();
    // The text of the mark column for every other area.
    static QString sameAsNormalText();

    const ColourVision &vision() const { return m_vision; }
    // Shows the samples as seen with this colour vision, and the simulated columns while it is
    // not normal vision (inserted and removed as columns are).
    void setVision(const ColourVision &vision);

private:
    struct Area
    {
        QColor background;
        QColor text;
        int hundredths = 0;
        std::array<bool, 4> passed {};
        QString ratioText;
        // The pair as seen under the simulation, and its ratio.
        QColor seenBackground;
        QColor seenText;
        int seenHundredths = 0;
        bool seenPassesNormalAA = false;
        QString seenRatioText;
        bool failsOnlyAsSeen = false;
    };
    void updateAreas(ColourScheme::Parts parts);
    // Brings an area up to date and reports the cells that changed.
    void updateArea(int area, bool report);
    void updateSeen(int area, bool report);
    void reportChanged(int area, int column);

    const ColourScheme *m_scheme;
    ColourVision m_vision;
    std::array<Area, areaCount> m_areas;
};
