#pragma once

#include "colour/mixingchannel.h"
#include "model/colourscheme.h"

#include <QColor>
#include <QUndoCommand>

// Gives one part the colour a slider mixed ("Schieberegler Rot", named by the slider's channel).
// The changes of one run of a slider (the same channel and part, one after the other, until the
// window starts a new run) merge into one step; a run that ends where it began is no step at all.
class SliderChangeCommand : public QUndoCommand
{
public:
    // The id() of every slider change.
    static constexpr int Id = 1;

    // run: the window's number for the run of changes.
    SliderChangeCommand(ColourScheme *scheme, ColourScheme::Part part, const QColor &colour,
                        MixingChannel::Id channel, quint64 run);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    ColourScheme *m_scheme;
    ColourScheme::Part m_part;
    QColor m_before;
    QColor m_after;
    MixingChannel::Id m_channel;
    quint64 m_run;
};
