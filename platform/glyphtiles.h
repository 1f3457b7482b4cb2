#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QRgb>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

class QPainter;

// Puts a short one-line text, left-aligned and centred vertically, into an opaque box of its own
// background colour, for a text whose characters come from a small set (digits and punctuation,
// say) and change often. Each character is drawn once per sub-pixel position into a small
// picture; a new text is put together from these pictures by copying pixels. The characters are
// laid out by their advances, without kerning or ligatures. Where two pictures would overlap, the
// text is drawn as a glyph run instead, so the pixels are always those the glyph run gives.
class GlyphTiles
{
public:
    // The font, the colours and the size of the box; a change forgets the pictures.
    void setStyle(const QFont &font, QRgb foreground, QRgb background, QSize box);
    QSize box() const { return m_box; }

    // Puts `text` into the box at `at` in `target`, an RGB32 image of one pixel per point whose
    // box already holds the background colour.
    void renderInto(QImage &target, QPoint at, const QString &text);
    // The text drawn straight into the box at `topLeft` (filled by the caller), for devices of
    // more than one pixel per point, where the pictures would be too coarse.
    void draw(QPainter &painter, QPoint topLeft, const QString &text);

private:
    struct Glyph
    {
        quint32 index = 0;
        qreal advance = 0.0;
    };
    // One character at one sub-pixel offset: its pixels on the background, cut to where they
    // differ from it, and where they lie relative to the whole pixel the character starts in.
    struct Tile
    {
        QImage image;
        QPoint offset;
    };
    // A character of the first 128, with its tiles by sub-pixel offset (indexes into m_tiles,
    // -1 while not drawn).
    struct Character
    {
        Glyph glyph;
        std::array<int, 64> tiles;
    };

    Glyph glyphOf(QChar c);
    Character &characterOf(char16_t c);
    const Tile &tileOf(Character &character, int subPixel);
    bool composeFromTiles(QImage &target, QPoint at, const QString &text);
    void drawGlyphs(QPainter &painter, const QString &text);
    qreal baseline() const;
    void forgetPictures();

    QFont m_font;
    QRgb m_foreground = 0;
    QRgb m_background = 0;
    QSize m_box;
    qreal m_baseline = 0.0;
    QRawFont m_rawFont;
    QHash<char16_t, Glyph> m_glyphs;
    std::array<qint16, 128> m_characterIndex {};
    std::vector<Character> m_characters;
    std::vector<Tile> m_tiles;
    bool m_styled = false;
};
