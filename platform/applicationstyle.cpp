/*
 * Answers requests for the two extension-button icons with the base style's pixmap and leaves the
 * other icons to QProxyStyle.
 */
#include "platform/applicationstyle.h"

#include <QIcon>
#include <QPixmap>

ApplicationStyle::ApplicationStyle(QStyle *base)
    : QProxyStyle(base)
{
}

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton
        || standardIcon == SP_ToolBarVerticalExtensionButton) {
        const QPixmap picture = baseStyle()->standardPixmap(standardIcon, option, widget);
        // A null pixmap falls through to the ordinary lookup below.
        if (!picture.isNull())
            return QIcon(picture);
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
