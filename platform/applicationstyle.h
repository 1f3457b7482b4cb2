#pragma once

#include <QProxyStyle>

// The application's style with one change: the icon of a menu bar's or tool bar's extension
// button is the style's built-in picture. The stock icon is read from a file of Qt's resources
// through QImageReader, which first loads every image-format plug-in to ask whether it reads the
// file; every menu bar makes that icon (for a button this program never shows), and the plug-ins
// cost start-up time and memory (bench/README.md, start-up).
class ApplicationStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes over base, the style the application runs with.
    explicit ApplicationStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
