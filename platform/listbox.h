#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QStringList>

// A single-selection list that raises rowPicked() whenever the user changes the selection by
// mouse or keyboard, also by typing the start of an entry (letters within half a second extend the
// prefix), and never when the program changes it (setCurrentRow(), -1 for no selection).
//
// A press on an entry raises rowPicked() also when that entry was selected already, and so does
// typing a prefix that finds the entry already selected: both are the user picking that entry. The
// user can move the selection but not remove it (neither by Ctrl+click nor by a click below the
// entries).
//
// Kept as an override for what QListWidget does not offer: a notification of the user's picks
// alone, including a pick of the entry already selected, and type-ahead by a prefix that grows.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    // The selected entry's row, -1 for none. Not currentRow(): Qt puts its focus frame, the current
    // entry, on the first entry when the list gets the focus with nothing selected.
    int selectedRow() const;

    // Selects the first entry from the top that begins with the letters typed so far (ignoring
    // case); letters typed within half a second of the previous one extend the prefix.
    void keyboardSearch(const QString &search) override;

    static constexpr qint64 typeAheadInterval = 500;

    // Replaces the entries by these texts. A list of more than uniformRowsFrom entries lays out
    // every row as high and wide as the first: measuring each row of a long list of names in
    // complex scripts takes seconds.
    void setEntries(const QStringList &texts);
    static constexpr qsizetype uniformRowsFrom = 5000;

signals:
    void rowPicked(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    // Milliseconds on a steady clock; tests replace it to type without waiting.
    virtual qint64 typeAheadClock() const { return m_clock.elapsed(); }

private:
    void beginUserInput();
    void endUserInput();

    QElapsedTimer m_clock;
    QString m_prefix;
    qint64 m_lastLetterAt = 0;
    // Input events may nest (a key press runs keyboardSearch()); the outermost one raises
    // rowPicked() once.
    int m_inputDepth = 0;
    int m_rowBefore = -1;
    bool m_picked = false;
};
