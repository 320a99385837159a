#pragma once

// A coordinate reference system (epsg_coordinatereferencesystem) of any
// kind: compound, engineering, geocentric, geographic 2D or 3D, image,
// projected, vertical or derived.
//
// The references (area or extent, coordinate system, datum, scope, base
// CRS, projection, and the two parts of a compound CRS) are resolved by the
// data access and are not owned. The decimals and the resolution are not
// stored: they say how coordinates in this CRS are shown and compared, and
// are set from outside.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"
#include "epsg/model/SharedDomainTypes.h"

namespace Domain::EPSG {

class Area;
class CoordAxis;
class CoordOp;
class CoordSys;
class Datum;
class Ellipsoid;
class Extent;
class Scope;

class CoordRefSys : public Entity {
public:
    CoordRefSys();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // Code, name, kind; area, extent, coordinate system and datum one level
    // deeper; the base CRS's name; then projection, horizontal and vertical
    // CRS one level deeper. The scope entity is not described.
    void describe(std::vector<std::string>& lines, int depth) const override;
    // The stored columns; references, decimals and resolution are kept.
    void copyFrom(const Entity& other) override;
    // Area, extent, coordinate system, datum, base CRS, projection,
    // horizontal CRS, vertical CRS.
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    // The references the kind requires.
    void validate() override;

    bool isCompound() const;     // kind 0
    bool isEngineering() const;  // kind 1, as the seismic bin-grid CRS
    bool isGeocentric() const;   // kind 2
    bool isGeographic() const;   // kind 3 or 4
    bool isGeographic3D() const;  // kind 4
    bool isProjected() const;    // kind 6
    bool isVertical() const;     // kind 7
    bool isDerived() const;      // kind 8

    // The kinds offered by the CRS lists: 0 all, 1 geographic, 2 projected,
    // 3 projected or geographic 2D, 4 projected or geographic, 5 projected,
    // geographic or geocentric, 6 vertical, 7 engineering; any other none.
    bool matchesFilter(int filterCode) const;

    // The WGS 84 test on this CRS's code and name.
    bool isWGS84() const;
    // The base CRS of a projected CRS; null for other kinds.
    CoordRefSys* baseGeographicCRS() const;
    // The base CRS's datum for a projected CRS whose base CRS is resolved,
    // otherwise the own datum (possibly null).
    Datum* effectiveDatum() const;

    // For a projected CRS whose coordinate system, first axis and axis unit
    // are resolved: the length of one grid unit in metres, the unit's code
    // and name. Otherwise 1.0, 9001 and "metre".
    double gridUnitFactor() const;
    int gridUnitCode() const;
    std::string gridUnitName() const;

    // The scope entity's text when resolved, else the stored scope text.
    std::string scopeText() const;

    // The definition of a projected CRS for reports, maps and projection
    // files; the summary's defaults for every other kind.
    Domain::ProjectionSummary projectionSummary() const;

    void setPrecision(int decimalCount, double resolutionStep);

    // True when the first axis of this CRS (of the horizontal CRS for a
    // compound one) is a northing of a projected CRS or a longitude of a
    // geographic one.
    bool hasNorthingOrLongitudeFirst() const;

    // Geodesics on the datum's ellipsoid (radians, metres, azimuths
    // clockwise from north). False, outputs untouched, for a CRS that is not
    // geographic or lacks its datum or the datum's ellipsoid; false too when
    // the ellipsoid's constants cannot be computed.
    bool geodesicDirect(double lat1, double lon1, double s, double azi1, double& lat2,
                        double& lon2, double& azi2) const;
    bool geodesicInverse(double lat1, double lon1, double lat2, double lon2, double& s,
                         double& azi1, double& azi2) const;

    // Columns of epsg_coordinatereferencesystem.
    int code = 0;
    std::string name;
    int areaOfUseCode = 0;  // older data model
    int crsKind = 0;        // CRSKind
    int coordSysCode = 0;
    int datumCode = 0;
    int baseCRSCode = 0;     // the geographic CRS a projected CRS is based on
    int projectionCode = 0;  // the conversion defining a projected CRS
    int horizCRSCode = 0;    // horizontal part of a compound CRS
    int vertCRSCode = 0;     // vertical part of a compound CRS
    std::string scope;       // older data model
    bool showCRS = true;

    // Resolved references, not owned.
    Area* area = nullptr;          // older data model
    Extent* extent = nullptr;      // through the CRS's usage record
    CoordSys* coordSys = nullptr;
    Datum* datum = nullptr;
    Scope* scopeEntity = nullptr;  // through the CRS's usage record
    CoordRefSys* baseCRS = nullptr;
    CoordOp* projection = nullptr;
    CoordRefSys* horizontalCRS = nullptr;
    CoordRefSys* verticalCRS = nullptr;

    // Not stored.
    int decimals = 2;
    double resolution = 0.01;  // 10^-decimals in the axis unit; the comparison tolerance

private:
    // The first axis, when the coordinate system and that axis are resolved.
    const CoordAxis* firstAxis() const;
    // The datum's ellipsoid of a geographic CRS; null otherwise.
    Ellipsoid* geodesicEllipsoid() const;
};

}  // namespace Domain::EPSG
