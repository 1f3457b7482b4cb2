/*
 * Paints a label's text from glyphs looked up once and kept by character. A paint places each
 * character after the summed advances of those before it and draws them as one glyph run; a font
 * change empties the cache, which later paints refill.
 */
#include "platform/quicklabel.h"

#include <QEvent>
#include <QPainter>

QuickLabel::QuickLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QuickLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // Glyph indexes mean something only in the font that gave them, so the raw font and the cached
    // glyphs go together.
    if (event->type() == QEvent::FontChange) {
        m_rawFont = QRawFont();
        m_glyphs.clear();
    }
}

const QuickLabel::Glyph &QuickLabel::glyphOf(QChar c)
{
    auto found = m_glyphs.constFind(c.unicode());
    if (found != m_glyphs.constEnd())
        return *found;
    if (!m_rawFont.isValid())
        m_rawFont = QRawFont::fromFont(font());
    const QVector<quint32> indexes = m_rawFont.glyphIndexesForString(QString(c));
    Glyph glyph { indexes.isEmpty() ? 0 : indexes.first(), 0.0 };
    if (!indexes.isEmpty())
        glyph.advance = m_rawFont.advancesForGlyphIndexes(indexes).value(0).x();
    return *m_glyphs.insert(c.unicode(), glyph);
}

void QuickLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    const QString shown = text();
    if (shown.isEmpty())
        return;
    m_indexes.resize(shown.size());
    m_positions.resize(shown.size());
    const QRect area = contentsRect();
    qreal x = area.left();
    // Centres ascent plus descent in the area: top 0, height 20, ascent 12 and descent 4 give a
    // baseline of 14, so the text spans 2 to 18.
    const qreal baseline
        = area.top() + (area.height() + fontMetrics().ascent() - fontMetrics().descent()) / 2.0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Read before the next lookup, whose insertion may move the hash's entries.
        const Glyph &glyph = glyphOf(shown.at(i));
        m_indexes[i] = glyph.index;
        m_positions[i] = QPointF(x, baseline);
        x += glyph.advance;
    }
    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(m_indexes);
    run.setPositions(m_positions);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawGlyphRun(QPointF(0, 0), run);
}
