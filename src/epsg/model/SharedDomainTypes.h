#pragma once

// Plain value types shared with the project, report and file-format layers:
// summaries of geodetic definitions, datum-shift parameters, polynomial
// coefficients and the seismic bin grid definition.

#include <array>
#include <string>
#include <vector>

namespace Domain {

// Code and name of one geodetic entity.
struct EntitySummary {
    int code = 0;  // EPSG or user code
    std::string name;
};

// One parameter of a map projection or coordinate operation.
struct ParmSummary {
    EntitySummary parameter;  // parameter code and name
    std::string value;        // the value as text
    int unitCode = 0;         // EPSG unit of the value; 0 when it has none
    std::string unitName = {};  // that unit's name, where it is known

    // The value followed by its unit's name, as reports and maps give it
    // (a value in sexagesimal DMS, 27.5, is 27 degrees 50 minutes).
    std::string valueWithUnit() const { return value.empty() || unitName.empty() ? value : value + " " + unitName; }
};

struct SpheroidSummary {
    EntitySummary ellipsoid;
    double semiMajorAxis = 0.0;  // in the ellipsoid's own unit
    double inverseFlattening = 0.0;
    double metresPerUnit = 1.0;  // of the ellipsoid's own unit
    double semiMajorAxisMetres() const { return semiMajorAxis * metresPerUnit; }
};

struct PmSummary {
    EntitySummary primeMeridian;
    double longitude = 0.0;  // degrees from Greenwich
};

// The seven parameters of a datum shift (EPSG parameters 8605 to 8611);
// the producer decides the units.
struct SevenParameterValues {
    double dX = 0.0;  // X-axis translation
    double dY = 0.0;
    double dZ = 0.0;
    double rX = 0.0;  // X-axis rotation
    double rY = 0.0;
    double rZ = 0.0;
    double dS = 0.0;  // scale difference
};

// The definition of a projected CRS for reports, maps and projection files.
struct ProjectionSummary {
    bool geographicRead = false;  // set by the projection-file reader
    bool projectionRead = false;
    EntitySummary crs;
    EntitySummary baseCrs;
    EntitySummary datum;
    SpheroidSummary spheroid;
    PmSummary primeMeridian;
    SevenParameterValues toWgs84;
    EntitySummary projection;  // the conversion
    EntitySummary method;      // its operation method
    std::vector<ParmSummary> parameters;  // in the method's order
    double gridUnitFactor = 1.0;  // metres per unit of the CRS's first axis
};

// One step of a transformation path.
struct TransformationSummary {
    EntitySummary operation;
    EntitySummary method;  // code 0 and "<concatenated>" for a concatenated operation
    std::vector<ParmSummary> parameters;
};

// Coefficients of the reversible polynomial of degree 4, each row in the
// order degree-0 term, u1v0, u0v1, u2v0, u1v1, u0v2, u3v0, u2v1, u1v2,
// u0v3, u4v0, u3v1, u2v2, u1v3, u0v4.
struct PolynomialCoefficients {
    std::array<double, 15> A{};
    std::array<double, 15> B{};
};

// The ten values of an EPSG seismic bin grid operation, in the order of the
// parameters 8733 to 8742.
struct BinGridDefinition {
    double originI = 1.0;
    double originJ = 1.0;
    double originEasting = 0.0;
    double originNorthing = 0.0;
    double scaleFactor = 1.0;
    double binWidthI = 10.0;
    double binWidthJ = 10.0;
    double bearingJ = 0.0;  // map grid bearing of the J axis
    double nodeIncrementI = 1.0;
    double nodeIncrementJ = 1.0;

    // Exact comparison of all ten values.
    bool operator==(const BinGridDefinition& other) const = default;
};

}  // namespace Domain
