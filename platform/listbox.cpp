#include "platform/listbox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    m_clock.start();
}

void ListBox::setEntries(const QStringList &texts)
{
    clear();
    setUniformItemSizes(texts.size() > uniformRowsFrom);
    addItems(texts);
}

int ListBox::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::beginUserInput()
{
    if (m_inputDepth++ == 0) {
        m_rowBefore = selectedRow();
        m_picked = false;
    }
}

void ListBox::endUserInput()
{
    if (--m_inputDepth > 0)
        return;
    const int row = selectedRow();
    if (m_picked || row != m_rowBefore)
        emit rowPicked(row);
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    beginUserInput();
    QListWidget::mousePressEvent(event);
    const QListWidgetItem *pressed = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed && pressed->isSelected())
        m_picked = true;
    endUserInput();
}

void ListBox::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging with the button down moves the selection along.
    beginUserInput();
    QListWidget::mouseMoveEvent(event);
    endUserInput();
}

void ListBox::mouseReleaseEvent(QMouseEvent *event)
{
    beginUserInput();
    QListWidget::mouseReleaseEvent(event);
    endUserInput();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click selects like a single one; Qt treats it as a press when
    // it hits another entry than the first. No editing is started (no edit triggers).
    beginUserInput();
    QListWidget::mouseDoubleClickEvent(event);
    endUserInput();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    beginUserInput();
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && selectedRow() == -1 && currentIndex().isValid()) {
        // With nothing selected, Qt may still keep a current entry (it sets one on focus); an
        // arrow key then selects that entry instead of skipping past it.
        selectionModel()->setCurrentIndex(currentIndex(), QItemSelectionModel::ClearAndSelect);
        event->accept();
        // The current entry stays, so Qt tells a screen reader nothing; the user would hear
        // nothing of the entry just picked.
        if (QAccessible::isActive() && hasFocus()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentIndex().row());
            QAccessible::updateAccessibility(&focus);
        }
    } else {
        QListWidget::keyPressEvent(event);
    }
    endUserInput();
}

void ListBox::keyboardSearch(const QString &search)
{
    if (search.isEmpty()
        || !std::all_of(search.begin(), search.end(), [](QChar c) { return c.isPrint(); }))
        return;
    beginUserInput();
    const qint64 now = typeAheadClock();
    if (now - m_lastLetterAt > typeAheadInterval)
        m_prefix.clear();
    m_prefix += search;
    m_lastLetterAt = now;
    for (int row = 0; row < count(); ++row) {
        const QListWidgetItem *entry = item(row);
        if (!entry->isHidden() && entry->text().startsWith(m_prefix, Qt::CaseInsensitive)) {
            setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            m_picked = true;
            break;
        }
    }
    endUserInput();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    // A click below the entries would clear the selection; a list box keeps it.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    // Likewise Ctrl+click or Ctrl+Space on the selected entry would deselect it.
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}
