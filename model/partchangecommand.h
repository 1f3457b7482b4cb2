#pragma once

#include "model/colourscheme.h"

#include <QColor>
#include <QString>
#include <QUndoCommand>

class QUndoStack;

// Gives one part of the scheme a colour the user chose at once (in the colour dialog, by the
// web-safe snap, pasted or typed, or a proposal of the contrast window), as one step: redo() sets
// it, undo() restores the colour the part had when the command was made.
class PartChangeCommand : public QUndoCommand
{
public:
    // The id() of every such change. Changes of one part never merge.
    static constexpr int Id = 2;

    PartChangeCommand(ColourScheme *scheme, ColourScheme::Part part, const QColor &colour,
                      const QString &text);

    // Pushes the change onto the stack, unless the part has that colour already: a step that
    // changes nothing would only throw away what can be redone.
    static void push(QUndoStack *stack, ColourScheme *scheme, ColourScheme::Part part,
                     const QColor &colour, const QString &text);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    ColourScheme *m_scheme;
    ColourScheme::Part m_part;
    QColor m_before;
    QColor m_after;
};
