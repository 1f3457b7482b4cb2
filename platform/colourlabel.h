#pragma once

#include "colour/colourvalue.h"

#include <QColor>
#include <QLabel>
#include <QStaticText>

// A transparent label that sizes itself to its caption, has a font colour value (a system colour
// reference stays a reference) and raises clicked() once per click; a double click counts as one.
// The caption is laid out once per change (not at every repaint of the area behind it).
class ColourLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(uint fontColor READ fontColor WRITE setFontColor)

public:
    explicit ColourLabel(QWidget *parent = nullptr);

    ColourValue fontColor() const { return m_fontColor; }
    void setFontColor(ColourValue color);
    QColor shownFontColor() const { return m_shown; }

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToCaption();
    void resolveColour();

    ColourValue m_fontColor = clWindowText;
    QColor m_shown;
    QStaticText m_layout;
    bool m_layoutStale = true;
    bool m_pressed = false;
};
