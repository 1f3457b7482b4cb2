#include "platform/colourpanel.h"

#include "platform/colourlabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

ColourPanel::ColourPanel(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourPanel::setColour(const QColor &colour)
{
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
    if (event->type() == QEvent::PaletteChange && !m_colour.isValid())
        update();
}
