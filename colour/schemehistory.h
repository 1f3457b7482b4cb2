#pragma once

#include "colour/colourscheme.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QUndoStack;

// Records every change of a scheme as an undo step on its own QUndoStack. The history watches the
// scheme, so every change is recorded, whoever makes it; the user interface only says which user
// action the changes belong to, by keeping a step open while the action runs. All changes made
// while a step is open form that one step, which goes on the stack when the step closes, and only
// when it left the scheme other than it found it: a loaded scheme, a pasted one, a colour chosen
// in the dialog. (A part selected, whose colour passes through the sliders and back, leaves no
// step and keeps what could be redone.) The steps of a run of changes by the same slider of the
// same part join into one, until anything else happens: another action (even one that changes
// nothing), a change made while no step is open (which is a step of its own), an undo or a redo.
// Undo and redo set all six colours of the step at once, and those changes are not recorded
// again.
class SchemeHistory : public QObject
{
    Q_OBJECT

public:
    // The number of steps kept; the oldest go first.
    static constexpr int stepLimit = 1000;

    // Keeps a step open while it lives.
    class [[nodiscard]] OpenStep
    {
    public:
        ~OpenStep() { m_history->endStep(); }
        OpenStep(const OpenStep &) = delete;
        OpenStep &operator=(const OpenStep &) = delete;

    private:
        friend class SchemeHistory;
        explicit OpenStep(SchemeHistory *history)
            : m_history(history)
        {
        }
        SchemeHistory *m_history;
    };

    explicit SchemeHistory(ColourScheme *scheme, QObject *parent = nullptr);
    ~SchemeHistory() override;

    QUndoStack *stack() const { return m_stack; }

    // Opens a step named text until endStep(). While a step is open, opening another one only
    // nests it: its changes belong to the outer step, and the outer endStep() closes it. Undo and
    // redo are meant for when no step is open.
    void beginStep(const QString &text);
    // Opens a step for a change by a slider (0 red, 1 green, 2 blue) of part: the step of the
    // same slider's run when nothing else happened since its last change, else a new one.
    void continueSliderRun(ColourScheme::Part part, int slider, const QString &text);
    void endStep();
    // The user did something that changes nothing (copied a code, opened a window): the next
    // slider change begins a new step.
    void endSliderRun();

    // beginStep() and continueSliderRun() with the endStep() at the end of a scope.
    OpenStep step(const QString &text);
    OpenStep sliderStep(ColourScheme::Part part, int slider, const QString &text);

    // The name of a step made by a change while no step was open.
    static QString unnamedStepText();

private:
    void record();
    void push(const ColourScheme::Colours &before, quint64 step, const QString &text);
    void restore(const ColourScheme::Colours &colours);

    QPointer<ColourScheme> m_scheme;
    QUndoStack *m_stack;
    // The colours as last recorded or restored: the "before" of the next change.
    ColourScheme::Colours m_recorded;
    // Every step gets a number of its own; commands with the same number merge.
    quint64 m_lastNumber = 0;
    // The open step: its nesting depth, number and name, and the colours when it opened.
    int m_depth = 0;
    quint64 m_step = 0;
    QString m_stepText;
    ColourScheme::Colours m_stepBefore;
    // The slider run (part * 3 + slider) that the latest step belongs to, or -1, and its number.
    int m_lastRun = -1;
    quint64 m_lastRunStep = 0;
    bool m_pushing = false;
    bool m_restoring = false;
};
