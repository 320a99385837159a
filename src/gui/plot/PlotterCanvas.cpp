/*
 * Keeps one saved drawing state, so a second save replaces the first, and restores it through the
 * virtual setters, which lets the concrete surface update its own bookkeeping.
 */
#include "gui/plot/PlotterCanvas.h"

namespace Gui {

void PlotterCanvas::rectangle(int left, int top, int right, int bottom)
{
    rectangle(PixelRect{left, top, right, bottom});
}

void PlotterCanvas::saveState()
{
    saved_ = drawingState();
}

void PlotterCanvas::restoreState()
{
    setPenColour(saved_.penColour);
    setPenMode(saved_.penMode);
    setPenStyle(saved_.penStyle);
    setPenWidth(saved_.penWidth);
    setFontColour(saved_.fontColour);
    setFontSize(saved_.fontSize);
    setBrushColour(saved_.brushColour);
    setBrushStyle(saved_.brushStyle);
}

}  // namespace Gui
