#pragma once

#include "colour/colourscheme.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QUndoStack;

// Records every change of a scheme as an undo step on its own QUndoStack. The history watches the
// scheme, so every change is recorded, whoever makes it; the user interface only says which user
// action the changes that follow belong to. All changes of one action form one step: a loaded
// scheme, a paste, a colour chosen in the dialog, and a run of changes by the same slider of the
// same part until anything else happens. Undo and redo set all six colours of the step at once,
// and those changes are not recorded again.
class SchemeHistory : public QObject
{
    Q_OBJECT

public:
    // The number of steps kept; the oldest go first.
    static constexpr int stepLimit = 1000;

    explicit SchemeHistory(ColourScheme *scheme, QObject *parent = nullptr);
    ~SchemeHistory() override;

    QUndoStack *stack() const { return m_stack; }

    // The changes from now on, until the next call of one of these, form one step named text.
    void beginStep(const QString &text);
    // A change by a slider (0 red, 1 green, 2 blue) of part: continues the open step when that
    // is a run of the same slider of the same part, else begins a new one.
    void continueSliderRun(ColourScheme::Part part, int slider, const QString &text);
    // Closes the open step: a change without an announced action becomes a step of its own.
    // Undo and redo close it too.
    void endStep();

    // The name of a step that no action announced.
    static QString unnamedStepText();

private:
    void record();
    void restore(const ColourScheme::Colours &colours);

    QPointer<ColourScheme> m_scheme;
    QUndoStack *m_stack;
    // The colours as last recorded or restored: the "before" of the next change.
    ColourScheme::Colours m_recorded;
    quint64 m_step = 0;
    bool m_stepOpen = false;
    QString m_stepText;
    // The slider run of the open step (part * 3 + slider), or -1 when it is no slider run.
    int m_sliderRun = -1;
    bool m_pushing = false;
    bool m_restoring = false;
};
