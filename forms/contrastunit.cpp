#include "forms/contrastunit.h"
#include "ui_contrastunit.h"

#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "forms/mainunit.h"
#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/sampleswatch.h"

#include <QScreen>

namespace {
constexpr int clientWidth = 600;
constexpr int clientHeight = 113;

// The verdict columns, left to right.
constexpr Contrast::Level levels[4] = { Contrast::Level::NormalAA, Contrast::Level::NormalAAA,
                                        Contrast::Level::LargeAA, Contrast::Level::LargeAAA };

// Sets a changing label's text; the label keeps its fixed size, so nothing is laid out again. A
// label's accessible name replaces its text for a screen reader, so the description repeats the
// text.
void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}
} // namespace

TContrastForm::TContrastForm(TMainForm *mainForm)
    : QDialog(mainForm)
    , ui(std::make_unique<Ui::TContrastForm>())
    , m_mainForm(mainForm)
{
    ui->setupUi(this);
    // A tool window over the main window, with a title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(clientWidth, clientHeight);
    ApplicationSetup::applyFormLook(this);
    setUpRows();
    applyAccessibleNames();
}

TContrastForm::~TContrastForm() = default;

void TContrastForm::setUpRows()
{
    m_rows[0] = { ui->ProbeOben,
                  ui->LKontrastOben,
                  { ui->LNormalAAOben, ui->LNormalAAAOben, ui->LGrossAAOben, ui->LGrossAAAOben } };
    m_rows[1]
        = { ui->ProbeMitte,
            ui->LKontrastMitte,
            { ui->LNormalAAMitte, ui->LNormalAAAMitte, ui->LGrossAAMitte, ui->LGrossAAAMitte } };
    m_rows[2]
        = { ui->ProbeUnten,
            ui->LKontrastUnten,
            { ui->LNormalAAUnten, ui->LNormalAAAUnten, ui->LGrossAAUnten, ui->LGrossAAAUnten } };
    const QFont sampleFont = ApplicationSetup::formFont(13);
    for (Row &row : m_rows) {
        row.swatch->setFont(sampleFont);
        row.swatch->setText(QStringLiteral("Beispieltext"));
        // Fixed sizes: a new text repaints the label and asks no layout of its parent.
        row.ratio->setFixedSize(row.ratio->size());
        for (QLabel *verdict : row.verdicts)
            verdict->setFixedSize(verdict->size());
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
        { ui->ProbeOben, QStringLiteral("Probe Oben") },
        { ui->LKontrastOben, QStringLiteral("Kontrast Oben") },
        { ui->LNormalAAOben, QStringLiteral("Oben: normale Schrift, AA") },
        { ui->LNormalAAAOben, QStringLiteral("Oben: normale Schrift, AAA") },
        { ui->LGrossAAOben, QStringLiteral("Oben: große Schrift, AA") },
        { ui->LGrossAAAOben, QStringLiteral("Oben: große Schrift, AAA") },
        { ui->LMitte, QStringLiteral("Bereich Mitte") },
        { ui->ProbeMitte, QStringLiteral("Probe Mitte") },
        { ui->LKontrastMitte, QStringLiteral("Kontrast Mitte") },
        { ui->LNormalAAMitte, QStringLiteral("Mitte: normale Schrift, AA") },
        { ui->LNormalAAAMitte, QStringLiteral("Mitte: normale Schrift, AAA") },
        { ui->LGrossAAMitte, QStringLiteral("Mitte: große Schrift, AA") },
        { ui->LGrossAAAMitte, QStringLiteral("Mitte: große Schrift, AAA") },
        { ui->LUnten, QStringLiteral("Bereich Unten") },
        { ui->ProbeUnten, QStringLiteral("Probe Unten") },
        { ui->LKontrastUnten, QStringLiteral("Kontrast Unten") },
        { ui->LNormalAAUnten, QStringLiteral("Unten: normale Schrift, AA") },
        { ui->LNormalAAAUnten, QStringLiteral("Unten: normale Schrift, AAA") },
        { ui->LGrossAAUnten, QStringLiteral("Unten: große Schrift, AA") },
        { ui->LGrossAAAUnten, QStringLiteral("Unten: große Schrift, AAA") },
    });
}

void TContrastForm::componentChanged(int component)
{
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
    const std::array<QString, 6> codes = m_mainForm->schemeCodes();
    const ColourValue background = HtmlColour::toColour(codes[size_t(2 * area)]);
    const ColourValue text = HtmlColour::toColour(codes[size_t(2 * area + 1)]);
    Row &row = m_rows[size_t(area)];
    if (background == row.background && text == row.text)
        return;
    row.background = background;
    row.text = text;
    row.swatch->setColours(background, text);
    row.swatch->setAccessibleDescription(QStringLiteral("Schrift ") + codes[size_t(2 * area + 1)]
                                         + QStringLiteral(" auf Hintergrund ")
                                         + codes[size_t(2 * area)]);

    // Texts are made and set only where what they show changes.
    const double ratio = Contrast::ratio(text, background);
    const int hundredths = Contrast::hundredths(ratio);
    if (hundredths != row.hundredths) {
        row.hundredths = hundredths;
        showText(row.ratio, Contrast::formatRatio(ratio));
    }
    for (size_t i = 0; i < 4; ++i) {
        const bool passed = Contrast::passes(ratio, levels[i]);
        if (row.passed[i] == int(passed))
            continue;
        row.passed[i] = passed;
        showText(row.verdicts[i], Contrast::verdictText(levels[i], passed));
    }
}

void TContrastForm::showEvent(QShowEvent *event)
{
    // While hidden the rows were not kept up to date.
    refresh();
    if (!m_placed) {
        m_placed = true;
        placeOverMainWindow();
    }
    QDialog::showEvent(event);
}

// Below the main window where the screen has room, else over its lower edge; centred on it.
void TContrastForm::placeOverMainWindow()
{
    const QRect main = m_mainForm->frameGeometry();
    const QSize frame = frameGeometry().size();
    int x = main.x() + (main.width() - frame.width()) / 2;
    int y = main.bottom() + 1;
    if (const QScreen *screen = m_mainForm->screen()) {
        const QRect available = screen->availableGeometry();
        y = qMin(y, available.bottom() + 1 - frame.height());
        x = qBound(available.left(), x,
                   qMax(available.left(), available.right() + 1 - frame.width()));
        y = qMax(available.top(), y);
    }
    move(x, y);
}
