#pragma once

#include "colour/colourvision.h"

#include <QObject>

// The colour vision the windows currently simulate: the deficiency and the strength, chosen
// apart from each other (the strength is kept while normal vision is chosen). Made once at
// start-up and handed to every view that shows colours simulated; a simulation only changes how
// the scheme is shown, never the scheme.
class ColourVisionSimulation : public QObject
{
    Q_OBJECT

public:
    // Normal vision, strength 100 %.
    explicit ColourVisionSimulation(QObject *parent = nullptr);

    ColourVision::Deficiency deficiency() const { return m_vision.deficiency(); }
    int strengthPercent() const { return m_vision.strengthPercent(); }
    const ColourVision &vision() const { return m_vision; }

    // Each emits visionChanged() when the choice really changed, and nothing otherwise.
    void setDeficiency(ColourVision::Deficiency deficiency);
    void setStrengthPercent(int strengthPercent);
    void setVision(const ColourVision &vision);

signals:
    void visionChanged(const ColourVision &vision);

private:
    ColourVision m_vision;
};
