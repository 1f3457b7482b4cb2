#pragma once

#include "model/colourscheme.h"
#include "model/schemepages.h"

#include <QString>
#include <QUndoCommand>

#include <optional>

class QUndoStack;

// Gives the scheme a whole new face: the light page's six colours and the dark page, or no dark
// page (a scheme loaded, pasted or imported), as one step. The page shown before stays shown
// where it is left; undo() restores both pages and the page that was shown.
class WholeSchemeCommand : public QUndoCommand
{
public:
    static constexpr int Id = 4;

    WholeSchemeCommand(SchemePages *pages, const ColourScheme::Colours &light,
                       const std::optional<ColourScheme::Colours> &dark, const QString &text);

    // Pushes the change onto the stack, unless it would leave the scheme as it is.
    static void push(QUndoStack *stack, SchemePages *pages, const ColourScheme::Colours &light,
                     const std::optional<ColourScheme::Colours> &dark, const QString &text);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    SchemePages *m_pages;
    SchemePages::Page m_shownBefore;
    ColourScheme::Colours m_lightBefore;
    std::optional<ColourScheme::Colours> m_darkBefore;
    ColourScheme::Colours m_lightAfter;
    std::optional<ColourScheme::Colours> m_darkAfter;
};
