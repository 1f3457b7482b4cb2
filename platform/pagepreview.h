#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <array>
#include <memory>

class ColourLabel;
class ColourPanel;

namespace Ui {
class PagePreview;
}

// The page mock-up: a top area with a middle box inside it and a bottom area, each painted in its
// background colour, with two captions in its text colour that name its background and text codes
// ("Hintergrund: #DDDDDD", "Schrift: #000000"). A click on a caption toggles it between normal and
// bold. Parts are numbered as the scheme's: 0 top background, 1 top text, 2 and 3 the middle's,
// 4 and 5 the bottom's.
class PagePreview : public QFrame
{
    Q_OBJECT

public:
    static constexpr int partCount = 6;

    explicit PagePreview(QWidget *parent = nullptr);
    ~PagePreview() override;

    // Shows a part: its caption names the code, and it is painted in `seen`, the colour as the
    // colour-vision simulation shows it.
    void showPart(int part, const QString &code, const QColor &seen);
    // Paints a part in another colour as seen; its caption stays.
    void paintPart(int part, const QColor &seen);

signals:
    void captionClicked();

private:
    void toggleBold(ColourLabel *caption);
    static int areaOf(int part) { return part / 2; }
    static bool isText(int part) { return part % 2 == 1; }

    std::unique_ptr<Ui::PagePreview> ui;
    std::array<ColourLabel *, partCount> m_captions {};
    std::array<ColourPanel *, 3> m_areas {};
};
