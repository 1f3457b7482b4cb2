#pragma once

#include "formats/csscolour.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ColourEntryDialog;
}

// A small dialog that takes one colour as CSS text. The text is read as it is typed: the line
// below it gives the code it will set (and whether it is mapped into sRGB) or why it is no
// colour, and OK is enabled only for a colour.
class ColourEntryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ColourEntryDialog(QWidget *parent = nullptr);
    ~ColourEntryDialog() override;

    // Puts text into the line, selected, so that typing replaces it.
    void setText(const QString &text);
    QString text() const;

    // What the line's text reads as now (QDialog::result() is the button that closed it).
    const CssColour::Result &reading() const { return m_result; }
    // The line below the text: the code it gives, or the reason why it gives none.
    QString feedback() const;

private:
    void readText();

    std::unique_ptr<Ui::ColourEntryDialog> ui;
    CssColour::Result m_result;
};
