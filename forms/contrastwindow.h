#pragma once

#include "colour/colourvision.h"
#include "model/colourscheme.h"
#include "model/schemepages.h"
#include "model/verdictmemory.h"

#include <QColor>
#include <QDialog>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class ColourVisionSimulation;
class ContrastTableModel;
class QPushButton;
class QTableView;
class QUndoStack;

namespace Ui {
class ContrastWindow;
}

// The non-modal tool window "Kontrast": a read-only table of the scheme's three areas (Oben,
// Mitte, Unten), each with a sample of its text on its background, the contrast ratio and the
// verdicts for normal and large text. It is a view of the scheme: a change of colours updates the
// cells of the changed areas in place. Escape and the close button hide it; it is first shown
// below its parent window. Under a colour-vision simulation the samples show the colours as
// seen, and two more columns the ratio as seen ("Simuliert") and the areas that fail AA for normal
// text only as seen.
//
// Below the table, for each area, "Schrift anpassen" and "Hintergrund anpassen" set the area's text
// or background to the nearest colour that reaches the target chosen above the table (AA 4.5 : 1 or
// AAA 7 : 1, ContrastProposal::nearest); each button names its proposal, or says that none exists.
// "Alle Bereiche anpassen" sets, for every area below the target, the nearer (in OKLab) of its two
// proposals, all as one step. "Eine Schrift für alle Bereiche" sets the three texts to the one
// colour that reaches the target on all three backgrounds and is nearest to the three texts
// together (ContrastProposal::nearestForAll). While "Auch unter Simulation erreichen" is checked
// and a simulation is on, every proposal reaches the target as seen too, and an area that misses it
// only as seen counts as missing it.
// The proposals are worked out when the colours have stopped changing for a moment, or at once when
// a button is pointed at, focused or pressed, never inside a change of the scheme.
//
// While the window is shown, a verdict that the user's mixing flips is announced to screen
// readers, once per flip.
class ContrastWindow : public QDialog
{
    Q_OBJECT

public:
    // An applied proposal is a command on undoStack.
    // The window shows the pages' shown page; one line below the table tells how the other page
    // fares.
    ContrastWindow(SchemePages *pages, QUndoStack *undoStack, QWidget *parent = nullptr);
    ~ContrastWindow() override;

    QTableView *table() const;
    // The ratio a proposal has to reach: 4.5 or 7.
    double targetRatio() const;
    // The vision a proposal must reach the target with as well, besides normal vision: the
    // simulation's while "Auch unter Simulation erreichen" is checked and one is on.
    ColourVision proposalVision() const;
    QPushButton *proposalButton(ColourScheme::Part part) const;
    QPushButton *allAreasButton() const;
    QPushButton *commonTextButton() const;

    // How long the colours must stay unchanged before the proposals are worked out.
    static constexpr int settleMilliseconds = 150;

    // Follows this simulation from now on; without one the window shows normal vision.
    void setSimulation(const ColourVisionSimulation *simulation);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpTable();
    void fitTable();
    void showSimulation();
    void placeBelowParent();
    void keepOnScreen();
    void recordVerdicts(ColourScheme::Parts parts);
    void onShownPageChanged();
    void showPageNotes();
    void showOtherPage();
    void showSimulatedMisses();
    void showOutcome(QPushButton *button, const std::vector<QColor> &colours,
                     const QString &outcome);
    void onUndoIndexChanged(int index);
    double ratioOf(int area) const;

    void setUpProposals();
    void outdateProposals(ColourScheme::Parts parts);
    void outdateEveryProposal();
    void startProposalTimer();
    void proposalTimerFired();
    void updateOutdatedProposals();
    void updateProposal(ColourScheme::Part part);
    void applyProposal(ColourScheme::Part part);
    bool missesTarget(int area) const;
    QString ratioText(const QColor &first, const QColor &second) const;
    void updateAllAreas();
    void applyAllAreas();
    void updateCommonText();
    void applyCommonText();

    std::unique_ptr<Ui::ContrastWindow> ui;
    ContrastTableModel *m_model;
    const ColourVisionSimulation *m_simulation = nullptr;
    bool m_placed = false;

    SchemePages *m_pages;
    // The shown page.
    ColourScheme *m_scheme;
    QUndoStack *m_undoStack;
    // Per part: the colour its button sets, and whether that is still to be worked out.
    std::array<std::optional<QColor>, ColourScheme::partCount> m_proposals {};
    std::array<bool, ColourScheme::partCount> m_proposalOutdated {};
    // The colours "Alle Bereiche anpassen" sets, when it can fix an area.
    std::optional<ColourScheme::Colours> m_allAreasColours;
    bool m_allAreasOutdated = true;
    // The one text colour for all areas, when it changes a text.
    std::optional<QColor> m_commonText;
    bool m_commonTextOutdated = true;
    // Started by the first change after a quiet moment; a change while it runs makes it wait
    // once more, so a slider step only sets a flag.
    QTimer m_proposalTimer;
    bool m_changedWhileWaiting = false;

    // The verdicts last shown, per area.
    VerdictMemory m_verdicts;
    // The verdicts the last change flipped, per area, until the undo stack tells whose step it was.
    struct PendingFlips
    {
        int area;
        std::vector<VerdictMemory::Flip> flips;
    };
    std::vector<PendingFlips> m_pendingFlips;
    // The stack's index and count as last seen, and the id of the step below the index.
    int m_undoIndex = 0;
    int m_undoCount = 0;
    int m_topCommandId = -1;
};
