/*
 * Paints plain text cells from a small cache of laid-out texts. paint() picks the palette group
 * from the cell's state, fetches the layout from laidOut(), draws it clipped to the cell and then
 * adds the focus frame. The cache serves one font at a time and is filled during the const paint,
 * so its members are mutable.
 */
#include "platform/textcelldelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TextCellDelegate::TextCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

const QStaticText &TextCellDelegate::laidOut(const QString &text, const QFont &font) const
{
    // The key is the text alone, so layouts made in another font must go before the lookup.
    if (font != m_font) {
        m_texts.clear();
        m_font = font;
    }
    auto found = m_texts.find(text);
    if (found != m_texts.end())
        return *found;
    // A full cache is emptied whole, not entry by entry: the 17th distinct text drops the 16 kept
    // and becomes the only one.
    if (m_texts.size() >= keptTexts)
        m_texts.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return *m_texts.insert(text, laid);
}

int TextCellDelegate::textMargin(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

void TextCellDelegate::paintText(QPainter *painter, const QRect &cell, int margin,
                                 const QStaticText &text)
{
    // A text 15 high in a cell 20 high starts 2.5 below the cell's top.
    const qreal top = cell.top() + (cell.height() - text.size().height()) / 2;
    painter->drawStaticText(QPointF(cell.left() + margin, top), text);
}

void TextCellDelegate::paintFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QColor &background)
{
    if (!(option.state & QStyle::State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    // Copies just the part that both option types share; the fields particular to a focus frame
    // are set below.
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect;
    // A style may draw the frame only after a keyboard focus change; this flag asks for it after a
    // mouse click too.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = background;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

void TextCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active)                                ? QPalette::Active
                                                                               : QPalette::Inactive;
    const QStaticText &text = laidOut(index.data(Qt::DisplayRole).toString(), option.font);
    painter->save();
    // Must be the font the text was prepared in, or QStaticText lays it out again while drawing.
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, QPalette::Text));
    painter->setClipRect(option.rect);
    paintText(painter, option.rect, textMargin(option), text);
    painter->restore();
    // Drawn after restore(), so the text's clip, pen and font do not affect the frame.
    paintFocus(painter, option, option.palette.color(group, QPalette::Base));
}
