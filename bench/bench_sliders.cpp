// Cost of the slider path offscreen: one change notification of the red slider (label, preview,
// both other strips drawn), SetSliders and ExecuteLoad; then the red slider's notification again
// with the contrast window closed and open (itself active, then the main window active), in the
// same run. Each is timed twice: the call alone,
// and the call followed by the events it posted, delivered as the event loop would right after it
// (the contrast window, a window of its own, paints there).
#include "benchharness.h"

#include "forms/contrastwindow.h"
#include "forms/mainunit.h"
#include "platform/applicationsetup.h"
#include "platform/trackbar.h"

#include <QAction>
#include <QApplication>

#include <functional>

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
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    ApplicationSetup::prepare(application);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    TMainForm form;
    MainForm = &form;
    form.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    auto *red = form.findChild<TrackBar *>(QStringLiteral("RedBar"));
    int position = 0;
    runBoth(
        QStringLiteral("slider notification (RedBarChange)"),
        [&] {
            position = (position + 1) % 256;
            red->setPosition(position);
        },
        runs);

    int step = 0;
    runBoth(
        QStringLiteral("SetSliders (three sliders move)"),
        [&] {
            step = (step + 37) % 256;
            form.SetSliders(RGB(step, 255 - step, (step * 7) % 256));
        },
        runs / 4);

    int load = 0;
    runBoth(
        QStringLiteral("ExecuteLoad"),
        [&] {
            load = (load + 11) % 256;
            for (size_t i = 0; i < 6; ++i)
                LoadedScheme[i] = RGB(load, int(i) * 40, 255 - load);
            form.ExecuteLoad();
        },
        runs / 4);

    // The contrast window's table follows the scheme inside each notification and repaints the
    // changed cells in the posted events.
    CurrentComponent = 1;
    const auto redStep = [&] {
        position = (position + 1) % 256;
        red->setPosition(position);
    };
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    runBoth(QStringLiteral("RedBarChange, contrast window closed"), redStep, runs);
    form.findChild<QAction *>(QStringLiteral("Kontrastprfen1"))->trigger();
    settle();
    auto *contrast = form.findChild<ContrastWindow *>();
    // Opening it makes the contrast window the active one; a slider is worked in the main
    // window, which a click or a key activates again. Both are timed.
    runBoth(QStringLiteral("RedBarChange, contrast window open and active"), redStep, runs);
    form.activateWindow();
    settle();
    runBoth(QStringLiteral("RedBarChange, contrast window open, main window active"), redStep,
            runs);
    contrast->close();
    MainForm = nullptr;
    return 0;
}
