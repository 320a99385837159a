#pragma once

// What the dictionary detail forms (coordinate system, axis, datum,
// ellipsoid, prime meridian, unit of measure, extent) decide without a
// widget: the extent's box on the world map, the values that define an
// ellipsoid from its three fields, the datum's epoch field, the unit's
// conversion text and the tolerances of each form's edit test.
//
// Field texts are read as the forms read them: trimmed, with a decimal
// point, 0 when they hold no number.

#include <string>
#include <string_view>
#include <vector>

namespace Domain::EPSG {
class Datum;
class Ellipsoid;
class Projection;
}  // namespace Domain::EPSG

namespace Gui {

// --- Numbers in fields ------------------------------------------------------

// The number of a field text (trimmed); 0 when it is no number.
double fieldNumber(std::string_view text);
// The text holds a number (blanks around it allowed). Empty is not one.
bool isNumberText(std::string_view text);
// The text holds a decimal integer (blanks around it allowed).
bool isIntegerText(std::string_view text);
// The field's number differs from the stored value by more than tolerance.
bool numberEdited(std::string_view text, double stored, double tolerance);

// Tolerances of the edit tests: a field within them of the stored value
// is no edit.
inline constexpr double kSemiMajorAxisTolerance = 1e-6;
inline constexpr double kSemiMinorAxisTolerance = 1e-6;
inline constexpr double kInverseFlatteningTolerance = 1e-9;
inline constexpr double kMeridianLongitudeTolerance = 1e-9;
inline constexpr double kUnitFactorTolerance = 1e-9;

// --- Extent on the world map -------------------------------------------------

// The world map is Mercator, Greenwich at the horizontal centre, the
// equator at the vertical centre, 40,000,000 m across its width.
inline constexpr int kWorldMapWidth = 640;
inline constexpr int kWorldMapHeight = 518;
inline constexpr int kWorldMapMetresAcross = 40000000;

// A latitude limited to -80 .. 80 degrees (Mercator has no poles).
double clampLatitude(double degrees);

// A box in integer map pixels; right and bottom lie outside it, as for a
// GDI rectangle: the outline covers columns left .. right - 1.
struct MapRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const MapRect&) const = default;
};

// The boxes of an extent on a map width x height pixels, from the projected
// north-west corner (x1, y1) and south-east corner (x2, y2), metres: pixels
// of 40,000,000 / width metres (integer division), cut towards zero from
// the centre. The bottom and right edges move out by 2 pixels, so a point
// gives a 2 x 2 box. A box whose right edge does not lie right of its left
// one crosses 180 degrees and becomes two: from the left edge of the map
// to its right edge, and from its left edge to the right edge of the map.
std::vector<MapRect> extentMapRects(double x1, double y1, double x2, double y2, int width, int height);

// The boxes of bounds in degrees (latitudes clamped) through the map's
// Mercator projection, degrees turned into radians by radiansPerDegree;
// none when a corner cannot be projected.
struct ExtentBounds {
    double north = 0.0;
    double west = 0.0;
    double south = 0.0;
    double east = 0.0;
};
std::vector<MapRect> extentMapRects(const Domain::EPSG::Projection& mercator, const ExtentBounds& bounds,
                                    double radiansPerDegree, int width, int height);

// --- Ellipsoid -----------------------------------------------------------------

// The three definition values of an ellipsoid in its unit; 0 is "not given".
struct EllipsoidValues {
    double semiMajorAxis = 0.0;
    double inverseFlattening = 0.0;
    double semiMinorAxis = 0.0;
    bool operator==(const EllipsoidValues&) const = default;
};

// What the form showed: the values (derived ones included; a sphere shows
// no inverse flattening) and which of the two were derived.
struct EllipsoidShown {
    EllipsoidValues values;
    bool inverseFlatteningDerived = false;
    bool semiMinorAxisDerived = false;
};

// What an ellipsoid shows: its values after computeConstants, the inverse
// flattening 0 for a sphere (equal axes).
EllipsoidShown ellipsoidShown(const Domain::EPSG::Ellipsoid& ellipsoid);

// The three field texts.
struct EllipsoidFields {
    std::string semiMajorAxis;
    std::string inverseFlattening;
    std::string semiMinorAxis;
};

// Any field differs from what was shown beyond its tolerance; a derived
// value typed over counts as an edit too, since it then defines.
bool ellipsoidFieldsEdited(const EllipsoidShown& shown, const EllipsoidFields& fields);

// The values to store. The semi-major axis is the field's. Of the other
// two, the one the user edited defines the ellipsoid; when neither or both
// were edited, the one that was not derived; the other is stored as 0. A
// defining field left empty or 0 hands over to the other field. Without
// derived values (a new record) both fields are stored as typed.
EllipsoidValues ellipsoidDefinition(const EllipsoidShown& shown, const EllipsoidFields& fields);

// --- Datum ----------------------------------------------------------------------

// Datum types whose records name an ellipsoid and a prime meridian:
// geodetic (0), ensemble (3) and dynamic geodetic (4). The others store 0.
bool datumHasEllipsoid(int datumType);

// The text of the epoch field: the frame reference epoch of a dynamic
// geodetic datum; else the publication date, or the realization epoch when
// there is none.
std::string datumEpochText(const Domain::EPSG::Datum& datum);
// The epoch field into the datum: in a database of the older model
// (schemaState 0) the realization epoch; else a dynamic geodetic datum's
// frame reference epoch (the number of the text; its publication date
// stays) or the publication date.
void applyDatumEpochText(Domain::EPSG::Datum& datum, const std::string& text, int schemaState);
// The anchor epoch field: empty for 0, else the general number text.
std::string anchorEpochText(double anchorEpoch);

// --- Unit of measure ---------------------------------------------------------------

// "Conversion to Target:": B / C as a general number text; empty when C is
// empty (untrimmed), B is 0, or C is 0 (no ratio).
std::string unitConversionText(std::string_view factorB, std::string_view factorC);
// The factors are numbers and C is not 0 unless B is.
bool unitFactorsValid(std::string_view factorB, std::string_view factorC);

}  // namespace Gui
