#pragma once

// UKOOA-style geodetic definitions held apart from the EPSG entity model:
// the datum record, the projection record, a text-and-number record, the
// names of the UKOOA projection type codes and the northing limit of the
// UKOOA grid formats.
//
// The text members hold UTF-8 but only characters of the Windows-1252 code
// page (others become "?"), cut to the character limits of the fixed-width
// fields of the files they come from.

#include <string>
#include <string_view>

namespace Domain {

// Northings at or above the threshold are written less the limit (mode 0)
// or without decimals (mode 1).
inline constexpr double kUkooaNorthingLimit = 10000000.0;
inline constexpr double kUkooaNorthingThreshold = kUkooaNorthingLimit - 0.1;
inline constexpr const char* kUkooaNorthingLimitText = "10,000,000";
inline constexpr const char* kUkooaNorthingThresholdText = "9,999,999.9";

// The UKOOA projection type codes.
namespace UkooaProjectionType {
enum : int {
    UTM_NORTH = 1,
    UTM_SOUTH = 2,
    TM_NORTH_ORIENTED = 3,
    TM_SOUTH_ORIENTED = 4,
    LAMBERT_CONIC_1_PARALLEL = 5,
    LAMBERT_CONIC_2_PARALLELS = 6,
    MERCATOR = 7,
    CASSINI_SOLDNER = 8,
    SKEW_ORTHOMORPHIC = 9,
    STEREOGRAPHIC = 10,
    NEW_ZEALAND_MAP_GRID = 11,
    OTHER = 12,
    AMERICAN_POLYCONIC = 13,
};
}  // namespace UkooaProjectionType

// 1 "UTM North" ... 13 "American Polyconic"; "" for any other code.
std::string ukooaProjectionTypeName(int code);

// Character limits of the narrow text fields.
inline constexpr int kUkooaDatumNameLength = 18;
inline constexpr int kUkooaEllipsoidNameLength = 19;
inline constexpr int kUkooaProjectionNameLength = 59;
inline constexpr int kUkooaFieldTextLength = 24;

// One geodetic definition: a datum, its ellipsoid and its seven-parameter
// shift to the definition at referenceIndex of the list it belongs to.
struct datum_struct {
    std::string name;           // at most 18 characters
    std::string ellipsoidName;  // at most 19; in some lists a CRS kind text
    double semiMajorAxis = 0.0;
    double inverseFlattening = 0.0;
    double unitFactor = 1.0;  // metres per unit of the ellipsoid's lengths
    int shiftKind = 0;        // 0 position vector; the mapper gives the others
    int referenceIndex = 0;   // an entry whose own position equals it has no shift
    double dX = 0.0;  // metres
    double dY = 0.0;
    double dZ = 0.0;
    double rX = 0.0;  // radians
    double rY = 0.0;
    double rZ = 0.0;
    double scale = 1.0;  // 1 + ppm / 1,000,000

    void setName(std::string_view text);
    void setEllipsoidName(std::string_view text);
    // Arc-seconds, stored as radians (x 4.8481368e-6).
    void setRotationX(double arcSeconds);
    void setRotationY(double arcSeconds);
    void setRotationZ(double arcSeconds);
    // Parts per million, stored as 1 + ppm / 1e6 rounded half-up to 10
    // decimals.
    void setScalePpm(double ppm);

    bool isWGS84() const;
    bool isNAD83() const;
    // False when ellipsoidName is exactly "COMPOUND", "VERTICAL",
    // "ENGINEERING" or "GEOCENTRIC".
    bool isHorizontalKind() const;
};

// One projection definition.
struct UkooaProjection {
    std::string name;  // at most 59 characters
    int kind = UkooaProjectionType::UTM_NORTH;  // UKOOA projection type code
    double linearUnitFactor = 0.0;
    int zone = 0;
    double latitudeOfOrigin = 0.0;   // radians
    double longitudeOfOrigin = 0.0;  // radians, the central meridian
    double falseNorthing = 0.0;
    double falseEasting = 0.0;
    double scaleFactor = 1.0;
    double standardParallel1 = 0.0;  // radians
    double standardParallel2 = 0.0;  // radians; skew orthomorphic: latitude of the centre
    double longitudeOfCentre = 0.0;  // radians, skew orthomorphic
    double azimuth = 0.0;            // radians, of the initial line
    double skewAngle = 0.0;          // radians, rectified to skew grid
    int variant = 0;       // 1: an oblique projection given by its initial line
    int centreOption = 0;  // skew orthomorphic, 0 or 1

    void setName(std::string_view text);
};

struct UkooaField {
    std::string text;  // at most 24 characters
    int value = 0;
};

// The text as Windows-1252 allows it ("?" for what it lacks), cut to
// maxLength characters.
std::string ukooaNarrowText(std::string_view text, int maxLength);

void setUkooaDatumName(datum_struct& datum, std::string_view text);
void setUkooaEllipsoidName(std::string& field, std::string_view text);
void setUkooaProjectionName(UkooaProjection& projection, std::string_view text);
void setUkooaFieldText(UkooaField& field, std::string_view text);

// A field's text without leading and trailing blanks and control
// characters.
std::string ukooaText(std::string_view field);
std::string ukooaFieldText(std::string_view field);

}  // namespace Domain
