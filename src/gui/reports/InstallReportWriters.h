#pragma once

// Installs the program's report writers at start-up: the PDF and printer
// report writers of the factory.

namespace Gui {

void installReportWriters();

}  // namespace Gui
