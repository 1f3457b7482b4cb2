#include "platform/coloursampledelegate.h"

#include <QFontMetrics>
#include <QPainter>

ColourSampleDelegate::ColourSampleDelegate(const QFont &font, QObject *parent)
    : TextCellDelegate(parent)
    , m_font(font)
{
}

void ColourSampleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QColor background = index.data(Qt::BackgroundRole).value<QColor>();
    const QColor foreground = index.data(Qt::ForegroundRole).value<QColor>();
    painter->fillRect(option.rect, background);
    painter->drawImage(option.rect.topLeft(),
                       textPicture(index.data(Qt::DisplayRole).toString(), foreground,
                                   option.rect.size(), painter->device()->devicePixelRatioF()));
    paintFocus(painter, option, background);
}

const QImage &ColourSampleDelegate::textPicture(const QString &text, const QColor &colour,
                                                const QSize &size, qreal pixelRatio) const
{
    if (text == m_pictureText && colour == m_pictureColour && !m_picture.isNull()
        && m_picture.size() == size * pixelRatio && m_picture.devicePixelRatio() == pixelRatio)
        return m_picture;
    m_picture = QImage(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(pixelRatio);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setFont(m_font);
    painter.setPen(colour);
    paintText(&painter, QRect(QPoint(), size), textIndent, laidOut(text, m_font));
    m_pictureText = text;
    m_pictureColour = colour;
    return m_picture;
}

QSize ColourSampleDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2 * textIndent,
                 metrics.height() + 6);
}
