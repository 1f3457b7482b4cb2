#pragma once

#include <QColor>
#include <QStaticText>
#include <QWidget>

class QPainter;

// A one-line caption on a colour panel that sizes itself to its text, is drawn in a text colour
// of its own (black until set) and raises clicked() once per click; a double click counts as one.
// The caption is laid out at most once per change. The label draws nothing itself: the panel it
// stands on paints it along with its colour (paintCaption()), so a new caption or colour costs one
// paint of the panel and no separate paint of a transparent widget over it.
class ColourLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ caption WRITE setCaption)

public:
    explicit ColourLabel(QWidget *parent = nullptr);

    QColor textColour() const { return m_textColour; }
    void setTextColour(const QColor &colour);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The name Qt Designer's generated code uses for the text property.
    void setText(const QString &caption) { setCaption(caption); }

    QSize sizeHint() const override;

    // Draws the caption where the label stands, with a painter on the label's parent widget.
    void paintCaption(QPainter &painter) const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOutCaption();
    void repaintCaption();

    QString m_caption;
    QColor m_textColour = Qt::black;
    mutable QStaticText m_layout;
    mutable bool m_layoutStale = true;
    bool m_pressed = false;
};
