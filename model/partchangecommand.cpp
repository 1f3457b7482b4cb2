/*
 * Holds a part's colour before and after a change and sets one or the other on the scheme; push()
 * filters out changes without effect.
 */
#include "model/partchangecommand.h"

#include <QUndoStack>

// Reads m_before from the scheme, so the command has to be made before the new colour is set;
// QUndoStack::push() then sets it by calling redo().
PartChangeCommand::PartChangeCommand(ColourScheme *scheme, ColourScheme::Part part,
                                     const QColor &colour, const QString &text)
    : QUndoCommand(text)
    , m_scheme(scheme)
    , m_part(part)
    , m_before(scheme->colour(part))
    , m_after(ColourScheme::normalised(colour))
{
}

void PartChangeCommand::push(QUndoStack *stack, ColourScheme *scheme, ColourScheme::Part part,
                             const QColor &colour, const QString &text)
{
    // Compared as the scheme would hold it: a colour that only looks different is no change.
    if (ColourScheme::normalised(colour) != scheme->colour(part))
        stack->push(new PartChangeCommand(scheme, part, colour, text));
}

void PartChangeCommand::undo()
{
    m_scheme->setColour(m_part, m_before);
}

void PartChangeCommand::redo()
{
    m_scheme->setColour(m_part, m_after);
}

int PartChangeCommand::id() const
{
    return Id;
}
