#pragma once

// Installs the program's report writers at start-up: the PDF and printer
// report writers of the factory, and the preplot report and PDF map rows of
// the output driver, and makes Qt's hashing the same in every process so
// that a PDF comes out byte for byte the same on every run. A
// QGuiApplication must exist before a run writes them.

namespace Gui {

void installReportWriters();

}  // namespace Gui
