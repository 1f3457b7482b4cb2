/*
 * Shows three rows, one per area, with a colour sample, its contrast ratio and four verdicts.
 * Changes arrive through coloursChanged, componentChanged() or refresh(), and each path ends in
 * updateRow(), which reads the codes from the scheme and compares them with what the Row last
 * showed, so unchanged parts are not set again. The signal is ignored while the form is hidden;
 * showEvent() makes up for it by refreshing the rows before they appear.
 */
#include "forms/contrastunit.h"
#include "ui_contrastunit.h"

#include "colour/colourscheme.h"
#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/contrastrow.h"

#include <QScreen>

namespace {
constexpr int clientWidth = 600;
constexpr int clientHeight = 113;

// The verdict columns, left to right.
constexpr Contrast::Level levels[4] = { Contrast::Level::NormalAA, Contrast::Level::NormalAAA,
                                        Contrast::Level::LargeAA, Contrast::Level::LargeAAA };

} // namespace

TContrastForm::TContrastForm(ColourScheme *scheme, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TContrastForm>())
    , m_scheme(scheme)
{
    ui->setupUi(this);
    // A tool window over the main window, with a title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The main window stays usable while this one is open.
    setModal(false);
    setFixedSize(clientWidth, clientHeight);
    ApplicationSetup::applyFormLook(this);
    // Needs the widgets from setupUi(), and has to run before the first updateRow(), which
    // dereferences row.view.
    setUpRows();
    applyAccessibleNames();
    connect(m_scheme, &ColourScheme::coloursChanged, this, [this](ColourScheme::Parts parts) {
        if (!isVisible())
            return;
        // Either colour of an area affects its ratio, so a row is updated when its background or
        // its text is among the changed parts.
        for (int area = 0; area < 3; ++area) {
            if (parts
                & (ColourScheme::flagOf(ColourScheme::backgroundOf(area))
                   | ColourScheme::flagOf(ColourScheme::textOf(area))))
                updateRow(area);
        }
    });
}

TContrastForm::~TContrastForm() = default;

void TContrastForm::setUpRows()
{
    // The index is the area number that backgroundOf() and textOf() take in updateRow().
    m_rows[0].view = ui->ZeileOben;
    m_rows[1].view = ui->ZeileMitte;
    m_rows[2].view = ui->ZeileUnten;
    // The parts of a row, under the column heads.
    const QRect sample(0, 0, 100, 21);
    const QRect ratio(108, 4, 64, 13);
    std::array<QRect, 4> verdicts;
    // Columns start 90 pixels apart and are 86 wide: the first starts at 180, the last at 450.
    for (int i = 0; i < 4; ++i)
        verdicts[size_t(i)] = QRect(180 + 90 * i, 4, 86, 13);
    const QFont sampleFont = ApplicationSetup::formFont(13);
    for (Row &row : m_rows) {
        row.view->setFixedSize(row.view->size());
        row.view->setPartRects(sample, ratio, verdicts);
        row.view->setSampleFont(sampleFont);
        row.view->setSampleText(QStringLiteral("Beispieltext"));
    }
}

void TContrastForm::applyAccessibleNames()
{
    AccessibleNames::apply({
        { this, QStringLiteral("Kontrast") },
        { ui->LBereich, QStringLiteral("Spaltenkopf Bereich") },
        { ui->LProbe, QStringLiteral("Spaltenkopf Probe") },
        { ui->LKontrast, QStringLiteral("Spaltenkopf Kontrastverhältnis") },
        { ui->LNormal, QStringLiteral("Spaltenkopf normale Schrift") },
        { ui->LGross, QStringLiteral("Spaltenkopf große Schrift") },
        { ui->LOben, QStringLiteral("Bereich Oben") },
        { ui->ZeileOben, QStringLiteral("Zeile Oben") },
        { ui->LMitte, QStringLiteral("Bereich Mitte") },
        { ui->ZeileMitte, QStringLiteral("Zeile Mitte") },
        { ui->LUnten, QStringLiteral("Bereich Unten") },
        { ui->ZeileUnten, QStringLiteral("Zeile Unten") },
    });
    // The parts of the rows: "Probe Oben", "Kontrast Oben", "Oben: normale Schrift, AA", ...
    const char *const areas[3] = { "Oben", "Mitte", "Unten" };
    // In the order of levels, because updateRow() puts the verdict for levels[i] into column i.
    const char *const columns[4] = { "normale Schrift, AA", "normale Schrift, AAA",
                                     "große Schrift, AA", "große Schrift, AAA" };
    for (size_t area = 0; area < 3; ++area) {
        ContrastRow *view = m_rows[area].view;
        const QString name = QString::fromUtf8(areas[area]);
        view->setPartName(ContrastRow::Sample, QStringLiteral("Probe ") + name);
        view->setPartName(ContrastRow::Ratio, QStringLiteral("Kontrast ") + name);
        for (int i = 0; i < 4; ++i)
            view->setPartName(ContrastRow::FirstVerdict + i,
                              name + QStringLiteral(": ") + QString::fromUtf8(columns[i]));
    }
}

void TContrastForm::componentChanged(int component)
{
    // Components come in pairs per area: 1 and 2 give row 0, 3 and 4 row 1, 5 and 6 row 2. Other
    // numbers are ignored.
    if (component >= 1 && component <= 6)
        updateRow((component - 1) / 2);
}

void TContrastForm::refresh()
{
    for (int area = 0; area < 3; ++area)
        updateRow(area);
}

void TContrastForm::updateRow(int area)
{
    const QString backgroundCode = m_scheme->code(ColourScheme::backgroundOf(area));
    const QString textCode = m_scheme->code(ColourScheme::textOf(area));
    const ColourValue background = HtmlColour::toColour(backgroundCode);
    const ColourValue text = HtmlColour::toColour(textCode);
    Row &row = m_rows[size_t(area)];
    // Ratio and verdicts depend on these two values alone, so equal values leave nothing to do.
    if (background == row.background && text == row.text)
        return;
    row.background = background;
    row.text = text;
    // Whatever changes in the row is repainted together.
    const ContrastRow::ChangeScope together(*row.view);
    row.view->setSample(background, text,
                        QStringLiteral("Schrift ") + textCode + QStringLiteral(" auf Hintergrund ")
                            + backgroundCode);

    // Texts are made and set only where what they show changes.
    const double ratio = Contrast::ratio(text, background);
    const int hundredths = Contrast::hundredths(ratio);
    if (hundredths != row.hundredths) {
        row.hundredths = hundredths;
        row.view->setRatioText(Contrast::formatRatio(ratio));
    }
    for (size_t i = 0; i < 4; ++i) {
        const bool passed = Contrast::passes(ratio, levels[i]);
        if (row.passed[i] == int(passed))
            continue;
        row.passed[i] = passed;
        row.view->setVerdictText(int(i), Contrast::verdictText(levels[i], passed));
    }
}

void TContrastForm::showEvent(QShowEvent *event)
{
    // While hidden the rows were not kept up to date.
    refresh();
    // Only the first showing places the window; later ones leave its position alone.
    if (!m_placed) {
        m_placed = true;
        placeOverMainWindow();
    }
    QDialog::showEvent(event);
}

// Below the main window where the screen has room, else over its lower edge; centred on it.
void TContrastForm::placeOverMainWindow()
{
    // Needs a parent: its frame is the reference for both axes.
    const QRect main = parentWidget()->frameGeometry();
    const QSize frame = frameGeometry().size();
    int x = main.x() + (main.width() - frame.width()) / 2;
    int y = main.bottom() + 1;
    if (const QScreen *screen = parentWidget()->screen()) {
        const QRect available = screen->availableGeometry();
        // bottom() is the last row inside the rectangle, hence the + 1: with a last row of 1039
        // and a frame 140 high, y is at most 900.
        y = qMin(y, available.bottom() + 1 - frame.height());
        // The inner qMax() keeps the upper bound from falling below left() when the frame is wider
        // than the screen; the left edge then stays visible.
        x = qBound(available.left(), x,
                   qMax(available.left(), available.right() + 1 - frame.width()));
        // Comes last so that the top edge wins when the frame is taller than the screen, keeping
        // the title bar in view.
        y = qMax(available.top(), y);
    }
    move(x, y);
}
