#include "platform/sampleswatch.h"

#include "colour/systemcolours.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int textIndent = 6;
} // namespace

SampleSwatch::SampleSwatch(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SampleSwatch::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_textStale = true;
    update();
}

void SampleSwatch::setColours(ColourValue background, ColourValue text)
{
    background = SystemColours::resolve(background);
    text = SystemColours::resolve(text);
    if (background == m_background && text == m_textColour)
        return;
    if (text != m_textColour)
        m_textStale = true;
    m_background = background;
    m_textColour = text;
    update();
}

void SampleSwatch::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        m_textStale = true;
        update();
    }
}

void SampleSwatch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_textStale = true;
}

// The text in its colour on a transparent image the size of the inside of the frame.
void SampleSwatch::renderText()
{
    const qreal ratio = devicePixelRatioF();
    const QSize inside = rect().adjusted(1, 1, -1, -1).size();
    m_textImage = QImage(inside * ratio, QImage::Format_ARGB32_Premultiplied);
    m_textImage.setDevicePixelRatio(ratio);
    m_textImage.fill(Qt::transparent);
    QPainter painter(&m_textImage);
    painter.setFont(font());
    painter.setPen(SystemColours::toQColor(m_textColour));
    painter.drawText(QRect(QPoint(textIndent - 1, 0), inside - QSize(textIndent - 1, 0)),
                     Qt::AlignLeft | Qt::AlignVCenter, m_text);
    m_textStale = false;
}

void SampleSwatch::paintEvent(QPaintEvent *)
{
    if (m_textStale)
        renderText();
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, SystemColours::toQColor(m_background));
    painter.drawImage(inside.topLeft(), m_textImage);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
