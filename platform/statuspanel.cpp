#include "platform/statuspanel.h"

#include "platform/accessiblenames.h"

StatusPanel::StatusPanel(QWidget *parent)
    : QLabel(parent)
{
    // Before the first text: an interface Qt makes for the panel's first accessibility event stays
    // for the panel's lifetime.
    AccessibleNames::installInterfaces();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setContentsMargins(2, 0, 2, 0);
}
