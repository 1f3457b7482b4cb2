#pragma once

#include "model/colourscheme.h"
#include "model/schemepages.h"

#include <QUndoCommand>

#include <optional>

// Gives the scheme a dark page derived from its light page ("Dunkle Variante ableiten"),
// replacing the dark page it had, and shows it; undo() restores the dark page the scheme had, or
// takes the page away again and shows the light page.
class DarkPageCommand : public QUndoCommand
{
public:
    static constexpr int Id = 3;

    DarkPageCommand(SchemePages *pages, const ColourScheme::Colours &dark);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    SchemePages *m_pages;
    std::optional<ColourScheme::Colours> m_before;
    ColourScheme::Colours m_after;
};
