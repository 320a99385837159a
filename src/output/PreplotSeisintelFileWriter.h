#pragma once

// The SeisIntel vessel-track import file of a preplot run: comment lines,
// the survey, full-fold and exclusion perimeters and the sail lines as
// comma-separated WGS 84 latitude and longitude lists.
//
// The positions must reach WGS 84: without a projection, or without an
// operation to WGS 84 for a project on another datum, no file is written.
// A position that cannot be converted is left out, with one error per line
// or polygon.

#include "output/PreplotFileWriter.h"

#include <memory>
#include <string>
#include <vector>

struct PreplotPolygon;

namespace Domain::EPSG {
class CustomConcatenatedOperation;
}

namespace Domain {

class PreplotSeisintelFileWriter : public PreplotFileWriter {
public:
    PreplotSeisintelFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotSeisintelFileWriter();

    void write(const std::string& root);

    static std::string fileNameOf(const std::string& root) { return root + ".seisintel.txt"; }

    // ",lat,lon" in degrees with 8 decimals of a grid position; false when
    // it cannot be converted.
    bool positionText(double E, double N, std::string& text);

private:
    void comment(App::TextStreamWriter& file, const std::string& text);
    void heading(App::TextStreamWriter& file, const std::string& text);
    void polygonLine(App::TextStreamWriter& file, const std::string& name, const PreplotPolygon& polygon,
                     bool secondList);

    bool projectIsWGS84 = false;
    std::unique_ptr<EPSG::CustomConcatenatedOperation> toWGS84;
};

}  // namespace Domain
