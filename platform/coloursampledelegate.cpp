#include "platform/coloursampledelegate.h"

#include "colour/contrast.h"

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
    paintSampleFocus(painter, option, background);
}

// The style's focus frame fills the cell with a tint of the selection colour, which would change
// the colours the sample is there to show. The focus is a frame instead: the selection colour
// around the edge and, inside it, a line of black or white, whichever stands out more from the
// background, so the frame shows on a background of the selection colour too.
void ColourSampleDelegate::paintSampleFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QColor &background)
{
    if (!(option.state & QStyle::State_HasFocus))
        return;
    const QPalette::ColorGroup group
        = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QRect outer = option.rect;
    const QColor line
        = Contrast::ratio(background, Qt::black) >= Contrast::ratio(background, Qt::white)
        ? QColor(Qt::black)
        : QColor(Qt::white);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const auto frame = [painter](const QRect &rect, int width, const QColor &colour) {
        painter->fillRect(rect.x(), rect.y(), rect.width(), width, colour);
        painter->fillRect(rect.x(), rect.bottom() + 1 - width, rect.width(), width, colour);
        painter->fillRect(rect.x(), rect.y(), width, rect.height(), colour);
        painter->fillRect(rect.right() + 1 - width, rect.y(), width, rect.height(), colour);
    };
    frame(outer, focusFrameWidth, option.palette.color(group, QPalette::Highlight));
    frame(outer.adjusted(focusFrameWidth, focusFrameWidth, -focusFrameWidth, -focusFrameWidth), 1,
          line);
    painter->restore();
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
