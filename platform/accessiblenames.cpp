#include "platform/accessiblenames.h"

#include "platform/colourlabel.h"
#include "platform/statuspanel.h"
#include "platform/trackbar.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <cmath>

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

// A status panel reads as a label named by its text, which its text interface serves as well.
// The panel shows one line; the character extents follow from its font, alignment and indent as
// QLabel lays it out.
class StatusPanelInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit StatusPanelInterface(StatusPanel *panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return panel()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString content = panel()->text();
        if (endOffset < 0 || endOffset > content.size())
            endOffset = int(content.size());
        if (startOffset < 0 || startOffset > endOffset)
            return {};
        return content.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return int(panel()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString content = panel()->text();
        if (offset < 0 || offset >= content.size())
            return {};
        const QFontMetrics metrics(panel()->font());
        const QRect line = lineRect();
        const int x = line.left() + metrics.horizontalAdvance(content.left(offset));
        const QRect local(x, line.top(), metrics.horizontalAdvance(content.mid(offset, 1)),
                          line.height());
        return QRect(panel()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = panel()->mapFromGlobal(point);
        const QRect line = lineRect();
        if (!line.contains(local))
            return -1;
        const QString content = panel()->text();
        const QFontMetrics metrics(panel()->font());
        for (int offset = 0; offset < content.size(); ++offset) {
            if (local.x() < line.left() + metrics.horizontalAdvance(content.left(offset + 1)))
                return offset;
        }
        return -1;
    }

    // Nothing to select and no caret: the panel shows text only.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void scrollToSubstring(int, int) override { }

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const StatusPanel *panel() const { return static_cast<const StatusPanel *>(widget()); }

    // Where the panel draws its line, in its own coordinates.
    QRect lineRect() const
    {
        const StatusPanel *label = panel();
        const QFontMetrics metrics(label->font());
        QRect area = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                    -label->margin(), -label->margin());
        int indent = label->indent();
        if (indent < 0)
            indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const Qt::Alignment alignment
            = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (alignment & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        else if (alignment & Qt::AlignRight)
            area.setRight(area.right() - indent);
        const QSize size = metrics.size(Qt::TextSingleLine, label->text());
        return QStyle::alignedRect(Qt::LeftToRight, alignment, size, area);
    }
};

// A track bar reads as a slider whose value is its position times its scale, with the text it
// shows; Qt's own slider interface gives the position itself.
class TrackBarInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TrackBarInterface(TrackBar *bar)
        : QAccessibleWidget(bar, QAccessible::Slider)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return bar()->valueText();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->value() * bar()->valueScale(); }
    void setCurrentValue(const QVariant &value) override
    {
        bar()->setValue(int(std::lround(value.toDouble() / bar()->valueScale())));
    }
    QVariant maximumValue() const override { return bar()->maximum() * bar()->valueScale(); }
    QVariant minimumValue() const override { return bar()->minimum() * bar()->valueScale(); }
    QVariant minimumStepSize() const override { return bar()->singleStep() * bar()->valueScale(); }

private:
    TrackBar *bar() const { return static_cast<TrackBar *>(widget()); }
};

// Qt knows the program's own controls as plain QWidgets, which it would report as generic client
// areas: a gradient strip is a graphic, a caption a label. A status panel is a QLabel whose
// interface adds the text.
QAccessibleInterface *controlInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("GradientStrip"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == QLatin1String("ColourLabel"))
        return new CaptionInterface(static_cast<ColourLabel *>(object));
    if (className == QLatin1String("TrackBar"))
        return new TrackBarInterface(static_cast<TrackBar *>(object));
    if (className == QLatin1String("StatusPanel"))
        return new StatusPanelInterface(static_cast<StatusPanel *>(object));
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
