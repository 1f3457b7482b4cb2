#pragma once

#include <QDialog>

#include <memory>

class SchemePages;
class QUndoStack;
class SchemeStore;

namespace Ui {
class SchemeDialog;
}

// The scheme dialog: saves the scheme's six colours under a name, previews, loads and deletes
// saved schemes. A loaded scheme goes into the scheme, and schemeLoaded() tells the program.
class SchemeDialog : public QDialog
{
    Q_OBJECT

public:
    // A loaded scheme is a command on undoStack.
    // Saves both pages of the scheme, previews the page the windows show, and loads both.
    SchemeDialog(SchemePages *pages, QUndoStack *undoStack, QWidget *parent = nullptr);
    ~SchemeDialog() override;

    // The scheme file is the one SchemeLocation picks; tests point the dialog at schema.ini in
    // another directory.
    void setSchemeDirectory(const QString &directory);
    // The scheme file that the dialog uses when it is shown now.
    QString schemePath() const;

signals:
    // The selected scheme's colours are now the scheme's; the dialog closes next.
    void schemeLoaded();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openSchemeFile();
    void closeSchemeFile();
    void fillList();
    void showPreview(int index);
    void clearPreview();
    void listAgain();
    void onSchemeListClicked();
    void saveScheme();
    void loadSelectedScheme();
    void deleteSelectedScheme();

    std::unique_ptr<Ui::SchemeDialog> ui;
    SchemePages *m_pages;
    QUndoStack *m_undoStack;
    // The saved schemes, open while the dialog is shown.
    std::unique_ptr<SchemeStore> m_store;
    QString m_schemeDirectory;
};
