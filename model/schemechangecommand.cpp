/*
 * Holds two full sets of colours and sets one or the other on the scheme; push() normalises the
 * new set and filters out changes without effect.
 */
#include "model/schemechangecommand.h"

#include <QUndoStack>

// Takes the colours as given, since push() has normalised them, and reads m_before from the scheme
// before redo() changes it.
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
    // Compared as the scheme would hold them: a colour that only looks different is no change.
    ColourScheme::Colours held;
    for (size_t i = 0; i < held.size(); ++i)
        held[i] = ColourScheme::normalised(colours[i]);
    // One differing colour is enough for a step.
    if (held != scheme->colours())
        stack->push(new SchemeChangeCommand(scheme, held, text));
}

void SchemeChangeCommand::undo()
{
    m_scheme->setColours(m_before);
}

void SchemeChangeCommand::redo()
{
    m_scheme->setColours(m_after);
}
