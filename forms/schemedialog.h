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
    // Saves both pages of the scheme, previews the page the windows show, and loads both. The
    // scheme file is schema.ini in schemeDirectory, or when that is empty the one SchemeLocation
    // picks each time the dialog is shown.
    SchemeDialog(SchemePages *pages, QUndoStack *undoStack, const QString &schemeDirectory,
                 QWidget *parent = nullptr);
    ~SchemeDialog() override;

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
    // The name of the scheme in that row of the list, which may show it otherwise.
    QString nameAt(int row) const;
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
