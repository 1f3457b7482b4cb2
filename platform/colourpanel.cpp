#include "platform/colourpanel.h"

#include "colour/systemcolours.h"
#include "platform/colourlabel.h"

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
    QPainter painter(this);
    painter.fillRect(event->rect(), m_shown);
    if (frameShape() != QFrame::NoFrame)
        drawFrame(&painter);
    // The captions on the panel, as their labels would paint them over it.
    for (QObject *child : children()) {
        const auto *caption = qobject_cast<const ColourLabel *>(child);
        if (caption && !caption->isHidden() && event->rect().intersects(caption->geometry()))
            caption->paintCaption(painter);
    }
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
