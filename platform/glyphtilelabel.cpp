/*
 * Shows a short text as one image put together from small pictures of its characters. paintEvent
 * composes that image anew when the text or the size has changed and otherwise just copies it.
 * compose first tries to copy cached tiles, and draws a glyph run instead for characters from 128
 * up, for overlapping pictures and for a device pixel ratio other than 1. A font change empties
 * the glyph cache and the pictures, a change of palette or size only the pictures.
 */
#include "platform/glyphtilelabel.h"

#include <QEvent>
#include <QGlyphRun>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// The place of the text's characters is rounded to 1/64 pixel, as the glyph run's is.
constexpr int subPixels = 64;
} // namespace

GlyphTileLabel::GlyphTileLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // -1 stands for a character without an entry in m_characters.
    m_characterIndex.fill(-1);
}

void GlyphTileLabel::forgetPictures()
{
    // These containers refer to each other by index, so they are emptied together. The glyph cache
    // stays, since indexes and advances do not depend on colours or size.
    m_characterIndex.fill(-1);
    m_characters.clear();
    m_tiles.clear();
    m_composed = false;
}

void GlyphTileLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // An invalid raw font makes glyphOf load the new one, but only when a character is missing
        // from the cache, so the cache has to be emptied too.
        m_rawFont = QRawFont();
        m_glyphs.clear();
        forgetPictures();
    } else if (event->type() == QEvent::PaletteChange) {
        forgetPictures();
    }
}

const GlyphTileLabel::Glyph &GlyphTileLabel::glyphOf(QChar c)
{
    auto found = m_glyphs.constFind(c.unicode());
    if (found != m_glyphs.constEnd())
        return *found;
    if (!m_rawFont.isValid())
        m_rawFont = QRawFont::fromFont(font());
    const QVector<quint32> indexes = m_rawFont.glyphIndexesForString(QString(c));
    Glyph glyph;
    if (!indexes.isEmpty()) {
        glyph.index = indexes.first();
        glyph.advance = m_rawFont.advancesForGlyphIndexes(indexes).value(0).x();
    }
    // The reference points into the hash and may not survive the next insertion, so the callers
    // copy the glyph.
    return *m_glyphs.insert(c.unicode(), glyph);
}

qreal GlyphTileLabel::baseline() const
{
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    // Centres the span from ascent to descent. With a height of 20, an ascent of 12 and a descent
    // of 4 the baseline is at 14, and the text spans 2 to 18.
    return area.top() + (area.height() + metrics.ascent() - metrics.descent()) / 2.0;
}

// Lays the cached glyphs out by their advances, without kerning or ligatures.
void GlyphTileLabel::drawGlyphs(QPainter &painter, const QString &shown)
{
    if (shown.isEmpty())
        return;
    QVector<quint32> indexes(shown.size());
    QVector<QPointF> positions(shown.size());
    qreal x = contentsRect().left();
    const qreal y = baseline();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Glyph glyph = glyphOf(shown.at(i));
        indexes[i] = glyph.index;
        positions[i] = QPointF(x, y);
        x += glyph.advance;
    }
    QGlyphRun run;
    // By now the raw font is loaded, because glyphOf loads it for the first character it has to
    // look up.
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawGlyphRun(QPointF(0, 0), run);
}

GlyphTileLabel::Character &GlyphTileLabel::characterOf(char16_t c)
{
    // The table has 128 entries, so c has to be below 128; composeFromTiles checks that. The
    // returned reference holds until another character is added.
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
const GlyphTileLabel::Tile &GlyphTileLabel::tileOf(Character &character, int subPixel)
{
    int &index = character.tiles[size_t(subPixel)];
    if (index >= 0)
        return m_tiles[size_t(index)];
    const Glyph glyph = character.glyph;
    // The label's height serves as the margin on both sides. An advance of 7.3 in a label 20 high
    // gives a strip of 8 + 40 + 1 = 49 pixels.
    const int pad = height();
    QImage strip(int(std::ceil(glyph.advance)) + 2 * pad + 1, height(), QImage::Format_RGB32);
    const QRgb background = palette().color(backgroundRole()).rgb();
    strip.fill(background);
    {
        QGlyphRun run;
        run.setRawFont(m_rawFont);
        run.setGlyphIndexes({ glyph.index });
        run.setPositions({ QPointF(pad + qreal(subPixel) / subPixels, baseline()) });
        QPainter painter(&strip);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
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
    // Nothing differs from the background for a space, say, so right is still -1. The empty tile
    // is stored all the same, which saves drawing it again.
    if (right >= 0) {
        const QRect ink(QPoint(left, top), QPoint(right, bottom));
        tile.image = strip.copy(ink);
        // The strip is as high as the label, so only x is shifted. It is negative for a glyph that
        // reaches left of its starting pixel.
        tile.offset = QPoint(left - pad, top);
    }
    index = int(m_tiles.size());
    m_tiles.push_back(tile);
    return m_tiles.back();
}

// Copies each character's picture into place; false where two would overlap, as a glyph run
// would then blend them into each other.
bool GlyphTileLabel::composeFromTiles(const QString &shown)
{
    m_image.fill(palette().color(backgroundRole()).rgb());
    uchar *const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    const QRect bounds = m_image.rect();
    // Glyphs are placed left to right, so a picture overlaps none before it when it starts right
    // of all of them.
    int rightmost = std::numeric_limits<int>::min();
    qreal x = contentsRect().left();
    for (const QChar c : shown) {
        if (c.unicode() >= 128)
            return false;
        Character &character = characterOf(c.unicode());
        const int fixed = qRound(x * subPixels);
        // Rounds down for negative places too, so the remainder stays within 0 to 63. At x = 10.3,
        // fixed is 659, giving pixel 10 and offset 19; a fixed of -1 gives pixel -1 and offset 63.
        const int whole = fixed >= 0 ? fixed / subPixels : -((subPixels - 1 - fixed) / subPixels);
        x += character.glyph.advance;
        const Tile &tile = tileOf(character, fixed - whole * subPixels);
        if (tile.image.isNull())
            continue;
        const QRect place(QPoint(whole, 0) + tile.offset, tile.image.size());
        // Both ends are inclusive: after a picture ending in column 14, one starting in 14 is
        // refused and one starting in 15 is copied.
        if (place.left() <= rightmost)
            return false;
        rightmost = place.right();
        const QRect shownPart = place & bounds;
        if (shownPart.isEmpty())
            continue;
        // Starts at the first row and column of the tile that lie within the label, so clipped
        // pixels are neither read nor written.
        const uchar *from = tile.image.constBits()
            + (shownPart.top() - place.top()) * tile.image.bytesPerLine()
            + (shownPart.left() - place.left()) * qsizetype(sizeof(QRgb));
        uchar *to
            = bits + shownPart.top() * bytesPerLine + shownPart.left() * qsizetype(sizeof(QRgb));
        const size_t bytes = size_t(shownPart.width()) * sizeof(QRgb);
        for (int y = 0; y < shownPart.height(); ++y) {
            std::memcpy(to, from, bytes);
            to += bytesPerLine;
            from += tile.image.bytesPerLine();
        }
    }
    return true;
}

void GlyphTileLabel::compose(const QString &shown)
{
    const qreal ratio = devicePixelRatioF();
    // Tiles are drawn for the label's height and baseline, so a new size makes them useless. This
    // has to come before m_composed is set, as forgetPictures clears it.
    if (m_image.size() != size() * ratio || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(size() * ratio, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
        forgetPictures();
    }
    m_composedText = shown;
    m_composed = true;
    if (ratio == 1.0 && composeFromTiles(shown))
        return;
    // composeFromTiles may have stopped halfway, so the characters it copied are wiped before the
    // run is drawn.
    m_image.fill(palette().color(backgroundRole()).rgb());
    QPainter painter(&m_image);
    drawGlyphs(painter, shown);
}

void GlyphTileLabel::paintEvent(QPaintEvent *)
{
    const QString shown = text();
    if (!m_composed || shown != m_composedText || m_image.size() != size() * devicePixelRatioF())
        compose(shown);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}
