#pragma once

#include "model/colourscheme.h"
#include <QColor>

#include <QString>
#include <QUndoCommand>

// Gives one part the colour a slider mixed. The changes of one run of a slider (the same slider
// and part, one after the other, until the window starts a new run) merge into one step; a run
// that ends where it began is no step at all.
class SliderChangeCommand : public QUndoCommand
{
public:
    // slider: 0 red, 1 green, 2 blue; 3 lightness, 4 chroma, 5 hue (OKLCH). run: the window's
    // number for the run of changes.
    SliderChangeCommand(ColourScheme *scheme, ColourScheme::Part part, const QColor &colour,
                        int slider, quint64 run, const QString &text);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    ColourScheme *m_scheme;
    ColourScheme::Part m_part;
    QColor m_before;
    QColor m_after;
    int m_slider;
    quint64 m_run;
};
