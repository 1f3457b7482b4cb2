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
    ++m_step;
    m_stepOpen = true;
    m_stepText = text;
    m_sliderRun = -1;
}

void SchemeHistory::continueSliderRun(ColourScheme::Part part, int slider, const QString &text)
{
    const int run = int(part) * 3 + slider;
    if (m_stepOpen && m_sliderRun == run)
        return;
    beginStep(text);
    m_sliderRun = run;
}

void SchemeHistory::endStep()
{
    m_stepOpen = false;
    m_sliderRun = -1;
}

void SchemeHistory::record()
{
    if (m_restoring)
        return;
    if (!m_stepOpen) {
        ++m_step;
        m_stepText = unnamedStepText();
    }
    const ColourScheme::Colours after = m_scheme->colours();
    auto *command = new SchemeChangeCommand(
        m_recorded, after, m_step, m_stepText,
        [this](const ColourScheme::Colours &colours) { restore(colours); });
    m_recorded = after;
    // push() runs the command's redo(), which finds the scheme as it is already.
    const QScopedValueRollback<bool> pushing(m_pushing, true);
    m_stack->push(command);
}

void SchemeHistory::restore(const ColourScheme::Colours &colours)
{
    if (!m_scheme)
        return;
    {
        const QScopedValueRollback<bool> restoring(m_restoring, true);
        m_scheme->setColours(colours);
    }
    m_recorded = m_scheme->colours();
    if (!m_pushing)
        endStep();
}
