// Cost of the slider path offscreen: one change notification of the red slider (its number, the
// scheme's selected part and every view of it, both other strips), the same under a colour-vision
// simulation, three sliders moved and a scheme loaded; then the red slider's notification again
// with the contrast window closed and open (itself active, then the main window active), in the
// same run. Each is timed twice: the call alone, and the call followed by the events it posted,
// delivered as the event loop would right after it (the contrast window, a window of its own,
// paints there).
#include "benchharness.h"

#include "forms/contrastwindow.h"
#include "forms/mainwindow.h"
#include "model/colourscheme.h"
#include "model/colourvisionsimulation.h"
#include "model/schemepages.h"
#include "platform/applicationsetup.h"
#include "platform/trackbar.h"

#include <QAction>
#include <QApplication>
#include <QUndoStack>

#include <functional>
#include <utility>

namespace {
// Times `work` alone and followed by QCoreApplication::sendPostedEvents().
void runBoth(const QString &name, const std::function<void()> &work, int runs)
{
    BenchHarness::run(name, work, runs);
    BenchHarness::run(
        name + QStringLiteral(" + posted"),
        [&work] {
            work();
            QCoreApplication::sendPostedEvents();
        },
        runs);
}

void settleEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    ApplicationSetup::prepare(application);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    ColourScheme scheme;
    SchemePages pages(&scheme);
    ColourVisionSimulation simulation;
    QUndoStack undoStack;
    MainWindow form(&pages, &simulation, &undoStack);
    form.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    auto *red = form.findChild<TrackBar *>(QStringLiteral("redSlider"));
    auto *green = form.findChild<TrackBar *>(QStringLiteral("greenSlider"));
    auto *blue = form.findChild<TrackBar *>(QStringLiteral("blueSlider"));
    int position = 0;
    runBoth(
        QStringLiteral("slider step (red)"),
        [&] {
            position = (position + 1) % 256;
            red->setValue(position);
        },
        runs);

    // The same step under a colour-vision simulation: the changed part is simulated before the
    // page shows it. A simulated colour often stays the same over a step of one (only a third
    // of these steps change the simulated page), which spares the repaint; the jump between both
    // ends of the slider changes the page at every step, seen or not, so it compares the work of
    // a step that paints.
    const auto redStep = [&] {
        position = (position + 1) % 256;
        red->setValue(position);
    };
    const auto redJump = [&] {
        red->setValue(red->value() == 0 ? 255 : 0);
    };
    runBoth(QStringLiteral("slider jump (red 0/255)"), redJump, runs);
    simulation.setVision(ColourVision(ColourVision::Deficiency::Deuteranopia, 100));
    runBoth(QStringLiteral("slider step (red), Deuteranopie 100 %"), redStep, runs);
    runBoth(QStringLiteral("slider jump (red 0/255), Deuteranopie 100 %"), redJump, runs);
    simulation.setVision(ColourVision());
    red->setValue(position);

    int step = 0;
    runBoth(
        QStringLiteral("three sliders move"),
        [&] {
            step = (step + 37) % 256;
            red->setValue(step);
            green->setValue(255 - step);
            blue->setValue((step * 7) % 256);
        },
        runs / 4);

    int load = 0;
    runBoth(
        QStringLiteral("scheme loaded"),
        [&] {
            load = (load + 11) % 256;
            ColourScheme::Colours colours;
            for (size_t i = 0; i < 6; ++i)
                colours[i] = QColor::fromRgb(load, int(i) * 40, 255 - load);
            scheme.setColours(colours);
            form.showLoadedScheme();
        },
        runs / 4);

    // The same steps of the three sliders mixing in OKLCH: each step maps the new colour into
    // sRGB, and the two other strips map their runs again when they are painted. Each slider
    // goes to and fro over its range, so every step is one step of the slider.
    form.findChild<QAction *>(QStringLiteral("oklchMixingAction"))->trigger();
    red->setValue(62);
    green->setValue(30);
    blue->setValue(250);
    settleEvents();
    for (auto [slider, name] : { std::pair(red, QStringLiteral("slider step (L), OKLCH")),
                                 std::pair(green, QStringLiteral("slider step (C), OKLCH")),
                                 std::pair(blue, QStringLiteral("slider step (H), OKLCH")) }) {
        int direction = 1;
        runBoth(
            name,
            [&, slider = slider] {
                if (slider->value() + direction > slider->maximum()
                    || slider->value() + direction < slider->minimum())
                    direction = -direction;
                slider->setValue(slider->value() + direction);
            },
            runs);
    }
    form.findChild<QAction *>(QStringLiteral("rgbMixingAction"))->trigger();
    settleEvents();

    // The contrast window's table follows the scheme inside each notification and repaints the
    // changed cells in the posted events.
    const auto settle = settleEvents;
    runBoth(QStringLiteral("slider step, contrast window closed"), redStep, runs);
    auto *contrast = new ContrastWindow(&pages, &undoStack, &form);
    contrast->setSimulation(&simulation);
    contrast->show();
    contrast->activateWindow();
    settle();
    // Opening it makes the contrast window the active one; a slider is worked in the main
    // window, which a click or a key activates again. Both are timed.
    runBoth(QStringLiteral("slider step, contrast window open and active"), redStep, runs);
    form.activateWindow();
    settle();
    runBoth(QStringLiteral("slider step, contrast window open, main window active"), redStep, runs);
    // Under a simulation the window also shows the ratios as seen.
    runBoth(QStringLiteral("slider jump, contrast window open, main window active"), redJump, runs);
    simulation.setVision(ColourVision(ColourVision::Deficiency::Deuteranopia, 100));
    settle();
    runBoth(QStringLiteral("slider step, contrast window open, main window active, Deuteranopie "
                           "100 %"),
            redStep, runs);
    runBoth(QStringLiteral("slider jump, contrast window open, main window active, Deuteranopie "
                           "100 %"),
            redJump, runs);
    simulation.setVision(ColourVision());
    contrast->close();
    return 0;
}
