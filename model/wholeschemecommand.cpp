/*
 * Replaces both pages of a scheme in one undoable step. push() compares the normalised new colours
 * with the pages and, if they differ, hands the stack a command, which the stack runs through
 * redo() at once. The command keeps full copies of both states, so undo() and redo() recompute
 * nothing.
 */
#include "model/wholeschemecommand.h"

#include <QUndoStack>

namespace {
// The colours as the scheme would hold them, so that a colour that only looks different is no
// change.
ColourScheme::Colours held(const ColourScheme::Colours &colours)
{
    ColourScheme::Colours result;
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = ColourScheme::normalised(colours[i]);
    return result;
}

// The dereferenced call picks the overload above, so this does not recurse.
std::optional<ColourScheme::Colours> held(const std::optional<ColourScheme::Colours> &colours)
{
    if (!colours)
        return std::nullopt;
    return held(*colours);
}
} // namespace

// Reads the state to restore from the pages, so construct it before they change; pages must
// outlive the command.
WholeSchemeCommand::WholeSchemeCommand(SchemePages *pages, const ColourScheme::Colours &light,
                                       const std::optional<ColourScheme::Colours> &dark,
                                       const QString &text)
    : QUndoCommand(text)
    , m_pages(pages)
    , m_shownBefore(pages->shownPage())
    , m_lightBefore(pages->light()->colours())
    , m_darkBefore(pages->darkColours())
    , m_lightAfter(held(light))
    , m_darkAfter(held(dark))
{
}

void WholeSchemeCommand::push(QUndoStack *stack, SchemePages *pages,
                              const ColourScheme::Colours &light,
                              const std::optional<ColourScheme::Colours> &dark, const QString &text)
{
    // Optionals compare unequal when only one is set, so adding or removing just the dark page
    // counts as a change.
    if (held(light) != pages->light()->colours() || held(dark) != pages->darkColours())
        stack->push(new WholeSchemeCommand(pages, light, dark, text));
}

void WholeSchemeCommand::undo()
{
    m_pages->light()->setColours(m_lightBefore);
    m_pages->setDarkColours(m_darkBefore);
    // Last, because the page to show may be the dark one just restored.
    m_pages->showPage(m_shownBefore);
}

void WholeSchemeCommand::redo()
{
    m_pages->light()->setColours(m_lightAfter);
    m_pages->setDarkColours(m_darkAfter);
    // The page shown before, where the new scheme has it.
    m_pages->showPage(m_darkAfter ? m_shownBefore : SchemePages::Page::Light);
}

int WholeSchemeCommand::id() const
{
    return Id;
}
