#pragma once

#include <QColor>
#include <QStaticText>
#include <QWidget>

// A one-line caption on a colour panel that sizes itself to its text, is drawn in a text colour
// of its own (black until set) and raises clicked() once per click; a double click counts as one.
// The caption is laid out at most once per change and drawn from that layout.
//
// A widget of its own rather than a QLabel for a measured cost: a QLabel shapes its text again for
// its size hint and its paint, 82 k more instructions per slider step as a QLabel subclass painting
// the same kept layout, 112 k more as a stock QLabel (bench/README.md).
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

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layOutCaption();

    QString m_caption;
    QColor m_textColour = Qt::black;
    QStaticText m_layout;
    bool m_layoutStale = true;
    bool m_pressed = false;
};
