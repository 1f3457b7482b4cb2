/*
 * Fills the exposed area with the panel's colour or the button face, then draws any frame on top.
 */
#include "platform/colourpanel.h"

#include <QPaintEvent>
#include <QPainter>

ColourPanel::ColourPanel(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourPanel::setColour(const QColor &colour)
{
    // Compares the colours shown, not stored: going from unset to a colour equal to the button
    // face repaints nothing.
    const QColor before = shownColour();
    m_colour = colour;
    if (shownColour() != before)
        update();
}

QColor ColourPanel::shownColour() const
{
    return m_colour.isValid() ? m_colour : palette().color(QPalette::Button);
}

void ColourPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), shownColour());
    if (frameShape() != QFrame::NoFrame)
        drawFrame(&painter);
}
