#include "platform/colourpanel.h"

#include "platform/systemcolours.h"

#include <QEvent>

ColourPanel::ColourPanel(QWidget *parent)
    : QFrame(parent)
{
    setAutoFillBackground(true);
    applyColour();
}

void ColourPanel::setColor(ColourValue color)
{
    m_color = color;
    applyColour();
}

void ColourPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange
         || event->type() == QEvent::ApplicationPaletteChange)
        && isSystemColour(m_color))
        applyColour();
}

void ColourPanel::applyColour()
{
    const QColor shown = SystemColours::toQColor(m_color);
    if (palette().color(QPalette::Window) == shown)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, shown);
    setPalette(colours);
}
