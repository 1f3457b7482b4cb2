#include "colour/systemcolours.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// The system colour table, indexed like the classic Windows one, mapped onto palette roles.
QColor systemColour(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1: // desktop
    case 12: // application workspace
        return palette.color(QPalette::Dark);
    case 2: // active caption
    case 13: // highlight
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 3: // inactive caption
        return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 4: // menu
    case 15: // button face
    case 0: // scroll bar
    case 10: // active border
    case 11: // inactive border
        return palette.color(QPalette::Button);
    case 5: // window
        return palette.color(QPalette::Base);
    case 6: // window frame
    case 21: // dark shadow
        return palette.color(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
        return palette.color(QPalette::WindowText);
    case 9: // caption text
    case 14: // highlight text
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 19: // inactive caption text
        return palette.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 22: // 3-D light
        return palette.color(QPalette::Midlight);
    case 23: // info text
        return palette.color(QPalette::ToolTipText);
    case 24: // info background
        return palette.color(QPalette::ToolTipBase);
    default:
        return QColor(Qt::black);
    }
}
} // namespace

ColourValue SystemColours::resolve(ColourValue colour)
{
    if (!isSystemColour(colour))
        return colour;
    return fromQColor(systemColour(int(colour & 0xFF)));
}

QColor SystemColours::toQColor(ColourValue colour)
{
    const ColourValue resolved = resolve(colour);
    return QColor(redOf(resolved), greenOf(resolved), blueOf(resolved));
}

ColourValue SystemColours::fromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}
