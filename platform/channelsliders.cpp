#include "platform/channelsliders.h"
#include "ui_channelsliders.h"

#include "platform/accessiblenames.h"
#include "platform/gradientstrip.h"
#include "platform/trackbar.h"

#include <QEvent>
#include <QScopedValueRollback>

namespace {
// The 8-bit red, green and blue of a colour: the RGB sliders' positions for it.
std::array<int, 3> rgbPositionsOf(const QColor &colour)
{
    const QRgb rgb = colour.rgb();
    return { qRed(rgb), qGreen(rgb), qBlue(rgb) };
}
} // namespace

ChannelSliders::ChannelSliders(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ChannelSliders>())
{
    ui->setupUi(this);
    m_sliders = { ui->redSlider, ui->greenSlider, ui->blueSlider };
    m_letters = { ui->redLetter, ui->greenLetter, ui->blueLetter };
    m_numbers = { ui->redValueLabel, ui->greenValueLabel, ui->blueValueLabel };
    m_strips = { ui->redStrip, ui->greenStrip, ui->blueStrip };

    // The numbers are as wide as their widest number and fill their own background, so a new
    // number neither overlaps the next channel's letter nor repaints the panel behind it. A fixed
    // size also keeps setText() from asking for a new layout.
    const QMargins margins = ui->redValueLabel->contentsMargins();
    const QFontMetrics metrics = ui->redValueLabel->fontMetrics();
    const int marginWidth = margins.left() + margins.right();
    m_rgbNumberWidth = metrics.horizontalAdvance(QStringLiteral("255")) + marginWidth;
    m_okLchNumberWidth = metrics.horizontalAdvance(QStringLiteral("0,150")) + marginWidth;
    for (QLabel *number : m_numbers) {
        number->setFixedSize(m_rgbNumberWidth, number->height());
        number->setAutoFillBackground(true);
    }

    for (size_t i = 0; i < 3; ++i) {
        const MixingChannel &channel = MixingChannel::of(MixingChannel::rgbChannels[i]);
        m_strips[i]->setChannel(channel.id());
        m_letters[i]->adjustSize();
        AccessibleNames::apply({
            { m_sliders[i], channel.name(), channel.hint() },
            { m_strips[i], QStringLiteral("Verlauf ") + channel.name() },
        });
        // A slider that loses the focus ends the user's run of changes.
        m_sliders[i]->installEventFilter(this);
        connect(m_sliders[i], &TrackBar::valueChanged, this,
                [this, i] { onSliderValueChanged(int(i)); });
    }
    m_colour = QColor::fromRgb(ui->redSlider->value(), ui->greenSlider->value(),
                               ui->blueSlider->value());
    showStrips();
}

ChannelSliders::~ChannelSliders() = default;

void ChannelSliders::focusFirstSlider()
{
    ui->redSlider->setFocus();
}

MixingChannel::Id ChannelSliders::channelOf(int slider) const
{
    return (m_mixing == Mixing::OkLch ? MixingChannel::okLchChannels
                                      : MixingChannel::rgbChannels)[size_t(slider)];
}

// The sliders' ranges, names, hints, numbers and strips follow the mixing; then the sliders move to
// the colour they stood for.
void ChannelSliders::setMixing(Mixing mixing)
{
    if (mixing == m_mixing)
        return;
    m_mixing = mixing;
    const bool okLch = mixing == Mixing::OkLch;
    const QColor shown = m_colour;
    const QScopedValueRollback<bool> showing(m_showing, true);
    for (size_t i = 0; i < 3; ++i) {
        const MixingChannel &channel = MixingChannel::of(channelOf(int(i)));
        TrackBar *slider = m_sliders[i];
        slider->setRange(0, channel.maximum());
        slider->setPageStep(channel.pageStep());
        slider->setValueScale(channel.valueScale());
        slider->setAccessibleName(channel.name());
        slider->setStatusTip(channel.hint());
        slider->setAccessibleDescription(channel.hint());
        m_letters[i]->setText(channel.letter());
        m_letters[i]->adjustSize();
        m_numbers[i]->setFixedWidth(okLch ? m_okLchNumberWidth : m_rgbNumberWidth);
        m_strips[i]->setChannel(channel.id());
        m_strips[i]->setAccessibleName(QStringLiteral("Verlauf ") + channel.name());
    }
    m_heldPositions = { -1, -1, -1 };
    // A grey keeps the hue the slider has, which starts at 0 rather than at a blue value.
    if (okLch)
        ui->blueSlider->setValue(0);
    showColour(shown);
    for (size_t i = 0; i < 3; ++i)
        m_numbers[i]->setText(
            MixingChannel::of(channelOf(int(i))).numberText(m_sliders[i]->value()));
}

void ChannelSliders::showColour(const QColor &colour)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    std::array<int, 3> target;
    if (m_mixing == Mixing::OkLch) {
        target = MixingChannel::okLchPositionsOf(colour, ui->blueSlider->value());
        m_heldPositions = target;
        m_heldColour = QColor::fromRgb(colour.rgb());
    } else {
        target = rgbPositionsOf(colour);
    }
    for (size_t i = 0; i < 3; ++i)
        m_sliders[i]->setValue(target[i]);
    mixColour();
    showStrips();
}

bool ChannelSliders::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        emit sliderLeft();
    return QWidget::eventFilter(watched, event);
}

// A slider moved: its number, the strips, and unless the move came from code, the window hears
// of the user's change.
void ChannelSliders::onSliderValueChanged(int slider)
{
    m_numbers[size_t(slider)]->setText(
        MixingChannel::of(channelOf(slider)).numberText(m_sliders[size_t(slider)]->value()));
    if (m_showing)
        return;
    mixColour();
    showStrips();
    emit channelChanged(channelOf(slider));
}

std::array<int, 3> ChannelSliders::positions() const
{
    return { m_sliders[0]->value(), m_sliders[1]->value(), m_sliders[2]->value() };
}

void ChannelSliders::mixColour()
{
    const std::array<int, 3> at = positions();
    if (m_mixing == Mixing::Rgb)
        m_colour = QColor::fromRgb(at[0], at[1], at[2]);
    else if (at == m_heldPositions)
        m_colour = m_heldColour;
    else
        m_colour = MixingChannel::coordinatesOf(at).toColour();
}

// Each strip shows the mixed colour with its own channel running; it repaints only when one of the
// other two changed.
void ChannelSliders::showStrips()
{
    if (m_mixing == Mixing::OkLch) {
        const OkLch coordinates = MixingChannel::coordinatesOf(positions());
        for (GradientStrip *strip : m_strips)
            strip->setCoordinates(coordinates);
        return;
    }
    for (GradientStrip *strip : m_strips)
        strip->setColour(m_colour);
}
