#pragma once

#include "colour/colourvalue.h"

#include <QFrame>

// A panel filled with a colour value. A system colour reference stays stored as a reference and is
// shown as the current system colour.
class ColourPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(uint color READ color WRITE setColor)

public:
    explicit ColourPanel(QWidget *parent = nullptr);

    ColourValue color() const { return m_color; }
    void setColor(ColourValue color);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();

    ColourValue m_color = clBtnFace;
};
