#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

// Moves through a group of radio buttons with the arrow keys in the order given, whatever their
// places on screen: Down and Right to the next, Up and Left to the previous, wrapping at both
// ends. The button reached gets the focus and becomes checked. Only the checked button is a Tab
// stop, so Tab enters and leaves the group at the checked button.
class RadioButtonCycle : public QObject
{
    Q_OBJECT

public:
    RadioButtonCycle(const QList<QRadioButton *> &buttons, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTabStops();

    QList<QRadioButton *> m_buttons;
};
