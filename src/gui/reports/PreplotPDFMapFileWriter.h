#pragma once

// The PDF map of a run (root + ".map.pdf"): one page with the plan view of
// the layers the Map section switches on, on the Map section's paper size,
// and the page started after it. Nothing is written when no layer is on,
// and a cancelled run (the model's aborted flag) leaves the old file as it
// was. Reads the model itself, so it runs on an output worker thread
// holding the pass's geodesy lock (SharedModelLock), as the report does
// (whose PDF's finishing step also uses std::regex, whose locale cache is
// not shared safely between threads).

#include "output/PreplotFileWriter.h"

#include <string>

namespace Domain {

class PreplotPDFMapFileWriter : public PreplotFileWriter {
public:
    PreplotPDFMapFileWriter(PreplotData* model, Logger* logger);

    // Failures are in the errors.
    void write(const std::string& root);

private:
    PreplotData* data_;  // the sketch is drawn from the model itself
};

}  // namespace Domain
