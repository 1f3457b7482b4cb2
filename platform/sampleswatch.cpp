/*
 * Paints a sample by copying a kept image of its text over a filled background. Changes to the
 * text, its colour, the font, the palette or the size only mark that image stale; the next paint
 * event renders it again before using it. A new background leaves the image as it is.
 */
#include "platform/sampleswatch.h"

#include "colour/systemcolours.h"

#include <QEvent>
#include <QPaintEvent>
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
    // Resolved before the comparison, so a system colour that comes out as the stored value causes
    // no repaint.
    background = SystemColours::resolve(background);
    text = SystemColours::resolve(text);
    if (background == m_background && text == m_textColour)
        return;
    if (text != m_textColour)
        m_textStale = true;
    m_background = background;
    m_textColour = text;
    // The frame stays as it is.
    update(insideRect());
}

void SampleSwatch::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The image holds text drawn in the old font; the frame takes its colour from the palette, so
    // the whole widget is repainted.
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
    // Sized in device pixels, while the ratio set next lets the painter work in logical ones: an
    // inside of 98 by 18 at ratio 2 makes an image of 196 by 36.
    m_textImage = QImage(inside * ratio, QImage::Format_ARGB32_Premultiplied);
    m_textImage.setDevicePixelRatio(ratio);
    m_textImage.fill(Qt::transparent);
    QPainter painter(&m_textImage);
    painter.setFont(font());
    painter.setPen(SystemColours::toQColor(m_textColour));
    // The image begins one pixel inside the widget, so an indent of 5 here puts the text 6 from
    // the widget's left edge.
    painter.drawText(QRect(QPoint(textIndent - 1, 0), inside - QSize(textIndent - 1, 0)),
                     Qt::AlignLeft | Qt::AlignVCenter, m_text);
    m_textStale = false;
}

QRect SampleSwatch::insideRect() const
{
    return rect().adjusted(1, 1, -1, -1);
}

void SampleSwatch::paintEvent(QPaintEvent *event)
{
    if (m_textStale)
        renderText();
    QPainter painter(this);
    const QRect inside = insideRect();
    painter.fillRect(inside, SystemColours::toQColor(m_background));
    painter.drawImage(inside.topLeft(), m_textImage);
    // A repaint that stays within the frame, as after setColours(), need not draw it.
    if (inside.contains(event->rect()))
        return;
    // The one-pixel frame as four fills: the same pixels as a pen's outline, without stroking.
    const QColor frame = palette().color(QPalette::WindowText);
    const QRect all = rect();
    painter.fillRect(QRect(all.left(), all.top(), all.width(), 1), frame);
    painter.fillRect(QRect(all.left(), all.bottom(), all.width(), 1), frame);
    // The sides leave the corners to the top and bottom fills: at height 20 they cover rows 1 to
    // 18.
    painter.fillRect(QRect(all.left(), all.top() + 1, 1, all.height() - 2), frame);
    painter.fillRect(QRect(all.right(), all.top() + 1, 1, all.height() - 2), frame);
}
