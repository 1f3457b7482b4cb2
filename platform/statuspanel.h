#pragma once

#include <QLabel>

// A sunken panel of the status bar that shows one line of text. A screen reader reads it as a
// label named by its text, and reads that text through the text interface too: Orca 46 and newer
// present the labels of a status bar by their text content only, and Qt's own label interface
// has none.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget *parent = nullptr);
};
