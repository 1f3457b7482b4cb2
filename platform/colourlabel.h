#pragma once

#include "colour/colourvalue.h"

#include <QLabel>

// A transparent label that sizes itself to its caption, has a font colour value (a system colour
// reference stays a reference) and raises clicked() once per click; a double click counts as one.
class ColourLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(uint fontColor READ fontColor WRITE setFontColor)

public:
    explicit ColourLabel(QWidget *parent = nullptr);

    ColourValue fontColor() const { return m_fontColor; }
    void setFontColor(ColourValue color);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColour();

    ColourValue m_fontColor = clWindowText;
    bool m_pressed = false;
};
