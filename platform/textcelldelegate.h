#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

// Paints an item view's cell of plain text, one line, left-aligned and centred vertically, in the
// view's font and text colour, with the style's focus frame on the current cell of a focused view:
// what QStyledItemDelegate shows for such a cell, without its general path (style options,
// elision, a text layout per paint). Laid-out texts are kept (QStaticText), a few at a time, so a
// text shown again is drawn from glyphs already shaped. For cells whose text always fits, with no
// background, icon or check box of their own, in a view that shows no selection.
//
// Kept as an override for a measured cost: the ratio cell's paint takes 49 k instructions instead
// of the stock delegate's 97 k (bench/README.md).
class TextCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TextCellDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    // The text laid out in the font; the reference holds until the next call.
    const QStaticText &laidOut(const QString &text, const QFont &font) const;
    // The space before the text, as the style leaves it in a cell.
    static int textMargin(const QStyleOptionViewItem &option);
    static void paintText(QPainter *painter, const QRect &cell, int margin,
                          const QStaticText &text);
    // The style's focus frame around the cell when it is the focused view's current cell.
    static void paintFocus(QPainter *painter, const QStyleOptionViewItem &option,
                           const QColor &background);

private:
    // Enough for the texts a few cells show, and those they showed last.
    static constexpr int keptTexts = 16;
    mutable QHash<QString, QStaticText> m_texts;
    mutable QFont m_font;
};
