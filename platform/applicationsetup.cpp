#include "platform/applicationsetup.h"

#include "colour/systemcolours.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

namespace {
const QString layoutFontFamily = QStringLiteral("MS Sans Serif");
}

void ApplicationSetup::prepare(QApplication &application)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;

    // Metric-compatible faces keep the captions inside their places.
    QFont::insertSubstitutions(layoutFontFamily,
                               { QStringLiteral("Microsoft Sans Serif"),
                                 QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                 QStringLiteral("Arial"), QStringLiteral("DejaVu Sans") });
    application.setWindowIcon(QIcon(QStringLiteral(":/tintvane.png")));
}

QFont ApplicationSetup::formFont(int pixelHeight)
{
    QFont font(layoutFontFamily);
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
    colours.setColor(QPalette::Window, SystemColours::toQColor(clBtnFace));
    form->setPalette(colours);
    form->setFont(formFont(11));
}
