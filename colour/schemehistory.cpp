/*
 * Turns the scheme's change signals into undo commands. When record() runs, the scheme already
 * holds the new colours, so m_recorded supplies the old ones. With no step open it pushes a
 * command at once; within a step it only moves m_recorded on, and the endStep() that brings
 * m_depth back to 0 pushes the span from m_stepBefore. Undo and redo return through restore(),
 * which sets the scheme while m_restoring silences record().
 */
#include "colour/schemehistory.h"

#include "colour/schemechangecommand.h"

#include <QScopedValueRollback>
#include <QUndoStack>

SchemeHistory::SchemeHistory(ColourScheme *scheme, QObject *parent)
    : QObject(parent)
    , m_scheme(scheme)
    , m_stack(new QUndoStack(this))
    , m_recorded(scheme->colours())
{
    m_stack->setUndoLimit(stepLimit);
    connect(scheme, &ColourScheme::coloursChanged, this, &SchemeHistory::record);
}

// The commands call back into this object: they go first.
SchemeHistory::~SchemeHistory()
{
    delete m_stack;
}

QString SchemeHistory::unnamedStepText()
{
    return QStringLiteral("Farbänderung");
}

void SchemeHistory::beginStep(const QString &text)
{
    if (m_depth++ > 0)
        return;
    m_step = ++m_lastNumber;
    m_stepText = text;
    m_stepBefore = m_recorded;
    // No run has the key -1, so the next slider change takes a new number instead of joining a run
    // from before this step.
    m_lastRun = -1;
}

void SchemeHistory::continueSliderRun(ColourScheme::Part part, int slider, const QString &text)
{
    if (m_depth++ > 0)
        return;
    // Part 2 with slider 1 gives 7. The keys stay distinct only for sliders 0 to 2.
    const int run = int(part) * 3 + slider;
    if (m_lastRun != run) {
        m_lastRun = run;
        m_lastRunStep = ++m_lastNumber;
    }
    m_step = m_lastRunStep;
    m_stepText = text;
    m_stepBefore = m_recorded;
}

void SchemeHistory::endStep()
{
    // A surplus call at depth 0 is ignored, so m_depth does not go negative.
    if (m_depth == 0 || --m_depth > 0)
        return;
    if (m_recorded != m_stepBefore)
        push(m_stepBefore, m_step, m_stepText);
}

void SchemeHistory::endSliderRun()
{
    if (m_depth == 0)
        m_lastRun = -1;
}

SchemeHistory::OpenStep SchemeHistory::step(const QString &text)
{
    beginStep(text);
    return OpenStep(this);
}

SchemeHistory::OpenStep SchemeHistory::sliderStep(ColourScheme::Part part, int slider,
                                                  const QString &text)
{
    continueSliderRun(part, slider, text);
    return OpenStep(this);
}

void SchemeHistory::record()
{
    if (m_restoring)
        return;
    const ColourScheme::Colours before = m_recorded;
    m_recorded = m_scheme->colours();
    if (m_depth > 0)
        return;
    m_lastRun = -1;
    push(before, ++m_lastNumber, unnamedStepText());
}

void SchemeHistory::push(const ColourScheme::Colours &before, quint64 step, const QString &text)
{
    auto *command = new SchemeChangeCommand(
        before, m_recorded, step, text,
        [this](const ColourScheme::Colours &colours) { restore(colours); });
    // push() runs the command's redo(), which finds the scheme as it is already.
    const QScopedValueRollback<bool> pushing(m_pushing, true);
    m_stack->push(command);
}

// Undo or redo: the next change, even within a step that is open, starts a new step.
void SchemeHistory::restore(const ColourScheme::Colours &colours)
{
    if (!m_scheme)
        return;
    {
        const QScopedValueRollback<bool> restoring(m_restoring, true);
        m_scheme->setColours(colours);
    }
    m_recorded = m_scheme->colours();
    // push() gets here through the command's redo(); clearing m_lastRun then would end a slider
    // run after each change.
    if (m_pushing)
        return;
    m_lastRun = -1;
    if (m_depth > 0) {
        // The open step starts afresh, so endStep() compares with the restored colours.
        m_step = ++m_lastNumber;
        m_stepBefore = m_recorded;
    }
}
