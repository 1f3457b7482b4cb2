#include "forms/aboutunit.h"
#include "ui_aboutunit.h"

#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"

#include <QKeyEvent>
#include <QPushButton>

TAboutBox *AboutBox = nullptr;

namespace {
constexpr int clientWidth = 202;
constexpr int clientHeight = 183;
} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    AccessibleNames::apply({
        { ui->ProgramIcon, QStringLiteral("Programmsymbol") },
    });
    // A dialog frame with a title and a close button only: no help button, no minimise or
    // maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);

    ApplicationSetup::applyFormLook(this);

    // The labels size themselves to their captions; the comment keeps its width and wraps.
    ui->ProductName->adjustSize();
    ui->Version->setText(QStringLiteral("Version " TINTVANE_VERSION));
    ui->Version->adjustSize();
    ui->Copyright->adjustSize();
    ui->Comments->setFixedHeight(ui->Comments->heightForWidth(ui->Comments->width()));

    // Only OK is a default button; it takes Enter and starts with the focus.
    ui->OKButton->setDefault(true);
    ui->OKButton->setFocus(Qt::OtherFocusReason);
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent *event)
{
    ApplicationSetup::centreOnScreen(this);
    ui->OKButton->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // QDialog closes on Escape; this box must stay open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
