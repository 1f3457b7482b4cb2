// For comparison with the slider path: one step of the Red spin box of Qt's own colour dialog
// (the widget-based one), offscreen, followed by the events it posted.
#include "benchharness.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QSpinBox>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    QColorDialog dialog(QColor(221, 221, 221));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    // The red spin box is the buddy of the label "&Red:".
    QSpinBox *red = nullptr;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("&Red:"))
            red = qobject_cast<QSpinBox *>(label->buddy());
    }
    if (!red) {
        std::fprintf(stderr, "no Red spin box found\n");
        return 1;
    }
    red->setFocus();

    // What the Up key does, back to 0 after 255.
    BenchHarness::run(
        QStringLiteral("QColorDialog Red spin box step + posted"),
        [red] {
            if (red->value() == red->maximum())
                red->setValue(red->minimum());
            else
                red->stepBy(1);
            QCoreApplication::sendPostedEvents();
        },
        runs);
    return 0;
}
