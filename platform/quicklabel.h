#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QRawFont>

// A one-line, left-aligned label for a short text whose characters come from a small set (digits
// and punctuation, say) and change often. Each character is shaped once; a paint lays the cached
// glyphs out by their advances, without kerning or ligatures, and fills the label's own
// background, so nothing behind it is repainted. Give it a fixed size: a new text then only
// repaints the label.
class QuickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QuickLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Glyph
    {
        quint32 index;
        qreal advance;
    };
    const Glyph &glyphOf(QChar c);

    QRawFont m_rawFont;
    QHash<char16_t, Glyph> m_glyphs;
    QVector<quint32> m_indexes;
    QVector<QPointF> m_positions;
};
