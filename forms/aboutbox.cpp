#include "forms/aboutbox.h"
#include "ui_aboutbox.h"

#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
constexpr int clientWidth = 202;
constexpr int clientHeight = 183;
} // namespace

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AboutBox>())
{
    ui->setupUi(this);
    AccessibleNames::apply({
        { ui->programIcon, QStringLiteral("Programmsymbol") },
    });
    // A dialog frame with a title and a close button only: no help button, no minimise or
    // maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);

    ApplicationSetup::applyFormLook(this);

    // The labels size themselves to their captions; the comment keeps its width and wraps.
    ui->productName->adjustSize();
    ui->version->setText(QStringLiteral("Version " TINTVANE_VERSION));
    ui->version->adjustSize();
    ui->copyright->adjustSize();
    ui->comments->setFixedHeight(ui->comments->heightForWidth(ui->comments->width()));

    // Only OK is a default button; it takes Enter and starts with the focus.
    ui->okButton->setDefault(true);
    ui->okButton->setFocus(Qt::OtherFocusReason);
    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
}

AboutBox::~AboutBox() = default;

void AboutBox::showEvent(QShowEvent *event)
{
    ApplicationSetup::centreOnScreen(this);
    ui->okButton->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent *event)
{
    // QDialog closes on Escape; this box must stay open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
