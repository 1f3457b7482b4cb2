#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

// The modal box with the program's name and version. OK (or Enter) and the close button end it;
// Escape does nothing.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};

extern TAboutBox *AboutBox;
