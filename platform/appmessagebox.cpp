/*
 * Packs a message into a Request and gets its Result from the installed responder or, without one,
 * from a blocking QMessageBox. The responder is a single slot for the whole program.
 * ScopedMessageResponder saves its content and puts it back on destruction, so nested scopes must
 * end in reverse order of creation.
 */
#include "platform/appmessagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {
AppMessageBox::Responder &installedResponder()
{
    static AppMessageBox::Responder instance;
    return instance;
}
} // namespace

AppMessageBox::Result AppMessageBox::show(const QString &text, const QString &title, Icon icon,
                                          Buttons buttons)
{
    const Request request { text, title, icon, buttons };
    if (installedResponder())
        return installedResponder()(request);
    return showReal(request);
}

void AppMessageBox::setResponder(Responder newResponder)
{
    installedResponder() = std::move(newResponder);
}

AppMessageBox::Responder AppMessageBox::responder()
{
    return installedResponder();
}

AppMessageBox::Result AppMessageBox::showReal(const Request &request)
{
    // No parent: the box is centred on the screen and blocks every window of the program.
    QMessageBox box(request.icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Question,
                    request.title, request.text,
                    request.buttons == Buttons::Ok ? QMessageBox::Ok
                                                   : QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    if (request.buttons == Buttons::YesNo)
        box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box thus counts as Ok in an Ok box and as No in a Yes/No box.
    box.setEscapeButton(request.buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::No);

    // exec() runs an event loop in which this window may be deleted; the QPointer then becomes
    // null and the activation is skipped.
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    const int answer = box.exec();
    if (previouslyActive)
        previouslyActive->activateWindow();

    switch (answer) {
    case QMessageBox::Yes:
        return Result::Yes;
    case QMessageBox::No:
        return Result::No;
    // An Ok box ends here, since only Yes and No have cases of their own.
    default:
        return request.buttons == Buttons::Ok ? Result::Ok : Result::No;
    }
}

ScopedMessageResponder::ScopedMessageResponder(AppMessageBox::Responder responder)
    : m_previous(AppMessageBox::responder())
{
    // The initialiser list has already saved the old responder, which this call overwrites.
    AppMessageBox::setResponder(std::move(responder));
}

ScopedMessageResponder::~ScopedMessageResponder()
{
    AppMessageBox::setResponder(std::move(m_previous));
}
