/*
 * Sets a part's colour before or after a slider's move, and folds later moves of the same run into
 * the first command.
 */
#include "model/sliderchangecommand.h"

SliderChangeCommand::SliderChangeCommand(ColourScheme *scheme, ColourScheme::Part part,
                                         const QColor &colour, MixingChannel::Id channel,
                                         quint64 run)
    : QUndoCommand(MixingChannel::of(channel).stepText())
    , m_scheme(scheme)
    , m_part(part)
    , m_before(scheme->colour(part))
    , m_after(colour)
    , m_channel(channel)
    , m_run(run)
{
}

void SliderChangeCommand::undo()
{
    m_scheme->setColour(m_part, m_before);
}

void SliderChangeCommand::redo()
{
    m_scheme->setColour(m_part, m_after);
}

int SliderChangeCommand::id() const
{
    return Id;
}

bool SliderChangeCommand::mergeWith(const QUndoCommand *other)
{
    // The cast relies on QUndoStack offering only commands with an equal id(), so no other command
    // class may use this Id.
    const auto *later = static_cast<const SliderChangeCommand *>(other);
    if (later->m_scheme != m_scheme || later->m_part != m_part || later->m_channel != m_channel
        || later->m_run != m_run)
        return false;
    m_after = later->m_after;
    // Moves from A to B and back to A leave m_after equal to m_before, and the stack drops the
    // obsolete step.
    setObsolete(m_after == m_before);
    return true;
}
