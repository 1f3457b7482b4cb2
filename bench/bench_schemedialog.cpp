// Times the scheme dialog on a scheme file that is already written (bench_schemefile write):
// showing it (the file read and its names listed and painted), then selecting entries one after
// the other as a click does (each previewed and painted), and the peak memory of it all.
//
//   QT_QPA_PLATFORM=offscreen bench_schemedialog DIR [SELECTIONS]
//
// DIR holds schema.ini. SELECTIONS entries are selected (5 unless given), spread over the list.
#include "benchharness.h"
#include "forms/schemedialog.h"
#include "model/colourscheme.h"
#include "model/schemepages.h"
#include "platform/applicationsetup.h"
#include "platform/appmessagebox.h"
#include "platform/listbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>

namespace {

// Lets the dialog do what is posted (layout, paint) until nothing is left.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_schemedialog DIR [SELECTIONS]\n");
        return 2;
    }
    const QString directory = args.at(1);
    const int selections = args.size() > 2 ? args.at(2).toInt() : 5;
    const double fileMiB
        = double(QFile(directory + QStringLiteral("/schema.ini")).size()) / (1024.0 * 1024.0);

    // A message box is shown and painted as the user would see it, then closed at once instead of
    // waiting for a click.
    int messages = 0;
    const ScopedMessageResponder boxes([&messages](const AppMessageBox::Request &request) {
        QMessageBox box(QMessageBox::Critical, request.title, request.text, QMessageBox::Ok);
        box.show();
        settle();
        ++messages;
        return request.buttons == AppMessageBox::Buttons::Ok ? AppMessageBox::Result::Ok
                                                             : AppMessageBox::Result::No;
    });

    ColourScheme scheme;
    SchemePages pages(&scheme);
    QUndoStack undoStack;
    // The baseline: a dialog shown once on an empty folder, so that what Qt loads for the first
    // window does not count.
    {
        QTemporaryDir empty;
        SchemeDialog warmUp(&pages, &undoStack, empty.path());
        warmUp.show();
        settle();
        warmUp.close();
        settle();
    }
    const double before = BenchHarness::peakMiB();

    SchemeDialog dialog(&pages, &undoStack, directory);
    QElapsedTimer timer;
    timer.start();
    dialog.show();
    settle();
    const qint64 shown = timer.elapsed();
    auto *list = dialog.findChild<ListBox *>(QStringLiteral("schemeList"));
    std::printf("file %.1f MiB: shown with %d entries in %lld ms, peak %.1f MiB above the start "
                "(%.2f x the file)\n",
                fileMiB, list->count(), static_cast<long long>(shown),
                BenchHarness::peakMiB() - before, (BenchHarness::peakMiB() - before) / fileMiB);

    // Each selection as the user makes it: a key press in the list, which raises rowPicked().
    list->setFocus();
    qint64 slowest = 0;
    for (int i = 0; i < selections && list->count() > 0; ++i) {
        const int row = selections == 1 ? 0 : int(qint64(list->count() - 1) * i / (selections - 1));
        list->setCurrentRow(row == 0 ? -1 : row - 1);
        settle();
        timer.restart();
        QKeyEvent down(QEvent::KeyPress, row == 0 ? Qt::Key_Home : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list, &down);
        settle();
        const qint64 took = timer.elapsed();
        slowest = std::max(slowest, took);
        std::printf("  selected row %d in %lld ms\n", list->selectedRow(),
                    static_cast<long long>(took));
    }
    std::printf("slowest selection %lld ms, %d message boxes; peak %.1f MiB above the start (%.2f "
                "x the file)\n",
                static_cast<long long>(slowest), messages, BenchHarness::peakMiB() - before,
                (BenchHarness::peakMiB() - before) / fileMiB);
    return 0;
}
