#include "platform/colourpanel.h"

#include "colour/systemcolours.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

ColourPanel::ColourPanel(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resolveColour();
}

void ColourPanel::setColor(ColourValue color)
{
    m_color = color;
    resolveColour();
}

void ColourPanel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), m_shown);
    }
    if (frameShape() != QFrame::NoFrame)
        QFrame::paintEvent(event);
}

void ColourPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && isSystemColour(m_color))
        resolveColour();
}

void ColourPanel::resolveColour()
{
    const QColor shown = SystemColours::toQColor(m_color);
    if (shown == m_shown)
        return;
    m_shown = shown;
    update();
}
