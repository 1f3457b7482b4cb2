#pragma once

#include <QColor>
#include <QFlags>
#include <QObject>
#include <QString>

#include <array>

// The colour scheme being edited: the six colours of the page, each an opaque sRGB colour of
// 8-bit channels. A colour is made so when it is set (QColor::fromRgb() of its 8-bit RGB
// channels), so colours compare exactly. Every change is announced once by coloursChanged() with
// the parts whose colour really changed.
class ColourScheme : public QObject
{
    Q_OBJECT

public:
    // The six parts, in the order of the scheme file's keys H1, S1, H2, S2, H3, S3.
    enum class Part {
        TopBackground,
        TopText,
        MiddleBackground,
        MiddleText,
        BottomBackground,
        BottomText,
    };
    Q_ENUM(Part)
    static constexpr int partCount = 6;

    // A set of parts, as coloursChanged() reports it.
    enum class PartFlag {
        TopBackgroundFlag = 1 << 0,
        TopTextFlag = 1 << 1,
        MiddleBackgroundFlag = 1 << 2,
        MiddleTextFlag = 1 << 3,
        BottomBackgroundFlag = 1 << 4,
        BottomTextFlag = 1 << 5,
    };
    Q_DECLARE_FLAGS(Parts, PartFlag)
    static Parts flagOf(Part part) { return Parts(PartFlag(1 << int(part))); }
    static Parts allParts() { return Parts(PartFlag(0x3F)); }

    // The six colours in part order.
    using Colours = std::array<QColor, partCount>;

    // The page at start: backgrounds #DDDDDD, #999999, #BBBBBB and black text.
    static Colours startColours();

    // The three areas (top, middle, bottom), each with its background and text.
    static Part backgroundOf(int area) { return Part(2 * area); }
    static Part textOf(int area) { return Part(2 * area + 1); }
    static int areaOf(Part part) { return int(part) / 2; }
    static bool isText(Part part) { return int(part) % 2 == 1; }
    // Both parts of an area.
    static Parts partsOfArea(int area) { return flagOf(backgroundOf(area)) | flagOf(textOf(area)); }

    explicit ColourScheme(QObject *parent = nullptr);

    // The colour as the scheme holds it: opaque, of its 8-bit RGB channels (black for an invalid
    // colour).
    static QColor normalised(const QColor &colour);

    const QColor &colour(Part part) const { return m_colours[size_t(part)]; }
    const Colours &colours() const { return m_colours; }
    // The HTML code (#RRGGBB) of one part, and of all six in part order.
    QString code(Part part) const;
    std::array<QString, partCount> codes() const;

    // Set one colour or all six at once, each made opaque with 8-bit channels first (an invalid
    // colour becomes black). Emits coloursChanged() once when anything changed, and nothing
    // otherwise.
    void setColour(Part part, const QColor &colour);
    void setColours(const Colours &colours);

signals:
    void coloursChanged(ColourScheme::Parts parts);

private:
    Colours m_colours;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ColourScheme::Parts)
