#pragma once

#include <QDialog>

#include <memory>

class ColourScheme;
class ColourVisionSimulation;
class ContrastTableModel;
class QTableView;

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
class ContrastWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ContrastWindow(ColourScheme *scheme, QWidget *parent = nullptr);
    ~ContrastWindow() override;

    QTableView *table() const;

    // Follows this simulation from now on; without one the window shows normal vision.
    void setSimulation(const ColourVisionSimulation *simulation);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpTable();
    void fitTable();
    void showSimulation();
    void placeBelowParent();

    std::unique_ptr<Ui::ContrastWindow> ui;
    ContrastTableModel *m_model;
    const ColourVisionSimulation *m_simulation = nullptr;
    bool m_placed = false;
};
