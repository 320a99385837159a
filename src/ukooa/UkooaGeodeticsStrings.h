#pragma once

// The ready-made geodetic value texts of the UKOOA headers (P1/90, SPS and
// P6/98), built once from the EPSG entities of a header and placed into
// records by each format. A number too wide for its field at its decimals
// keeps as many as the field holds (Utils::formatFixedFitted).

#include "ukooa/UkooaHeaderEntities.h"

#include <string>

namespace Domain {

// The two texts of one seven-parameter datum shift; both "N/A" when the
// shift cannot be given as seven parameters.
struct ParmStringsRot7 {
    std::string p190Form = "N/A";  // "%6.1f%6.1f%6.1f%6.3f%6.3f%6.3f%10.7f"
    std::string spsForm = "N/A";   // "%8.3f%8.3f%8.3f%6.3f%6.3f%6.3f%6.3f"
};

struct UkooaGeodeticsStrings {
    std::string surveyDatumName;
    std::string surveyEllipsoidName;
    std::string surveyDatumLine;
    std::string surveyEllipsoidLine;
    std::string plotDatumName;
    std::string plotEllipsoidName;
    std::string plotDatumLine;
    std::string verticalDatumLine;
    ParmStringsRot7 surveyShift;
    ParmStringsRot7 plotShift;
    ParmStringsRot7 surveyToPlotShift;
    int projectionTypeCode = UkooaProjectionType::OTHER;
    std::string projectionTypeLine;
    std::string projectionZone;
    std::string standardParallels;
    std::string standardParallelsZeroFilled;
    // The blank-filled angle texts of the one or two standard parallels
    // (the second empty when there is none).
    std::string standardParallel1;
    std::string standardParallel2;
    std::string centralMeridian;
    std::string centralMeridianZeroFilled;
    std::string gridOriginLatLon;
    std::string gridOriginLatLonZeroFilled;
    std::string gridOriginLatLonSpaced;
    std::string gridOriginEN;
    std::string gridOriginENSpaced;
    std::string scaleFactor;
    std::string initialLineBearing;
    std::string initialLineBearingZeroFilled;
    std::string skewAngle;
    std::string skewAngleZeroFilled;
    int gridUnitCode = 1;
    std::string gridUnitsLine;
    std::string gridUnitName;
    std::string gridUnitFactorText;
    std::string gridUnitFactorLong;
    std::string heightUnitsLine;
    bool shiftMissing = false;
};

}  // namespace Domain
