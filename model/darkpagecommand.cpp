/*
 * Swaps the scheme's dark page between two snapshots, the earlier one possibly empty.
 */
#include "model/darkpagecommand.h"

DarkPageCommand::DarkPageCommand(SchemePages *pages, const ColourScheme::Colours &dark)
    : QUndoCommand(QStringLiteral("Dunkle Variante ableiten"))
    , m_pages(pages)
    , m_before(pages->darkColours())
    , m_after(dark)
{
}

void DarkPageCommand::undo()
{
    m_pages->setDarkColours(m_before);
    m_pages->showPage(m_before ? SchemePages::Page::Dark : SchemePages::Page::Light);
}

void DarkPageCommand::redo()
{
    m_pages->setDarkColours(m_after);
    // Must come second: showPage() ignores the dark page until it exists, and setDarkColours()
    // doesn't show a new one.
    m_pages->showPage(SchemePages::Page::Dark);
}

int DarkPageCommand::id() const
{
    return Id;
}
