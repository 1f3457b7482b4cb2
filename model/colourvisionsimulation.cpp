/*
 * Keeps one deficiency and strength pair; the two single setters fill in the stored other half and
 * go through setVision(), which alone stores and signals.
 */
#include "model/colourvisionsimulation.h"

ColourVisionSimulation::ColourVisionSimulation(QObject *parent)
    : QObject(parent)
    , m_vision(ColourVision::Deficiency::None, 100)
{
}

void ColourVisionSimulation::setDeficiency(ColourVision::Deficiency deficiency)
{
    setVision(ColourVision(deficiency, m_vision.strengthPercent()));
}

void ColourVisionSimulation::setStrengthPercent(int strengthPercent)
{
    setVision(ColourVision(m_vision.deficiency(), strengthPercent));
}

void ColourVisionSimulation::setVision(const ColourVision &vision)
{
    // A receiver that sets the same vision again from visionChanged() therefore starts no loop.
    if (vision == m_vision)
        return;
    m_vision = vision;
    emit visionChanged(m_vision);
}
