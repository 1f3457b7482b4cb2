/*
 * Makes a change of the scheme undoable: redo sets the new colours, undo those the scheme had when
 * the command was built.
 */
#include "colour/schemechangecommand.h"

#include <QUndoStack>

SchemeChangeCommand::SchemeChangeCommand(ColourScheme *scheme, const ColourScheme::Colours &colours,
                                         const QString &text)
    : QUndoCommand(text)
    , m_scheme(scheme)
    , m_before(scheme->colours())
    , m_after(colours)
{
}

void SchemeChangeCommand::push(QUndoStack *stack, ColourScheme *scheme,
                               const ColourScheme::Colours &colours, const QString &text)
{
    // Equal colours would leave an empty step. The stack's push() runs redo(), which applies the
    // colours.
    if (colours != scheme->colours())
        stack->push(new SchemeChangeCommand(scheme, colours, text));
}

void SchemeChangeCommand::undo()
{
    m_scheme->setColours(m_before);
}

void SchemeChangeCommand::redo()
{
    m_scheme->setColours(m_after);
}
