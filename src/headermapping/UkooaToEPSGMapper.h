#pragma once

// Turns UKOOA geodetic definitions (datum records with one projection
// record, as a geodetic parameter file gives them) into EPSG entities of one
// writable EPSG database: ellipsoids, datums and geographic CRSs (taken from
// the built-in CRS summaries where a definition is recognised, reused when
// the database has them), a linear unit and coordinate system, the
// projection conversion, the projected CRS and the datum shifts.
//
// The whole mapping is one transaction: on any failure it is rolled back,
// the database is left as it was, and mapDefinition returns false with the
// reason in the error list. Definitions that would give wrong coordinates
// (no positive semi-major axis, a negative inverse flattening, unit factors
// or a projection scale that are not positive) are refused before anything
// is written. What the mapping leaves out is told in the warning list.

#include "epsg/identify/CRSSummaryTable.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/ModuleErrorHandler.h"
#include "ukooa/UkooaHeaderEntities.h"

#include <memory>
#include <string>
#include <vector>

namespace Domain::EPSG {
class CoordOpParmVal;
class Datum;
class EPSG_DB;
class EPSG_EntityFactory;
class Ellipsoid;
}  // namespace Domain::EPSG

namespace Domain {

class UkooaToEPSGMapper : public App::ModuleErrorHandler {
public:
    explicit UkooaToEPSGMapper(EPSG::EPSG_DB* db);
    ~UkooaToEPSGMapper();
    UkooaToEPSGMapper(const UkooaToEPSGMapper&) = delete;
    UkooaToEPSGMapper& operator=(const UkooaToEPSGMapper&) = delete;

    // Names of the geographic CRS, projected CRS, transformation and
    // ellipsoid; an empty name is built by the mapping. Used trimmed.
    void setNames(const std::string& geographicCRS, const std::string& projectedCRS,
                  const std::string& transformation, const std::string& ellipsoid);

    // Maps one definition; false, with the reason, when nothing was written.
    bool mapDefinition(const datum_struct& datum, const UkooaProjection& projection, bool addWGS84_3D);
    // Maps a definition list whose position 0 stands for WGS 84 (never
    // mapped itself); WGS 84 definitions are renamed "WGS 84" in it.
    bool mapHeader(std::vector<datum_struct>& definitions, const UkooaProjection& projection, bool addWGS84_3D);

    int projectedCRSCode = 0;
    int wgs84CRSCode = 0;
    int wgs84CRS3DCode = 0;
    int linearUnitCode = EPSG::UnitCode::METRE;
    int projectionCode = 0;
    int coordSysCode = 0;
    int primeMeridianCode = 0;
    bool isMetric = true;
    // Geographic CRS code by definition position, then the codes the CRS
    // step appends (WGS 84, the projected CRS).
    std::vector<int> crsCodes;

    // The EPSG method of the projection record; 0 when none is made.
    static int projectionMethodCode(const UkooaProjection& projection);
    // The EPSG method of a shift kind; 0 for an unknown kind.
    static int shiftMethodCode(int shiftKind);

private:
    using Values = std::vector<std::unique_ptr<EPSG::CoordOpParmVal>>;

    bool refuses(const std::vector<datum_struct>& definitions, const UkooaProjection& projection);
    void identify(const std::vector<datum_struct>& definitions);
    void mapLinearUnit(const UkooaProjection& projection);
    // An ellipsoid of the target with that name (without case and blanks)
    // and figures in metres; null when there is none.
    EPSG::Ellipsoid* sameEllipsoid(const std::string& name, double semiMajorAxis, double inverseFlattening);
    void mapEllipsoids(const std::vector<datum_struct>& definitions);
    void mapDatums(const std::vector<datum_struct>& definitions);
    void mapCoordinateSystem();
    void mapProjection(const UkooaProjection& projection);
    void mapCRSs(std::vector<datum_struct>& definitions, const UkooaProjection& projection, bool addWGS84_3D);
    void mapDatumShifts(const std::vector<datum_struct>& definitions);
    void addProjectionParameters(const UkooaProjection& projection, int methodCode, Values& values) const;
    void addShiftParameters(const datum_struct& definition, Values& values) const;
    int storeOperation(const std::string& name, int type, int source, int target, int methodCode, Values& values);

    EPSG::EPSG_DB* db_;
    std::unique_ptr<EPSG::EPSG_EntityFactory> factory_;
    std::vector<EPSG::Ellipsoid*> ellipsoids_;
    std::vector<EPSG::Datum*> datums_;
    std::vector<EPSG::CRS_Summary> summaries_;
    int baseCRSCode_ = 0;
    bool madeGeographic3DTo2D_ = false;
    std::string geographicCRSName_;
    std::string projectedCRSName_;
    std::string transformationName_;
    std::string ellipsoidName_;
};

}  // namespace Domain
