#include "platform/colourdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>

namespace {
ColourDialog::Runner &runner()
{
    static ColourDialog::Runner instance;
    return instance;
}

// The screen of the active window, or the primary screen when no window of ours is active.
QScreen *activeScreen()
{
    if (const QWidget *active = QApplication::activeWindow()) {
        if (QScreen *screen = active->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}
} // namespace

ColourDialog::ColourDialog()
{
    m_customColours.fill(QColor(255, 255, 255));
}

void ColourDialog::setRunner(Runner runner)
{
    ::runner() = std::move(runner);
}

void ColourDialog::installCustomColours() const
{
    for (int i = 0; i < int(m_customColours.size()); ++i)
        QColorDialog::setCustomColor(i, m_customColours[size_t(i)]);
}

bool ColourDialog::exec(QWidget *parent)
{
    // Qt keeps the custom colours of its dialog in one global table; ours are per dialog object.
    // Set them before the dialog is built, so its wells show them from the start.
    installCustomColours();

    QColorDialog dialog(parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(m_colour);

    // Centred horizontally, at one third of the free height, on the screen the user works on.
    dialog.adjustSize();
    if (QScreen *screen = activeScreen()) {
        const QRect available = screen->availableGeometry();
        const QSize frame = dialog.frameGeometry().size();
        // Kept inside the screen's top left, so a dialog larger than the screen keeps its
        // title bar reachable.
        const int x
            = std::max(available.x(), available.x() + (available.width() - frame.width()) / 2);
        const int y
            = std::max(available.y(), available.y() + (available.height() - frame.height()) / 3);
        dialog.setScreen(screen);
        dialog.move(x, y);
    }

    bool confirmed = false;
    // The user may have changed the global custom colours in a dialog that is then cancelled.
    const auto restoreCustomColours = qScopeGuard([this, &confirmed] {
        if (!confirmed)
            installCustomColours();
    });

    if (runner())
        confirmed = runner()(dialog);
    else
        confirmed = dialog.exec() == QDialog::Accepted;

    if (confirmed) {
        // Opaque RGB, whatever the dialog's colour holds.
        m_colour = QColor::fromRgb(dialog.currentColor().rgb());
        for (int i = 0; i < int(m_customColours.size()); ++i)
            m_customColours[size_t(i)] = QColorDialog::customColor(i);
    }
    return confirmed;
}
