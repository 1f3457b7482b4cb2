// Leaks memory on purpose, from a key event that reaches the program the way a real one does
// (through Qt Gui's handling of window system events into a widget's key handler). Run in the
// sanitizer build with the end-to-end tests' LeakSanitizer suppressions, it must still be
// reported: the suppressions hide leaks inside Qt, not leaks of the program's own code.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {
class LeakingWidget : public QWidget
{
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        leaked = new int[32];
        leaked[0] = event->key();
        leaked = nullptr;
    }

public:
    int *leaked = nullptr;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    LeakingWidget widget;
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return 2;
    widget.activateWindow();
    widget.setFocus();
    QTest::keyClick(widget.windowHandle(), Qt::Key_A);
    return 0;
}
