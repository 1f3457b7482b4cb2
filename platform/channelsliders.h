#pragma once

#include "colour/mixingchannel.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class GradientStrip;
class TrackBar;

namespace Ui {
class ChannelSliders;
}

// The three channel sliders, each with its letter, its number above it and its gradient strip
// beside it. They mix in RGB (at start) or in OKLCH; the widget keeps the sliders, numbers, names,
// hints and strips true to the mixing and tells the window when the user moved a slider.
//
// Mixing in OKLCH, sliders moved to a colour stand for that colour until one of them moves, even
// where their rounded coordinates map to a neighbour.
class ChannelSliders : public QWidget
{
    Q_OBJECT

public:
    enum class Mixing { Rgb, OkLch };

    explicit ChannelSliders(QWidget *parent = nullptr);
    ~ChannelSliders() override;

    Mixing mixing() const { return m_mixing; }
    // Switches the sliders to another mixing; they keep standing for the colour they showed.
    void setMixing(Mixing mixing);

    // Moves the sliders to a colour (mixing in OKLCH: to its coordinates rounded to the steps)
    // without raising channelChanged().
    void showColour(const QColor &colour);
    // The colour the sliders stand at, an opaque colour of 8-bit channels.
    const QColor &colour() const { return m_colour; }

    // Gives the first slider the focus. (The widget itself takes none, so that a screen reader
    // finds the focus on the slider alone.)
    void focusFirstSlider();

    // The channel of a slider (0 to 2) in the current mixing.
    MixingChannel::Id channelOf(int slider) const;

signals:
    // The user moved a slider to a new position; colour() is the colour mixed now.
    void channelChanged(MixingChannel::Id channel);
    // A slider lost the focus (to another control, a menu or another window).
    void sliderLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSliderValueChanged(int slider);
    std::array<int, 3> positions() const;
    void mixColour();
    void showStrips();

    std::unique_ptr<Ui::ChannelSliders> ui;
    std::array<TrackBar *, 3> m_sliders {};
    std::array<QLabel *, 3> m_letters {};
    std::array<QLabel *, 3> m_numbers {};
    std::array<GradientStrip *, 3> m_strips {};
    Mixing m_mixing = Mixing::Rgb;
    QColor m_colour;
    // Mixing in OKLCH: the positions the sliders were last moved to from a colour; at these
    // positions they stand for that colour.
    std::array<int, 3> m_heldPositions { -1, -1, -1 };
    QColor m_heldColour;
    // The widths of the numbers: for "255", and for "0,150".
    int m_rgbNumberWidth = 0;
    int m_okLchNumberWidth = 0;
    // Set while the sliders are moved from code: their changes are not the user's.
    bool m_showing = false;
};
