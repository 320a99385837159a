#pragma once

// The PDF map of a run (root + ".map.pdf"): one page with the plan view of
// the layers the Map section switches on, on the Map section's paper size,
// and the page started after it. Nothing is written when no layer is on,
// and a cancelled run (the snapshot's aborted flag) leaves the old file as
// it was. Reads the run's snapshot, as the report does.

#include "output/PreplotFileWriter.h"

#include <string>

namespace Domain {

class PreplotPDFMapFileWriter : public PreplotFileWriter {
public:
    PreplotPDFMapFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);

    // Failures are in the errors.
    void write(const std::string& root);
};

}  // namespace Domain
