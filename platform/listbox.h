#pragma once

#include <QElapsedTimer>
#include <QListWidget>

// A single-selection list whose userClick() is raised whenever the user changes the selection by
// mouse or keyboard, also by typing the start of an entry (letters within half a second extend the
// prefix), and never when the program changes it.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    // -1 means no selection.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void userClick();
};
