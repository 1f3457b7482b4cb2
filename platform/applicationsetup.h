#pragma once

#include <QFont>

class QApplication;

// What the program sets up once before it creates its windows: Qt's own German texts (standard
// buttons, colour dialog), the font substitutes for the layout's font, the window icon.
class ApplicationSetup
{
public:
    static void prepare(QApplication &application);

    // The layout's narrow sans serif at a height in pixels.
    static QFont formFont(int pixelHeight);
};
