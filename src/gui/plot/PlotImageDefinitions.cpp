/*
 * Resets the status texts and tells whether they hold a measurement.
 */
#include "gui/plot/PlotImageDefinitions.h"

namespace Gui {

void StatusText::clear()
{
    *this = StatusText();
}

bool StatusText::hasMeasurement() const
{
    return !deltaEasting.empty() || !deltaNorthing.empty();
}

}  // namespace Gui
