#include "forms/colourentrydialog.h"
#include "ui_colourentrydialog.h"

#include "colour/htmlcolour.h"
#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/colourpanel.h"
#include "platform/guarded.h"

#include <QPushButton>

ColourEntryDialog::ColourEntryDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ColourEntryDialog>())
{
    ApplicationSetup::applyFormLook(this);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    AccessibleNames::apply({
        { ui->colourField, QStringLiteral("Farbwert") },
        { ui->swatchPanel, QStringLiteral("Farbmuster") },
        // The feedback is named by its text, so a screen reader reads what it says.
        { ui->feedbackLabel, {}, QStringLiteral("Prüfung des Farbwertes") },
    });

    // OK takes Enter, but only while it is enabled; Escape and "Abbrechen" cancel.
    ui->okButton->setDefault(true);
    ui->cancelButton->setAutoDefault(false);
    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->colourField, &QLineEdit::textChanged, this,
            guardedSlot(this, &ColourEntryDialog::readText));
    readText();
    // Room for a reason of two lines, so the dialog keeps its size while the text is typed.
    ui->feedbackLabel->setMinimumHeight(2 * ui->feedbackLabel->fontMetrics().lineSpacing());
    setFixedHeight(sizeHint().height());
}

ColourEntryDialog::~ColourEntryDialog() = default;

void ColourEntryDialog::setText(const QString &text)
{
    ui->colourField->setText(text);
    // setText() raises no change when the text is the same; the feedback must still match it.
    readText();
    ui->colourField->selectAll();
    ui->colourField->setFocus(Qt::OtherFocusReason);
}

QString ColourEntryDialog::text() const
{
    return ui->colourField->text();
}

QString ColourEntryDialog::feedback() const
{
    return ui->feedbackLabel->text();
}

// Reads the line as it is now: the feedback line and OK follow.
void ColourEntryDialog::readText()
{
    m_result = CssColour::parse(ui->colourField->text());
    QString feedback;
    if (m_result.isValid()) {
        feedback = QStringLiteral("Ergibt ") + HtmlColour::fromColour(*m_result.colour);
        if (m_result.mapped)
            feedback += QStringLiteral(", wird in sRGB abgebildet");
    } else {
        feedback = m_result.error;
    }
    ui->feedbackLabel->setText(feedback);
    // The colour it gives, beside the code; the panel's plain colour while there is none.
    ui->swatchPanel->setColour(m_result.isValid() ? *m_result.colour : QColor());
    // The field also describes itself by the feedback, so it is heard with the field.
    ui->colourField->setAccessibleDescription(feedback);
    ui->okButton->setEnabled(m_result.isValid());
}
