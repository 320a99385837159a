#pragma once

// CSV shot lists of a preplot run: "Line Number,Point Number,Instrument
// Code,E,N" and one record per shot of the source or receiver lines.

#include "output/PreplotFileWriter.h"
#include "project/ProjectEnums.h"

#include <string>
#include <vector>

struct PreplotLine;

namespace Domain {

class PreplotCSVFileWriter : public PreplotFileWriter {
public:
    PreplotCSVFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);

    // Sail lines (root.S.csv) or receiver lines (root.R.csv).
    void write(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set);

    static std::string fileNameOf(const std::string& root, App::LineSet set)
    {
        return root + (set == App::LineSet::Sail ? ".S" : ".R") + ".csv";
    }
};

}  // namespace Domain
