#pragma once

#include <QColor>
#include <QFrame>

// A panel filled with a colour of its own or, while it has none, with its palette's button colour,
// following palette changes (a new palette repaints the widget).
//
// Kept as an override because it paints its colour itself instead of going through its palette,
// so a new colour is not handed down to every child widget.
class ColourPanel : public QFrame
{
    Q_OBJECT

public:
    explicit ColourPanel(QWidget *parent = nullptr);

    // The panel's own colour; invalid while it shows the button colour.
    QColor colour() const { return m_colour; }
    // An invalid colour shows the button colour.
    void setColour(const QColor &colour);
    void unsetColour() { setColour(QColor()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor shownColour() const;

    QColor m_colour;
};
