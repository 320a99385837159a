#pragma once

// Small value types and texts shared by the header, report, import and plot
// code: the extended bin grid definition, survey perimeters read from P6
// files, named plot views and the display texts of acquisition systems, bin
// grid methods and perimeter kinds. The geodetic summaries and the plain bin grid definition are in
// epsg/model/SharedDomainTypes.h.

#include "epsg/model/MethodCodes.h"
#include "epsg/model/SharedDomainTypes.h"
#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Domain {

// A bin grid definition with the EPSG method of its operation and the data
// extents of the grid in I and J.
struct BinGridDefinitionEx : BinGridDefinition {
    std::int32_t methodCode = EPSG::MethodCode::P6_I_EQUALS_J_PLUS_90;
    double maxI = 100.0;
    double maxJ = 100.0;

    bool operator==(const BinGridDefinitionEx&) const = default;
};

struct SurveyPerimeterNode {
    std::int32_t number = 0;  // the node's number in the file
    double easting = 0.0;
    double northing = 0.0;
};

// One survey outline read from a P6/98 or P6/11 file.
struct SurveyPerimeter {
    std::int32_t id = 0;  // not used by the importers
    std::string name;
    std::int32_t kind = 0;  // see surveyPerimeterKindName
    std::int32_t nodeCount = 0;
    bool import = true;  // chosen for import
    std::vector<SurveyPerimeterNode> nodes;
};

// A named view of the plot window (a row of the table "plot_bookmark").
struct PlotBookmark {
    std::int32_t id = 0;
    std::string name;
    App::MapExtent view;
    bool trueScale = true;
    std::int32_t orientation = 0;
};

bool toBool(std::int32_t value);  // value != 0

// Display texts; empty for a code outside the table.
std::string navigationSystemName(std::int32_t code);  // 0 "SPECTRA/ORCA" .. 22 "QINSY ROV"
// "I = J + 90°" for method 9666, "I = J - 90°" for 1049.
std::string binGridMethodText(const BinGridDefinitionEx& definition);
std::string surveyPerimeterKindName(std::int32_t kind);  // 0 "None" .. 6 "Merged Survey Outline"

// The user-defined seismic source object types of the older P1/11
// revisions: 37 "air gun source", 38 "sparker source", 39 "boomer source",
// the name compared without regard to case.
bool isSeismicSourceCode(std::int32_t code, const std::string& name);

}  // namespace Domain
