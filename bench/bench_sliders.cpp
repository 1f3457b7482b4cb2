// Cost of the slider path offscreen: one change notification of the red slider (label, preview,
// both other strips drawn), SetSliders and ExecuteLoad.
#include "benchharness.h"

#include "forms/mainunit.h"
#include "platform/applicationsetup.h"
#include "platform/trackbar.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    ApplicationSetup::prepare(application);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    TMainForm form;
    MainForm = &form;
    form.show();
    QCoreApplication::processEvents();

    auto *red = form.findChild<TrackBar *>(QStringLiteral("RedBar"));
    int position = 0;
    BenchHarness::report(QStringLiteral("slider notification (RedBarChange)"),
                         BenchHarness::measure(
                             [&] {
                                 position = (position + 1) % 256;
                                 red->setPosition(position);
                             },
                             runs));

    int step = 0;
    BenchHarness::report(QStringLiteral("SetSliders (three sliders move)"),
                         BenchHarness::measure(
                             [&] {
                                 step = (step + 37) % 256;
                                 form.SetSliders(RGB(step, 255 - step, (step * 7) % 256));
                             },
                             runs / 4));

    int load = 0;
    BenchHarness::report(QStringLiteral("ExecuteLoad"),
                         BenchHarness::measure(
                             [&] {
                                 load = (load + 11) % 256;
                                 for (size_t i = 0; i < 6; ++i)
                                     LoadedScheme[i] = RGB(load, int(i) * 40, 255 - load);
                                 form.ExecuteLoad();
                             },
                             runs / 4));
    MainForm = nullptr;
    return 0;
}
