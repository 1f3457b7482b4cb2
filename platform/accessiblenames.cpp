#include "platform/accessiblenames.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
// A paint box is a plain QWidget to Qt, which would report it as a generic client area.
QAccessibleInterface *paintBoxInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("PaintBox") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
}
} // namespace

void AccessibleNames::installInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&paintBoxInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void AccessibleNames::apply(std::initializer_list<AccessibleText> table)
{
    installInterfaces();
    for (const AccessibleText &entry : table) {
        entry.widget->setAccessibleName(entry.name);
        if (!entry.description.isEmpty())
            entry.widget->setAccessibleDescription(entry.description);
    }
}
