#include "platform/colourlabel.h"

#include "colour/systemcolours.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ColourLabel::ColourLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    m_layout.setTextFormat(Qt::PlainText);
    m_layout.setPerformanceHint(QStaticText::AggressiveCaching);
    resolveColour();
}

void ColourLabel::setFontColor(ColourValue color)
{
    m_fontColor = color;
    resolveColour();
}

void ColourLabel::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    m_layoutStale = true;
    fitToCaption();
}

void ColourLabel::paintEvent(QPaintEvent *)
{
    if (m_layoutStale || m_layout.text() != text()) {
        m_layout.setText(text());
        m_layout.prepare(QTransform(), font());
        m_layoutStale = false;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_shown);
    const QRect area = contentsRect();
    const qreal top = area.top() + (area.height() - m_layout.size().height()) / 2;
    painter.drawStaticText(QPointF(area.left(), top), m_layout);
}

void ColourLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void ColourLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click: its release is no new click. (The base class would
    // treat it as another press.)
    m_pressed = false;
    event->accept();
}

void ColourLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColourLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_layoutStale = true;
        fitToCaption();
    } else if (event->type() == QEvent::PaletteChange && isSystemColour(m_fontColor)) {
        resolveColour();
    }
}

// Sizes the label to its one-line caption; cheaper than a full adjustSize() at every new code.
void ColourLabel::fitToCaption()
{
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    resize(metrics.horizontalAdvance(text()) + margins.left() + margins.right(),
           metrics.height() + margins.top() + margins.bottom());
}

void ColourLabel::resolveColour()
{
    const QColor shown = SystemColours::toQColor(m_fontColor);
    if (shown == m_shown)
        return;
    m_shown = shown;
    update();
}
