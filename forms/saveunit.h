#pragma once

#include "colour/colourvalue.h"

#include <QDialog>

#include <memory>

class QString;

namespace Ui {
class TSaveForm;
}

// Reads a stored HTML colour code; throws ConvertError when it is no valid number.
ColourValue HTMLToColor(const QString &text);

// The scheme dialog: saves the page's colours under a name, previews, loads and deletes schemes.
class TSaveForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSaveForm(QWidget *parent = nullptr);
    ~TSaveForm() override;

    void FormShow();
    void FormClose();
    void ListBox1Click();
    void ShowVorschau(int index);
    void SaveButtonClick();
    void LoadButtonClick();
    void DeleteButtonClick();
    void CloseButtonClick();

    // The scheme file is the one SchemeLocation picks; tests point the dialog at schema.ini in
    // another directory.
    void setSchemeDirectory(const QString &directory);
    // The scheme file that the dialog uses when it is shown now.
    QString schemePath() const;

    const Ui::TSaveForm &controls() const { return *ui; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillList();
    void clearPreview();

    std::unique_ptr<Ui::TSaveForm> ui;
    QString m_schemeDirectory;
};

extern TSaveForm *SaveForm;
