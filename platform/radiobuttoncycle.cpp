/*
 * Filters the key presses of a group of radio buttons so that an arrow key moves focus and check
 * mark together. Checking the button reached raises its toggled signal, which leads back here to
 * refresh every button's focus policy.
 */
#include "platform/radiobuttoncycle.h"

#include <QKeyEvent>
#include <QRadioButton>

RadioButtonCycle::RadioButtonCycle(const QList<QRadioButton *> &buttons, QObject *parent)
    : QObject(parent)
    , m_buttons(buttons)
{
    for (QRadioButton *button : m_buttons) {
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, &RadioButtonCycle::updateTabStops);
    }
    updateTabStops();
}

bool RadioButtonCycle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Arrows on the numeric keypad carry this modifier and still count; with another modifier the
    // key goes on to the button.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    default:
        return false;
    }
    const int count = int(m_buttons.size());
    const int from = int(m_buttons.indexOf(static_cast<QRadioButton *>(watched)));
    if (from < 0)
        return false;
    // Adding the count keeps the remainder from going negative: with three buttons, Up from index
    // 0 gives (0 - 1 + 3) % 3 = 2.
    QRadioButton *next = m_buttons.at((from + step + count) % count);
    next->setFocus(Qt::TabFocusReason);
    next->setChecked(true);
    return true;
}

void RadioButtonCycle::updateTabStops()
{
    for (QRadioButton *button : m_buttons)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
