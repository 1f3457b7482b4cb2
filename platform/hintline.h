#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The application's hint text: the status tip of the widget under the pointer or of its nearest
// ancestor in the same window that has one; while a menu is open, the highlighted action's status
// tip (empty for none and when the menu closes). hintChanged() is raised only when the text
// changes. Status tip events are swallowed, so nothing else shows them.
class HintLine : public QObject
{
    Q_OBJECT

public:
    explicit HintLine(QObject *parent = nullptr);
    ~HintLine() override;

    QString hint() const { return m_hint; }

    // Follows the highlighted items of a menu bar and of all its menus.
    void watchMenuBar(QMenuBar *menuBar);

    static QString hintOf(const QWidget *widget);

signals:
    void hintChanged(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHint(const QString &hint);
    void updateFromPointer();
    // Recomputes the hint once the current input has been handled; at position, or at the
    // pointer's position when the event did not carry one.
    void scheduleUpdate(std::optional<QPoint> position);
    void watchMenu(QMenu *menu);
    void showActionHint(const QAction *action);

    QString m_hint;
    QPointer<QMenuBar> m_menuBar;
    std::optional<QPoint> m_pendingPosition;
    bool m_updatePending = false;
};
