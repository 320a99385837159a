#pragma once

// Shared EPSG helpers without a database: the WGS 84 CRS code lists,
// polynomial methods, the zone of a UTM CRS name, the display precision of
// a CRS's coordinates and the release date of a dataset version.
//
// The EPSG code range, the WGS 84 name test and the parameter units are in
// EPSGCodes.h; the text forms of angles in AngleText.h.

#include <string>
#include <vector>

#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

class CoordOp;
class CoordRefSys;

// The geographic 2D WGS 84 CRS codes: 4326, 8888, 9053 to 9057, 9755.
bool isWGS84Code(int code);
// The geographic 3D WGS 84 CRS codes: 4979, 7657, 7659, 7661, 7663, 7665,
// 7816, 9754.
bool isWGS84Code3D(int code);
bool isAnyWGS84Code(int code);

// The polynomial transformation methods 9630 to 9632, 9648 and 9651 to
// 9654, whose operations carry coordinate units of their own.
bool isPolynomialMethod(int methodCode);

// The name from its tenth character (code point) on when it contains
// "UTM ZONE" in any letter case ("UTM zone 31N" gives "31N"); otherwise
// the empty text. The cut is at the tenth character wherever the words
// stand ("WGS 84 / UTM zone 31N" gives "UTM zone 31N").
std::string utmZoneFromName(const std::string& name);

// Sets the decimals and the step with which the CRS's coordinates are
// shown, so that one step is no coarser than the ground resolution (in
// metres), and returns the step:
//   projected: one axis unit in metres / resolution steps per unit;
//   geographic: 111319.44 m per degree / resolution;
//   engineering or derived: the larger bin width of the first bin-grid
//     transformation among operations that starts or ends at the CRS (100
//     steps per unit without one);
//   vertical: 1 decimal; a compound CRS takes those of its horizontal part;
//   any other kind: 100 steps per unit.
// The decimals are the fewest (0 to 9) whose steps cover the figure, 10
// beyond 10^9. No CRS, or a resolution that is not a positive number,
// changes nothing and returns 0.01.
double setCoordinatePrecision(CoordRefSys* crs, double resolution, const std::vector<CoordOp*>& operations);

// The release day of the dataset version of exactly that text (case and
// blanks count: "12.047", not "12.47" or " 12.047"); NULL_DATE when no
// release has it.
TDateTime versionReleaseDate(const std::string& version);

}  // namespace Domain::EPSG
