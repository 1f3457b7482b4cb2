#include "model/sliderchangecommand.h"

namespace {
constexpr int sliderChangeId = 1;
} // namespace

SliderChangeCommand::SliderChangeCommand(ColourScheme *scheme, ColourScheme::Part part,
                                         const QColor &colour, int slider, quint64 run,
                                         const QString &text)
    : QUndoCommand(text)
    , m_scheme(scheme)
    , m_part(part)
    , m_before(scheme->colour(part))
    , m_after(colour)
    , m_slider(slider)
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
    return sliderChangeId;
}

bool SliderChangeCommand::mergeWith(const QUndoCommand *other)
{
    const auto *later = static_cast<const SliderChangeCommand *>(other);
    if (later->m_scheme != m_scheme || later->m_part != m_part || later->m_slider != m_slider
        || later->m_run != m_run)
        return false;
    m_after = later->m_after;
    setObsolete(m_after == m_before);
    return true;
}
