#include "forms/contrastunit.h"
#include "ui_contrastunit.h"

#include "colour/contrast.h"
#include "colour/htmlcolour.h"
#include "forms/mainunit.h"
#include "platform/applicationsetup.h"
#include "platform/sampleswatch.h"

#include <QScreen>

namespace {
constexpr int clientWidth = 600;
constexpr int clientHeight = 113;

// The verdict columns, left to right.
constexpr Contrast::Level levels[4] = { Contrast::Level::NormalAA, Contrast::Level::NormalAAA,
                                        Contrast::Level::LargeAA, Contrast::Level::LargeAAA };

// Accessible names of the window's parts. A label whose text changes carries its name followed by
// ": " and the text, so a screen reader says which row and column a verdict belongs to.
struct AccessibleName
{
    const char *objectName;
    const char *name;
};
const AccessibleName accessibleNames[] = {
    { "TContrastForm", "Kontrast" },
    { "LBereich", "Spaltenkopf Bereich" },
    { "LProbe", "Spaltenkopf Probe" },
    { "LKontrast", "Spaltenkopf Kontrastverhältnis" },
    { "LNormal", "Spaltenkopf normale Schrift" },
    { "LGross", "Spaltenkopf große Schrift" },
    { "LOben", "Bereich Oben" },
    { "ProbeOben", "Probe Oben" },
    { "LKontrastOben", "Kontrast Oben" },
    { "LNormalAAOben", "Oben, normale Schrift" },
    { "LNormalAAAOben", "Oben, normale Schrift" },
    { "LGrossAAOben", "Oben, große Schrift" },
    { "LGrossAAAOben", "Oben, große Schrift" },
    { "LMitte", "Bereich Mitte" },
    { "ProbeMitte", "Probe Mitte" },
    { "LKontrastMitte", "Kontrast Mitte" },
    { "LNormalAAMitte", "Mitte, normale Schrift" },
    { "LNormalAAAMitte", "Mitte, normale Schrift" },
    { "LGrossAAMitte", "Mitte, große Schrift" },
    { "LGrossAAAMitte", "Mitte, große Schrift" },
    { "LUnten", "Bereich Unten" },
    { "ProbeUnten", "Probe Unten" },
    { "LKontrastUnten", "Kontrast Unten" },
    { "LNormalAAUnten", "Unten, normale Schrift" },
    { "LNormalAAAUnten", "Unten, normale Schrift" },
    { "LGrossAAUnten", "Unten, große Schrift" },
    { "LGrossAAAUnten", "Unten, große Schrift" },
};

// The fixed part of a changing label's accessible name: the name it was given at set-up.
const char *const contextProperty = "tintvaneAccessibleContext";

// Sets a changing label's text and its accessible name, only when the text really changes. The
// label keeps its fixed size, so nothing is laid out again.
void showText(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleName(label->property(contextProperty).toString() + QStringLiteral(": ")
                             + text);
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
    for (const AccessibleName &entry : accessibleNames) {
        const QString objectName = QLatin1String(entry.objectName);
        QWidget *widget
            = objectName == this->objectName() ? this : findChild<QWidget *>(objectName);
        if (!widget)
            continue;
        const QString name = QString::fromUtf8(entry.name);
        widget->setProperty(contextProperty, name);
        widget->setAccessibleName(name);
    }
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
    row.swatch->setAccessibleName(row.swatch->property(contextProperty).toString()
                                  + QStringLiteral(": Schrift ") + codes[size_t(2 * area + 1)]
                                  + QStringLiteral(" auf Hintergrund ") + codes[size_t(2 * area)]);

    const double ratio = Contrast::ratio(text, background);
    showText(row.ratio, Contrast::formatRatio(ratio));
    for (size_t i = 0; i < 4; ++i)
        showText(row.verdicts[i],
                 Contrast::verdictText(levels[i], Contrast::passes(ratio, levels[i])));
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
