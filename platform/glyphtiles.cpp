/*
 * Text reaches the target by one of two routes. renderInto() first tries to copy cached pixels,
 * one opaque tile per character and sub-pixel shift, and falls back to painting a glyph run when
 * that fails; draw() goes straight to the glyph run. Both routes share the baseline, raw font and
 * glyph lookup set up by setStyle(), which must run before either, since it also fills the
 * character index with -1. Caches fill on demand and last until the style changes.
 */
#include "platform/glyphtiles.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// The place of the text's characters is rounded to 1/64 pixel, as the glyph run's is.
constexpr int subPixels = 64;
} // namespace

void GlyphTiles::setStyle(const QFont &font, QRgb foreground, QRgb background, QSize box)
{
    // Without m_styled, a first style equal to the members' defaults would return here and leave
    // the baseline, raw font and index unset.
    if (m_styled && font == m_font && foreground == m_foreground && background == m_background
        && box == m_box)
        return;
    m_styled = true;
    m_font = font;
    m_foreground = foreground;
    m_background = background;
    m_box = box;
    const QFontMetrics metrics(font);
    // Centres ascent plus descent in the box: height 20, ascent 12 and descent 4 give 14, so the
    // text spans 2 to 18.
    m_baseline = (box.height() + metrics.ascent() - metrics.descent()) / 2.0;
    m_rawFont = QRawFont::fromFont(font);
    m_glyphs.clear();
    forgetPictures();
}

// The three go together: the index points into m_characters, whose entries point into m_tiles.
void GlyphTiles::forgetPictures()
{
    m_characterIndex.fill(-1);
    m_characters.clear();
    m_tiles.clear();
}

GlyphTiles::Glyph GlyphTiles::glyphOf(QChar c)
{
    auto found = m_glyphs.constFind(c.unicode());
    if (found != m_glyphs.constEnd())
        return *found;
    const QVector<quint32> indexes = m_rawFont.glyphIndexesForString(QString(c));
    Glyph glyph;
    // With no index returned, the glyph keeps index 0 and advance 0, and is cached like the
    // others.
    if (!indexes.isEmpty()) {
        glyph.index = indexes.first();
        glyph.advance = m_rawFont.advancesForGlyphIndexes(indexes).value(0).x();
    }
    m_glyphs.insert(c.unicode(), glyph);
    return glyph;
}

void GlyphTiles::drawGlyphs(QPainter &painter, const QString &text)
{
    if (text.isEmpty())
        return;
    QVector<quint32> indexes(text.size());
    QVector<QPointF> positions(text.size());
    qreal x = 0.0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph glyph = glyphOf(text.at(i));
        indexes[i] = glyph.index;
        positions[i] = QPointF(x, m_baseline);
        x += glyph.advance;
    }
    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.setPen(QColor::fromRgb(m_foreground));
    painter.drawGlyphRun(QPointF(0, 0), run);
}

// Needs c below 128, the size of the index. The reference holds only until another new character
// is added, which may move the vector.
GlyphTiles::Character &GlyphTiles::characterOf(char16_t c)
{
    qint16 &index = m_characterIndex[c];
    if (index < 0) {
        index = qint16(m_characters.size());
        Character character;
        character.glyph = glyphOf(QChar(c));
        character.tiles.fill(-1);
        m_characters.push_back(character);
    }
    return m_characters[size_t(index)];
}

// The character drawn at `subPixel` / 64 right of a whole pixel, on a strip wide enough for any
// overhang, then cut to the pixels the glyph changed.
const GlyphTiles::Tile &GlyphTiles::tileOf(Character &character, int subPixel)
{
    int &index = character.tiles[size_t(subPixel)];
    if (index >= 0)
        return m_tiles[size_t(index)];
    const Glyph glyph = character.glyph;
    // One box height of room on both sides catches overhang; the extra pixel in the width takes
    // the sub-pixel shift.
    const int pad = m_box.height();
    QImage strip(int(std::ceil(glyph.advance)) + 2 * pad + 1, m_box.height(), QImage::Format_RGB32);
    strip.fill(m_background);
    {
        QGlyphRun run;
        run.setRawFont(m_rawFont);
        run.setGlyphIndexes({ glyph.index });
        run.setPositions({ QPointF(pad + qreal(subPixel) / subPixels, m_baseline) });
        // The painter ends with this block, before the strip's pixels are read.
        QPainter painter(&strip);
        painter.setPen(QColor::fromRgb(m_foreground));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // Read back from the strip so the comparison uses the pixel as stored, alpha byte included.
    const QRgb background = strip.pixel(0, 0);
    int left = strip.width(), right = -1, top = strip.height(), bottom = -1;
    for (int y = 0; y < strip.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(strip.constScanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            if (line[x] != background) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    Tile tile;
    // A blank such as a space changes no pixel; its null image is cached too, so it is not drawn
    // again.
    if (right >= 0) {
        tile.image = strip.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
        // Negative when the glyph reaches left of its origin: pad 20 and left 19 give -1.
        tile.offset = QPoint(left - pad, top);
    }
    index = int(m_tiles.size());
    m_tiles.push_back(tile);
    return m_tiles.back();
}

// Copies each character's picture into place; false where two would overlap, as a glyph run
// would then blend them into each other.
bool GlyphTiles::composeFromTiles(QImage &target, QPoint at, const QString &text)
{
    const QRect bounds = QRect(at, m_box) & target.rect();
    if (bounds.isEmpty())
        return true;
    uchar *const bits = target.bits();
    const qsizetype bytesPerLine = target.bytesPerLine();
    // Glyphs are placed left to right, so a picture overlaps none before it when it starts right
    // of all of them.
    int rightmost = std::numeric_limits<int>::min();
    qreal x = 0.0;
    for (const QChar c : text) {
        // Characters already copied stay in the target; renderInto() paints over them.
        if (c.unicode() >= 128)
            return false;
        Character &character = characterOf(c.unicode());
        const int fixed = qRound(x * subPixels);
        // Rounds down, so the remainder stays within 0 to 63: x = 7.3 gives fixed 467, whole 7,
        // remainder 19; fixed -1 gives whole -1, remainder 63.
        const int whole = fixed >= 0 ? fixed / subPixels : -((subPixels - 1 - fixed) / subPixels);
        // Added before the blank check below, so spaces still move the text on.
        x += character.glyph.advance;
        const Tile &tile = tileOf(character, fixed - whole * subPixels);
        if (tile.image.isNull())
            continue;
        const QRect place(at + QPoint(whole, 0) + tile.offset, tile.image.size());
        // Tested before clipping, so an overlap outside the box also counts. After a picture
        // ending at pixel 12, the next may start at 13.
        if (place.left() <= rightmost)
            return false;
        rightmost = place.right();
        const QRect shownPart = place & bounds;
        if (shownPart.isEmpty())
            continue;
        const qsizetype tileBytesPerLine = tile.image.bytesPerLine();
        const uchar *from = tile.image.constBits()
            + (shownPart.top() - place.top()) * tileBytesPerLine
            + (shownPart.left() - place.left()) * qsizetype(sizeof(QRgb));
        uchar *to
            = bits + shownPart.top() * bytesPerLine + shownPart.left() * qsizetype(sizeof(QRgb));
        const size_t bytes = size_t(shownPart.width()) * sizeof(QRgb);
        for (int y = 0; y < shownPart.height(); ++y) {
            std::memcpy(to, from, bytes);
            to += bytesPerLine;
            from += tileBytesPerLine;
        }
    }
    return true;
}

void GlyphTiles::renderInto(QImage &target, QPoint at, const QString &text)
{
    if (composeFromTiles(target, at, text))
        return;
    QPainter painter(&target);
    // Clears whatever characters were copied before the attempt gave up.
    painter.fillRect(QRect(at, m_box), QColor::fromRgb(m_background));
    draw(painter, at, text);
}

void GlyphTiles::draw(QPainter &painter, QPoint topLeft, const QString &text)
{
    // Restores the caller's origin and the pen that drawGlyphs() changes.
    painter.save();
    painter.translate(topLeft);
    drawGlyphs(painter, text);
    painter.restore();
}
