#include "platform/applicationsetup.h"

#include "platform/applicationstyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

namespace {
const QString layoutFontFamily = QStringLiteral("MS Sans Serif");

// Metric-compatible faces, best first: they keep the captions inside their places.
QStringList layoutFontSubstitutes()
{
    return { QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
             QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans") };
}

// The face the layout was made for, or else the first installed substitute, found once: a font
// of a family that is not installed costs a full fontconfig match each time Qt loads it.
QString layoutFamily()
{
    static const QString family = [] {
        // The list of installed families, not hasFamily(), which asks fontconfig for aliases.
        const QStringList installed = QFontDatabase::families();
        if (installed.contains(layoutFontFamily))
            return layoutFontFamily;
        for (const QString &substitute : layoutFontSubstitutes()) {
            if (installed.contains(substitute))
                return substitute;
        }
        return layoutFontFamily;
    }();
    return family;
}
} // namespace

void ApplicationSetup::prepare(QApplication &application)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;

    QFont::insertSubstitutions(layoutFontFamily, layoutFontSubstitutes());
    QApplication::setStyle(new ApplicationStyle(QApplication::style()));
    // Read as PNG only: otherwise the reader first asks every image-format plug-in whether it can
    // read the file, and loading them all costs start-up time and memory.
    QImageReader iconReader(QStringLiteral(":/tintvane.png"), "png");
    iconReader.setAutoDetectImageFormat(false);
    const QImage icon = iconReader.read();
    if (!icon.isNull())
        application.setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

QFont ApplicationSetup::formFont(int pixelHeight)
{
    QFont font(layoutFamily());
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void ApplicationSetup::centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(available.x() + (available.width() - frame.width()) / 2,
                 available.y() + (available.height() - frame.height()) / 2);
}

void ApplicationSetup::applyFormLook(QWidget *form)
{
    QPalette colours = form->palette();
    // Forms stand on the palette's button colour.
    colours.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
    form->setPalette(colours);
    form->setFont(formFont(11));
}
