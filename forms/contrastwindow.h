#pragma once

#include "colour/colourscheme.h"
#include "colour/verdictmemory.h"

#include <QDialog>

#include <memory>

class ContrastTableModel;
class QTableView;

namespace Ui {
class ContrastWindow;
}

// The non-modal tool window "Kontrast": a read-only table of the scheme's three areas (Oben,
// Mitte, Unten), each with a sample of its text on its background, the contrast ratio and the
// verdicts for normal and large text. It is a view of the scheme: a change of colours updates the
// cells of the changed areas in place. Escape and the close button hide it; it is first shown
// below its parent window. While it is shown, a verdict that the user's mixing flips is announced
// to screen readers, once per flip.
class ContrastWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ContrastWindow(ColourScheme *scheme, QWidget *parent = nullptr);
    ~ContrastWindow() override;

    QTableView *table() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpTable();
    void fitTable();
    void placeBelowParent();
    void announceFlippedVerdicts(ColourScheme::Parts parts);
    double ratioOf(int area) const;

    std::unique_ptr<Ui::ContrastWindow> ui;
    ColourScheme *m_scheme;
    ContrastTableModel *m_model;
    // The verdicts last announced or shown, per area.
    VerdictMemory m_verdicts;
    bool m_placed = false;
};
