#pragma once

#include "colour/colourvalue.h"
#include "platform/glyphtiles.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

// One row of a contrast table, painted as one opaque widget: a sample of a text in one colour on
// a background of another inside a one-pixel frame in the window-text colour, a ratio text and
// four verdict texts. A change repaints only the parts that changed: the inside of the sample, the
// ratio from pictures of its characters, a verdict from one of its two pictures. For assistive
// technology each part is an object of its own with a name and a description that follows what it
// shows.
class ContrastRow : public QWidget
{
    Q_OBJECT

public:
    enum Part { Sample = 0, Ratio = 1, FirstVerdict = 2 };
    static constexpr int partCount = 6;
    static constexpr int verdictCount = 4;

    explicit ContrastRow(QWidget *parent = nullptr);

    // The changes made while one lives are repainted together, in one rectangle, asked for when
    // it ends.
    class ChangeScope
    {
    public:
        explicit ChangeScope(ContrastRow &row);
        ~ChangeScope();
        ChangeScope(const ChangeScope &) = delete;
        ChangeScope &operator=(const ChangeScope &) = delete;

    private:
        ContrastRow &m_row;
    };

    // Where each part lies in the row.
    void setPartRects(const QRect &sample, const QRect &ratio,
                      const std::array<QRect, verdictCount> &verdicts);
    QRect partRect(int part) const { return m_rects[size_t(part)]; }

    QString sampleText() const { return m_sampleText; }
    void setSampleText(const QString &text);
    void setSampleFont(const QFont &font);
    // Explicit colours (system colour references are resolved).
    ColourValue background() const { return m_background; }
    ColourValue textColour() const { return m_textColour; }
    void setSample(ColourValue background, ColourValue text, const QString &description);

    QString ratioText() const { return m_texts[Ratio]; }
    void setRatioText(const QString &text);
    QString verdictText(int column) const { return m_texts[size_t(FirstVerdict + column)]; }
    void setVerdictText(int column, const QString &text);

    // What assistive technology reads for a part; the ratio and the verdicts are described by
    // their texts.
    QString partName(int part) const { return m_names[size_t(part)]; }
    void setPartName(int part, const QString &name);
    QString partDescription(int part) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect sampleInside() const;
    QRect stripRect() const;
    void composeStrip(QRgb window, QRgb frame);
    void paintFine(QPainter &painter);
    void renderSampleText();
    const QImage &verdictImage(const QString &text, QSize size);
    void descriptionChanged(int part);
    void markChanged(const QRect &rect);

    std::array<QRect, partCount> m_rects;
    QRect m_changed;
    int m_changeScopes = 0;
    std::array<QString, partCount> m_texts;
    std::array<QString, partCount> m_names;
    QString m_sampleText;
    QString m_sampleDescription;
    QFont m_sampleFont;
    ColourValue m_background = 0xFFFFFF;
    ColourValue m_textColour = 0;
    QImage m_sampleTextImage;
    bool m_sampleTextStale = true;
    GlyphTiles m_ratioTiles;
    // What lies right of the sample's inside up to the end of the ratio (the frame's right edge,
    // the space between and the ratio), put together as one picture: a step copies it once.
    QImage m_strip;
    bool m_stripStale = true;
    QRgb m_stripWindow = 0;
    QRgb m_stripFrame = 0;
    // Each verdict text drawn once, as a label would draw it.
    QHash<QString, QImage> m_verdictImages;
};
