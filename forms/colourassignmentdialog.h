#pragma once

#include "formats/colourassignment.h"
#include "formats/schemeformat.h"

#include <QDialog>
#include <QIcon>

#include <array>
#include <memory>
#include <vector>

class QComboBox;

namespace Ui {
class ColourAssignmentDialog;
}

// "Farben zuordnen": a file's colours under its own names, in a list with their codes on each
// page, and for each part of each page a choice among them, preset by the guess from the names.
// The dark page's choices are shown only for a file that has dark colours. OK (or Enter) takes
// the choices, Escape and "Abbrechen" leave them.
class ColourAssignmentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ColourAssignmentDialog(QWidget *parent = nullptr);
    ~ColourAssignmentDialog() override;

    // Shows the colours of file (a result that needs an assignment) read from the file named
    // fileName, each part preset by the guess, the first choice focused.
    void setFile(const QString &fileName, const SchemeFormat::Result &file);

    // The choices as they stand, for the light page and the dark page in part order.
    ColourAssignment::Choice lightChoice() const { return choiceOf(m_lightCombos); }
    ColourAssignment::Choice darkChoice() const { return choiceOf(m_darkCombos); }
    // What the import sets with them.
    SchemeFormat::Result assigned() const;

private:
    using Combos = std::array<QComboBox *, ColourScheme::partCount>;
    enum class Page { Light, Dark };

    void fillList();
    void fill(const Combos &combos, Page page, const ColourAssignment::Choice &preset);
    static ColourAssignment::Choice choiceOf(const Combos &combos);

    std::unique_ptr<Ui::ColourAssignmentDialog> ui;
    Combos m_lightCombos {};
    Combos m_darkCombos {};
    SchemeFormat::Result m_file;
    // Each file colour's swatch on the light page and on the dark page.
    std::vector<std::array<QIcon, 2>> m_swatches;
};
