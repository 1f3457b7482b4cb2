#pragma once

#include <QFont>

class QApplication;
class QWidget;

// What the program sets up once before it creates its windows: Qt's own German texts (standard
// buttons, colour dialog), the font substitutes for the layout's font, the window icon.
class ApplicationSetup
{
public:
    static void prepare(QApplication &application);

    // The layout's narrow sans serif at a height in pixels.
    static QFont formFont(int pixelHeight);

    // The look every window of the program shares: button-face colour, the 11-pixel form font.
    static void applyFormLook(QWidget *form);

    // Window managers may ignore a centring request, so windows place themselves: the frame in
    // the middle of the available area of the window's screen.
    static void centreOnScreen(QWidget *window);
};
