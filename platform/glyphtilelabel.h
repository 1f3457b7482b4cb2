#pragma once

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

// A one-line, left-aligned label for a short text whose characters come from a small set (digits
// and punctuation, say) and change often, on an opaque background of its own. Each character is
// drawn once per sub-pixel position on the label's colours into a small picture; a new text is
// put together from these pictures by copying pixels, and a paint is one image copy. Where two
// characters' pictures would overlap, the text is drawn as a glyph run instead, so the pixels are
// always those the glyph run gives. Give it a fixed size: a new text then only repaints the label.
class GlyphTileLabel : public QLabel
{
    Q_OBJECT

public:
    explicit GlyphTileLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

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

    const Glyph &glyphOf(QChar c);
    Character &characterOf(char16_t c);
    const Tile &tileOf(Character &character, int subPixel);
    void compose(const QString &shown);
    bool composeFromTiles(const QString &shown);
    void drawGlyphs(QPainter &painter, const QString &shown);
    qreal baseline() const;
    void forgetPictures();

    QRawFont m_rawFont;
    QHash<char16_t, Glyph> m_glyphs;
    std::array<qint16, 128> m_characterIndex;
    std::vector<Character> m_characters;
    std::vector<Tile> m_tiles;
    QImage m_image;
    QString m_composedText;
    bool m_composed = false;
    std::vector<QRect> m_placed;
};
