#include "platform/accessiblenames.h"

#include "platform/colourlabel.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
// A caption reads as a label whose name is its text, unless it has a name of its own.
class CaptionInterface : public QAccessibleWidget
{
public:
    explicit CaptionInterface(ColourLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const ColourLabel *>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

// Qt knows the program's own controls as plain QWidgets, which it would report as generic client
// areas: a gradient strip is a graphic, a caption a label.
QAccessibleInterface *controlInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("GradientStrip"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == QLatin1String("ColourLabel"))
        return new CaptionInterface(static_cast<ColourLabel *>(object));
    return nullptr;
}
} // namespace

void AccessibleNames::installInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&controlInterface);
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
