#include "platform/colourlabel.h"

#include "platform/systemcolours.h"

#include <QEvent>
#include <QMouseEvent>

ColourLabel::ColourLabel(QWidget *parent)
    : QLabel(parent)
{
    applyColour();
}

void ColourLabel::setFontColor(ColourValue color)
{
    m_fontColor = color;
    applyColour();
}

void ColourLabel::setCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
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
    if (event->type() == QEvent::FontChange)
        adjustSize();
    else if ((event->type() == QEvent::PaletteChange
              || event->type() == QEvent::ApplicationPaletteChange)
             && isSystemColour(m_fontColor))
        applyColour();
}

void ColourLabel::applyColour()
{
    const QColor shown = SystemColours::toQColor(m_fontColor);
    if (palette().color(QPalette::WindowText) == shown)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, shown);
    setPalette(colours);
}
