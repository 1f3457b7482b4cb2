#pragma once

#include "colour/colourscheme.h"

#include <QUndoCommand>

#include <functional>

// One undo step of the scheme: all six colours before and after it. Undo and redo hand the one or
// the other to restore(). Commands of the same step (a run of slider changes) merge into one.
class SchemeChangeCommand : public QUndoCommand
{
public:
    using Restore = std::function<void(const ColourScheme::Colours &)>;

    SchemeChangeCommand(const ColourScheme::Colours &before, const ColourScheme::Colours &after,
                        quint64 step, const QString &text, Restore restore);

    void undo() override;
    void redo() override;
    int id() const override;
    // Takes over the later command's colours when it belongs to the same step. A step that ends
    // where it began is obsolete, and the stack drops it.
    bool mergeWith(const QUndoCommand *other) override;

    const ColourScheme::Colours &before() const { return m_before; }
    const ColourScheme::Colours &after() const { return m_after; }

private:
    ColourScheme::Colours m_before;
    ColourScheme::Colours m_after;
    quint64 m_step;
    Restore m_restore;
};
