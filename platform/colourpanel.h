#pragma once

#include "colour/colourvalue.h"

#include <QColor>
#include <QFrame>

// A panel filled with a colour value. A system colour reference stays stored as a reference and is
// shown as the current system colour. The panel paints its colour itself instead of going through
// its palette, so a new colour does not have to be handed down to every child widget. It also
// paints the captions of the ColourLabels standing on it.
class ColourPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(uint color READ color WRITE setColor)

public:
    explicit ColourPanel(QWidget *parent = nullptr);

    ColourValue color() const { return m_color; }
    void setColor(ColourValue color);

    // The colour on screen: the resolved colour value.
    QColor shownColor() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void resolveColour();

    ColourValue m_color = clBtnFace;
    QColor m_shown;
};
