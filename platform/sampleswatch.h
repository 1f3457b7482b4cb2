#pragma once

#include "colour/colourvalue.h"

#include <QImage>
#include <QString>
#include <QWidget>

// A small sample of a text in one colour on a background of another, inside a one-pixel frame in
// the window-text colour. The text is drawn into an image once per text colour (and font, size and
// text), so a new background costs only a fill and one image copy.
class SampleSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit SampleSwatch(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // Explicit colours (system colour references are resolved).
    ColourValue background() const { return m_background; }
    ColourValue textColour() const { return m_textColour; }
    void setColours(ColourValue background, ColourValue text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect insideRect() const;
    void renderText();

    QString m_text;
    ColourValue m_background = 0xFFFFFF;
    ColourValue m_textColour = 0;
    QImage m_textImage;
    bool m_textStale = true;
};
