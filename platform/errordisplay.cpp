/*
 * Shows an error message in a modal box, after ending it with a full stop and deriving the caption
 * from the running program's file name.
 */
#include "platform/errordisplay.h"

#include "platform/appmessagebox.h"

#include <QCoreApplication>
#include <QFileInfo>

void ErrorDisplay::show(const QString &message)
{
    AppMessageBox::show(withFullStop(message), applicationTitle(), AppMessageBox::Icon::Error,
                        AppMessageBox::Buttons::Ok);
}

QString ErrorDisplay::withFullStop(const QString &message)
{
    // '!' and ')' sort below '.', so "Disk full!" stays as it is while "Disk full" gains a full
    // stop.
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

QString ErrorDisplay::applicationTitle()
{
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}

QString ErrorDisplay::applicationTitleFor(const QString &programFilePath)
{
    // "/opt/MyTool.v2.exe" becomes "MyTool" and then "Mytool"; ".tool" gives an empty title.
    QString name = QFileInfo(programFilePath).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}
