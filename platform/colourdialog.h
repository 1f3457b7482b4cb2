#pragma once

#include <QColor>

#include <array>
#include <functional>

class QColorDialog;
class QWidget;

// Qt's colour dialog (its own widgets, not the desktop's), which always shows its sixteen custom
// colours. It starts at black and afterwards opens at
// the colour last confirmed in it; its sixteen custom colours start unset (white) and keep what
// the user defined only when the dialog is confirmed.
class ColourDialog
{
public:
    ColourDialog();

    QColor colour() const { return m_colour; }
    const std::array<QColor, 16> &customColours() const { return m_customColours; }

    // Shows the modal dialog; true when the user confirmed, colour() is then the chosen colour.
    bool exec(QWidget *parent);

    // Tests: called with the dialog, already placed and preset, instead of running it; returns
    // whether to take it as confirmed.
    using Runner = std::function<bool(QColorDialog &)>;
    static void setRunner(Runner runner);

private:
    void installCustomColours() const;

    QColor m_colour = Qt::black;
    std::array<QColor, 16> m_customColours;
};
