#pragma once

// Installs the program's report writers at start-up: the PDF and printer
// report writers of the factory, and the preplot report and PDF map rows of
// the output driver. A QGuiApplication must exist before a run writes them.

namespace Gui {

void installReportWriters();

}  // namespace Gui
