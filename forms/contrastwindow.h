#pragma once

#include <QDialog>

#include <memory>

class ColourScheme;
class ContrastTableModel;
class QTableView;

namespace Ui {
class ContrastWindow;
}

// The non-modal tool window "Kontrast": a read-only table of the scheme's three areas (Oben,
// Mitte, Unten), each with a sample of its text on its background, the contrast ratio and the
// verdicts for normal and large text. It is a view of the scheme: a change of colours updates the
// cells of the changed areas in place. Escape and the close button hide it; it is first shown
// below its parent window.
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

    std::unique_ptr<Ui::ContrastWindow> ui;
    ContrastTableModel *m_model;
    bool m_placed = false;
};
