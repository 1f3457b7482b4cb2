#pragma once

#include "model/colourscheme.h"

#include <QString>
#include <QUndoCommand>

class QUndoStack;

// Gives the scheme new colours, as one step of the undo stack: redo() sets them, undo() restores
// the colours the scheme had when the command was made.
class SchemeChangeCommand : public QUndoCommand
{
public:
    SchemeChangeCommand(ColourScheme *scheme, const ColourScheme::Colours &colours,
                        const QString &text);

    // Pushes the change onto the stack, unless it would leave the scheme as it is: a step that
    // changes nothing would only throw away what can be redone.
    static void push(QUndoStack *stack, ColourScheme *scheme, const ColourScheme::Colours &colours,
                     const QString &text);

    void undo() override;
    void redo() override;

private:
    ColourScheme *m_scheme;
    ColourScheme::Colours m_before;
    ColourScheme::Colours m_after;
};
