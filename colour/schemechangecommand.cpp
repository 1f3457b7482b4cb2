#include "colour/schemechangecommand.h"

#include <utility>

namespace {
constexpr int schemeChangeId = 1;
} // namespace

SchemeChangeCommand::SchemeChangeCommand(const ColourScheme::Colours &before,
                                         const ColourScheme::Colours &after, quint64 step,
                                         const QString &text, Restore restore)
    : QUndoCommand(text)
    , m_before(before)
    , m_after(after)
    , m_step(step)
    , m_restore(std::move(restore))
{
}

void SchemeChangeCommand::undo()
{
    m_restore(m_before);
}

void SchemeChangeCommand::redo()
{
    m_restore(m_after);
}

int SchemeChangeCommand::id() const
{
    return schemeChangeId;
}

bool SchemeChangeCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != schemeChangeId)
        return false;
    const auto *later = static_cast<const SchemeChangeCommand *>(other);
    if (later->m_step != m_step)
        return false;
    m_after = later->m_after;
    setObsolete(m_after == m_before);
    return true;
}
