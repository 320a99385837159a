#pragma once

// CSV shot lists of a preplot run: "Line Number,Point Number,Instrument
// Code,E,N" and one record per shot of the source or receiver lines.

#include "output/PreplotFileWriter.h"

#include <string>
#include <vector>

struct PreplotLine;

namespace Domain {

class PreplotCSVFileWriter : public PreplotFileWriter {
public:
    PreplotCSVFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);

    // kind 0 source lines (root.S.csv), any other receiver lines
    // (root.R.csv).
    void write(const std::string& root, const std::vector<PreplotLine>& lines, int kind);

    static std::string fileNameOf(const std::string& root, int kind) { return root + (kind == 0 ? ".S" : ".R") + ".csv"; }
};

}  // namespace Domain
