#include "platform/colourlabel.h"

#include "platform/accessiblenames.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

ColourLabel::ColourLabel(QWidget *parent)
    : QWidget(parent)
{
    // Before the first caption: an interface Qt makes for the label's first accessibility event
    // stays for the label's lifetime.
    AccessibleNames::installInterfaces();
    m_layout.setTextFormat(Qt::PlainText);
    m_layout.setPerformanceHint(QStaticText::AggressiveCaching);
    layOutCaption();
}

void ColourLabel::setTextColour(const QColor &colour)
{
    if (colour == m_textColour)
        return;
    m_textColour = colour;
    update();
}

void ColourLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    layOutCaption();
    update();
    // A screen reader reads the caption as the label's name.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QSize ColourLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    return { metrics.horizontalAdvance(m_caption) + margins.left() + margins.right(),
             metrics.height() + margins.top() + margins.bottom() };
}

void ColourLabel::paintEvent(QPaintEvent *)
{
    if (m_layoutStale) {
        m_layout.setText(m_caption);
        m_layout.prepare(QTransform(), font());
        m_layoutStale = false;
    }
    const QRect area = contentsRect();
    // The painter starts with the label's font.
    QPainter painter(this);
    painter.setPen(m_textColour);
    const qreal top = area.top() + (area.height() - m_layout.size().height()) / 2;
    painter.drawStaticText(QPointF(area.left(), top), m_layout);
}

void ColourLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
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
    event->accept();
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColourLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layOutCaption();
        update();
    }
}

// Sizes the label to its one-line caption (cheaper than a full adjustSize()). The caption is laid
// out when it is painted next, once however often it changes before.
void ColourLabel::layOutCaption()
{
    m_layoutStale = true;
    resize(sizeHint());
}
