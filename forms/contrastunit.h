#pragma once

#include "colour/colourvalue.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class ContrastRow;
class ColourScheme;

namespace Ui {
class TContrastForm;
}

// The non-modal tool window "Kontrast" over the main window: for each area of the preview page
// (Oben, Mitte, Unten) a sample of its text on its background, the contrast ratio and the verdicts
// for normal and large text. It works from the codes in the main window's captions, the same codes
// a save stores. Escape and the close button hide it.
class TContrastForm : public QDialog
{
    Q_OBJECT

public:
    TContrastForm(ColourScheme *scheme, QWidget *parent);
    ~TContrastForm() override;

    // The component (1-6) whose colour has just changed: only its area's row is brought up to
    // date, and only texts that change are set.
    void componentChanged(int component);
    // All three rows.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Row
    {
        ContrastRow *view = nullptr;
        // The colours the row shows; an impossible value until it is first filled.
        ColourValue background = 0xFFFFFFFF;
        ColourValue text = 0xFFFFFFFF;
        // What the ratio and the verdicts show; impossible values until first filled.
        int hundredths = -1;
        std::array<signed char, 4> passed = { -1, -1, -1, -1 };
    };
    void setUpRows();
    void applyAccessibleNames();
    void updateRow(int area);
    void placeOverMainWindow();

    std::unique_ptr<Ui::TContrastForm> ui;
    ColourScheme *m_scheme;
    std::array<Row, 3> m_rows;
    bool m_placed = false;
};
