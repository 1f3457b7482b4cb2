/*
 * Lets the user match the colours of a loaded file to the parts of the scheme, separately for the
 * light and the dark page. setFile() must come first: it stores the file and one pair of swatches
 * per colour, and the list and the combo boxes are then filled from those. The file's colours are
 * identified throughout by their index in fileColours, which each combo box item carries as its
 * data. The choices are kept nowhere but in the combo boxes, so assigned() reads them anew at each
 * call and combines them with the stored file.
 */
#include "forms/colourassignmentdialog.h"
#include "ui_colourassignmentdialog.h"

#include "colour/htmlcolour.h"
#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/colourswatches.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {
// The place in the combo boxes of the file's first colour, after "(unverändert)".
constexpr int firstColourItem = 1;

QIcon swatchIcon(const QColor &colour, const QColor &frame)
{
    return QIcon(ColourSwatches::pixmap({ colour }, frame));
}

// Tests whether the optional holds a value, not which colour it is, so a black dark colour counts
// too. An empty file gives false.
bool hasDarkColours(const SchemeFormat::Result &file)
{
    return std::any_of(file.fileColours.begin(), file.fileColours.end(),
                       [](const SchemeFormat::FileColour &colour) { return colour.dark; });
}
} // namespace

ColourAssignmentDialog::ColourAssignmentDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ColourAssignmentDialog>())
{
    ApplicationSetup::applyFormLook(this);
    ui->setupUi(this);
    // This replaces the whole set of window flags, so a button not named here, such as minimise or
    // help, is not requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The position in these arrays is the part number that fill() and choiceOf() use for a Choice.
    // Both arrays must therefore keep the same part order, and they can be filled only after
    // setupUi() has created the boxes.
    m_lightCombos = { ui->lightTopBackgroundCombo,    ui->lightTopTextCombo,
                      ui->lightMiddleBackgroundCombo, ui->lightMiddleTextCombo,
                      ui->lightBottomBackgroundCombo, ui->lightBottomTextCombo };
    m_darkCombos = { ui->darkTopBackgroundCombo,    ui->darkTopTextCombo,
                     ui->darkMiddleBackgroundCombo, ui->darkMiddleTextCombo,
                     ui->darkBottomBackgroundCombo, ui->darkBottomTextCombo };
    // Each choice is named as the main window names its part; those of the dark page say so.
    const QString dark = QStringLiteral("Dunkle Seite, ");
    AccessibleNames::apply({
        { ui->fileColourList, QStringLiteral("Farben der Datei") },
        { ui->lightTopBackgroundCombo, QStringLiteral("Oben: Hintergrund") },
        { ui->lightTopTextCombo, QStringLiteral("Oben: Schrift") },
        { ui->lightMiddleBackgroundCombo, QStringLiteral("Mitte: Hintergrund") },
        { ui->lightMiddleTextCombo, QStringLiteral("Mitte: Schrift") },
        { ui->lightBottomBackgroundCombo, QStringLiteral("Unten: Hintergrund") },
        { ui->lightBottomTextCombo, QStringLiteral("Unten: Schrift") },
        { ui->darkTopBackgroundCombo, dark + QStringLiteral("Oben: Hintergrund") },
        { ui->darkTopTextCombo, dark + QStringLiteral("Oben: Schrift") },
        { ui->darkMiddleBackgroundCombo, dark + QStringLiteral("Mitte: Hintergrund") },
        { ui->darkMiddleTextCombo, dark + QStringLiteral("Mitte: Schrift") },
        { ui->darkBottomBackgroundCombo, dark + QStringLiteral("Unten: Hintergrund") },
        { ui->darkBottomTextCombo, dark + QStringLiteral("Unten: Schrift") },
    });
    // German whatever translation is loaded; OK takes Enter, Escape cancels.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ColourAssignmentDialog::~ColourAssignmentDialog() = default;

void ColourAssignmentDialog::setFile(const QString &fileName, const SchemeFormat::Result &file)
{
    // Stored before anything is filled, because fillList() and fill() read the colours from
    // m_file, as assigned() does later.
    m_file = file;
    ui->introLabel->setText(
        QStringLiteral(
            "Die Datei „%1“ nennt ihre Farben mit eigenen Namen. Wählen Sie für jeden Teil "
            "des Schemas eine ihrer Farben; „(unverändert)“ lässt den Teil, wie er ist.")
            .arg(fileName));
    // One swatch per colour and page, shared by the list and the combo boxes.
    const QColor frame = palette().color(QPalette::WindowText);
    // Swatches are looked up by the colour's index, so those of a previous file must go first.
    m_swatches.clear();
    m_swatches.reserve(file.fileColours.size());
    for (const SchemeFormat::FileColour &colour : file.fileColours) {
        // A page without a colour still gets an empty icon, which keeps index 0 for light and 1
        // for dark.
        m_swatches.push_back({ colour.light ? swatchIcon(*colour.light, frame) : QIcon(),
                               colour.dark ? swatchIcon(*colour.dark, frame) : QIcon() });
    }
    fillList();
    const ColourAssignment::Choice guess = ColourAssignment::guess(file.fileColours);
    fill(m_lightCombos, Page::Light, guess);
    const bool dark = hasDarkColours(file);
    // Filled even when the group is about to be hidden: without dark colours each box is left with
    // "(unverändert)" alone, so no choice from an earlier file survives in darkChoice().
    fill(m_darkCombos, Page::Dark, dark ? guess : ColourAssignment::Choice {});
    ui->darkGroup->setVisible(dark);
    ui->fileColourList->setColumnHidden(2, !dark);
    // Comes after the dark group and column are shown or hidden, so that the size fits what is
    // visible.
    adjustSize();
    m_lightCombos[0]->setFocus(Qt::OtherFocusReason);
}

SchemeFormat::Result ColourAssignmentDialog::assigned() const
{
    return ColourAssignment::assigned(m_file, lightChoice(), darkChoice());
}

// One row per colour: its name, then on each page its code with a swatch beside it.
void ColourAssignmentDialog::fillList()
{
    QTreeWidget *list = ui->fileColourList;
    list->clear();
    for (size_t i = 0; i < m_file.fileColours.size(); ++i) {
        const SchemeFormat::FileColour &colour = m_file.fileColours[i];
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, colour.name);
        const std::optional<QColor> pages[] = { colour.light, colour.dark };
        // Column 0 is the name, so column 1 is the light page (index 0) and column 2 the dark page
        // (index 1). A missing colour leaves its cell blank.
        for (int column = 1; column <= 2; ++column) {
            if (const std::optional<QColor> &shown = pages[column - 1]) {
                item->setText(column, HtmlColour::fromColour(*shown));
                item->setIcon(column, m_swatches[i][size_t(column - 1)]);
            }
        }
    }
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

// Each combo box offers "(unverändert)" and the file's colours that have a colour on the page,
// and starts at the preset one (or "(unverändert)").
void ColourAssignmentDialog::fill(const Combos &combos, Page page,
                                  const ColourAssignment::Choice &preset)
{
    for (size_t part = 0; part < combos.size(); ++part) {
        QComboBox *combo = combos[part];
        // Once the box is empty, the first item added becomes the current one, so "(unverändert)"
        // stands unless a preset is found below.
        combo->clear();
        combo->addItem(QStringLiteral("(unverändert)"));
        for (size_t i = 0; i < m_file.fileColours.size(); ++i) {
            const SchemeFormat::FileColour &colour = m_file.fileColours[i];
            const std::optional<QColor> &shown = page == Page::Dark ? colour.dark : colour.light;
            if (!shown)
                continue;
            // The index travels with the item because skipped colours shift the positions. With
            // three colours of which the second has no light value, the third is item 2 on the
            // light page and carries index 2, whereas counting back from its position would give
            // 1.
            combo->addItem(m_swatches[i][page == Page::Dark ? 1 : 0],
                           colour.name + QStringLiteral(" (") + HtmlColour::fromColour(*shown)
                               + u')',
                           QVariant::fromValue(qulonglong(i)));
            // The item just added is the last one. A preset colour that has no value on this page
            // was skipped above, so its part stays at "(unverändert)".
            if (preset[part] == i)
                combo->setCurrentIndex(combo->count() - 1);
        }
    }
}

ColourAssignment::Choice ColourAssignmentDialog::choiceOf(const Combos &combos)
{
    ColourAssignment::Choice choice;
    for (size_t part = 0; part < combos.size(); ++part) {
        const QComboBox *combo = combos[part];
        // Item 0 and an empty selection (-1) both leave the part as a new Choice has it. Otherwise
        // the data, not the position, gives the index into fileColours.
        if (combo->currentIndex() >= firstColourItem)
            choice[part] = size_t(combo->currentData().toULongLong());
    }
    return choice;
}
