#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

// The modal box with the program's name and version. OK (or Enter) and the close button end it;
// Escape does nothing.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);
    ~AboutBox() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::AboutBox> ui;
};
