#pragma once

// The PDF map of a run (root + ".map.pdf"): one page with the plan view of
// the layers the Map section switches on, on the Map section's paper size,
// and the page started after it. Nothing is written when no layer is on,
// and a cancelled run (the model's aborted flag) leaves the old file as it
// was. Runs on an output worker thread under the pass's SharedModelLock
// (the PDF's finishing step reads it with std::regex, whose locale cache
// is not shared safely between threads).

#include "output/PreplotFileWriter.h"

#include <string>

namespace Domain {

class PreplotPDFMapFileWriter : public PreplotFileWriter {
public:
    PreplotPDFMapFileWriter(PreplotData* model, Logger* logger);

    // Failures are in the errors.
    void write(const std::string& root);
};

}  // namespace Domain
