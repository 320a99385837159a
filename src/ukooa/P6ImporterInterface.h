#pragma once

// The P6 importer as the P6 import dialog sees it: it reads a P6/98 or
// P6/11 file and answers for its bin grid, node extent and perimeters. The
// data-import layer installs the factory that makes the real importer; until
// one is installed no importer can be made.

#include "project/DomainValueTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Domain {

// The map grid a bin grid is defined on: its projected CRS and the linear
// unit of the origin's easting and northing and of the bin widths.
struct P6GridFrame {
    std::int32_t crsCode = 0;  // EPSG code; 0 when not given
    std::string crsName;       // "" when not given
    // What the file says of its grid when it names no CRS ("Transverse
    // Mercator, datum WGS 84"); never compared.
    std::string gridText;
    double unitFactor = 0.0;   // metres in one unit; 0 when not given
    std::string unitName;

    // "WGS 84 / UTM zone 31N (EPSG 32631)", the name or the code alone when
    // only one is given; else "a grid named by no CRS", with gridText.
    std::string crsText() const;
    // "US survey foot (0.304800609601 m)"; "metre" for a factor of 1.
    std::string unitText() const;
};

// Brings a bin grid (and perimeters) read on the file's frame onto the
// project's: the origin's easting and northing, the bin widths and the
// perimeter coordinates are converted when the units differ. False, with
// the reason naming both, when the CRSs are not the same one: different
// EPSG codes, different names where the file gives no code, or a file that
// names no CRS for a project on an EPSG CRS. A unit the file does not give
// is taken to be the project's. note says what was converted ("" when
// nothing).
bool fitToProjectFrame(const P6GridFrame& file, const P6GridFrame& project, BinGridDefinition& grid,
                       std::vector<SurveyPerimeter>& perimeters, std::string& note, std::string& why);

class P6ImporterInterface {
public:
    virtual ~P6ImporterInterface() = default;

    // Reads the file; false when it is neither P6/98 nor P6/11 or cannot be
    // read.
    virtual bool importFile() = 0;
    virtual bool hasBinGrid() const = 0;
    virtual bool hasNodeExtent() const = 0;
    // EPSG method of the bin grid operation; 9666 when the file names none.
    virtual int binGridMethodCode() const = 0;
    virtual BinGridDefinition getBinGridDefinition() const = 0;
    // Minimum and maximum of the first node coordinate, then of the second.
    virtual std::array<double, 4> getNodeExtent() const = 0;
    virtual std::vector<SurveyPerimeter> getPerimeters() const = 0;
    // Why importFile failed, when the importer can say more than that the
    // file is not P6/98 or P6/11 ("" otherwise).
    virtual std::string errorText() const { return {}; }
    // The frame the file's bin grid and perimeters are given on, as far as
    // the file tells it.
    virtual P6GridFrame gridFrame() const { return {}; }
};

using P6ImporterFactory = std::function<std::unique_ptr<P6ImporterInterface>(const std::string& path)>;

// Installs the factory (an empty one removes it) and returns the one
// installed before.
P6ImporterFactory setP6ImporterFactory(P6ImporterFactory factory);
// A new importer for the file; null when no factory is installed.
std::unique_ptr<P6ImporterInterface> createP6Importer(const std::string& path);

}  // namespace Domain
