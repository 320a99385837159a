#pragma once

// Converts the coordinates of a background graphics file from the CRS its
// reader found (a ProjectionSummary, e.g. from a shapefile's ".prj") into
// the display CRS. The file's CRS has no EPSG identity: prepare builds it
// as user entities in a private in-memory working EPSG database (prime
// meridian, ellipsoid, datum, geographic CRS, its seven-parameter
// transformation to WGS 84 and, for a projected CRS, the projected CRS) and
// loads it as a geodetic context. Each point then goes
//   file CRS -> file geographic -> WGS 84 -> display geographic -> display
// each step applied when it exists: a file datum that is WGS 84 itself (no
// shift, WGS 84 ellipsoid) has no first shift, a display CRS on WGS 84 no
// second. When the display's datum is known (setDisplayDatum), a file on
// that datum goes straight from its geographic coordinates to the display
// projection, with no shift at all: same ellipsoid (semi-major axis within
// 1 mm, inverse flattening within 1e-8) and prime meridian (within 1e-8
// degrees), and either no shift to WGS 84 in the file (as ESRI ".prj"
// files give none) or the display's own (translations within 1 mm,
// rotations within 1e-10 radians, scale within 1e-4 ppm). A file in the
// display CRS itself keeps its coordinates as they are: a point that the
// projection there and back moves by less than a micrometre keeps its value.
// A file on another datum whose CRS gives no shift (ESRI and GDAL write
// none for an EPSG CRS) is identified, in a converter into a geodetic
// context: by the EPSG code its ".prj" gives (GDAL's WKT 1), else by its
// geographic CRS's or datum's name and its ellipsoid, as CRS
// identification does (the ESRI "GCS_" and "D_" taken off). When the
// context's working database holds an operation between that geographic
// CRS and WGS 84 (the one its own WGS 84 operation would be chosen as), the
// file goes through it. With requireDatumShift set, a file on another datum
// that neither gives a shift nor has one in the context, and whose
// ellipsoid is neither WGS 84's nor GRS 1980's, is not converted (not
// ready), rather than taken as if it were on WGS 84.
//
// Linear units: the ".prj" reader gives coordinates and the lengths among
// the projection parameters (unit code 9001) in the CRS's linear unit;
// both are scaled into metres by the summary's gridUnitFactor.
//
// Lifetime: the display projection and transformation belong to the
// geodetic context of the creator, which must outlive this converter. One
// thread at a time (the transformations keep state).

#include "graphicsbase/GraphicsFileReader.h"

#include <memory>
#include <string>

namespace Domain::EPSG {
class CoordinateTransformation;
class CoordRefSys;
class CRSManager;
class EPSG_DB;
class EPSG_ModuleData;
class Projection;
}  // namespace Domain::EPSG

namespace App {

class EPSGGraphicsFileCoordConverter : public GraphicsFileCoordConverter {
public:
    // displayProjection null: the display CRS is geographic (degrees out);
    // displayFromWGS84 null: it is on WGS 84 or no operation is known.
    EPSGGraphicsFileCoordConverter(const Domain::EPSG::Projection* displayProjection,
                                   std::shared_ptr<Domain::EPSG::CoordinateTransformation> displayFromWGS84,
                                   std::string dataFolder);
    ~EPSGGraphicsFileCoordConverter() override;
    // Into the projected CRS of a loaded geodetic context (its projection,
    // its transformation from WGS 84, its datum), which must outlive the
    // converter.
    static std::unique_ptr<EPSGGraphicsFileCoordConverter> intoContext(Domain::EPSG::EPSG_ModuleData& context);
    EPSGGraphicsFileCoordConverter(const EPSGGraphicsFileCoordConverter&) = delete;
    EPSGGraphicsFileCoordConverter& operator=(const EPSGGraphicsFileCoordConverter&) = delete;

    // Rebuilds the file CRS from the summary; ready when every step that the
    // summary asks for was built (a projected summary whose projection
    // cannot be made is not ready).
    void prepare() override;
    // False, the point unchanged, when not ready or a step rejects it.
    bool convertPoint(double& x, double& y) override;

    // The display CRS's datum: its ellipsoid, prime meridian and shift to
    // WGS 84 (toWgs84, rotations in radians, position-vector convention).
    void setDisplayDatum(const Domain::ProjectionSummary& display);

    // What the last preparation built.
    const Domain::EPSG::Projection* fileProjection() const { return fileProjection_; }
    bool hasFileToWGS84() const { return fileToWGS84_ != nullptr; }
    // The file is on the display's datum: no shift is applied.
    bool onDisplayDatum() const { return onDisplayDatum_; }
    std::string notReadyReason() const override { return prepareError_; }

private:
    void release();
    // The steps of prepare, in order; each that fails says why in
    // prepareError_ (or throws).
    bool build();
    bool openWorkingDatabase();
    // Refuses a file off the display datum without a shift to WGS 84 when
    // a shift is required.
    bool checkDatumShift();
    // Stores the file's prime meridian, ellipsoid and geodetic datum: the
    // datum's code, 0 on failure.
    int storeGeodeticDatum();
    // The file's geographic CRS on the datum; null on failure.
    Domain::EPSG::CoordRefSys* saveGeographicCRS(Domain::EPSG::CRSManager& manager, int datumCode);
    // WGS 84 and the file's position vector shift to it.
    bool saveShiftToWGS84(Domain::EPSG::CRSManager& manager, const Domain::EPSG::CoordRefSys& geographicCRS);
    // The file's projected CRS on the geographic one, in metres.
    bool saveProjectedCRS(Domain::EPSG::CRSManager& manager, const Domain::EPSG::CoordRefSys& geographicCRS);
    // Loads the file's geodesy from the working database, and the
    // transformation to WGS 84 when one is needed.
    bool loadFileGeodesy(int geographicCode);

    // The file's geographic CRS identified (0: not identified) and whether
    // its shift to WGS 84 is the context's operation for it.
    void identifyFileCRS();

    Domain::EPSG::EPSG_ModuleData* context_ = nullptr;  // not owned; may be null
    int fileGeographicCode_ = 0;
    std::string fileGeographicName_;
    bool contextShift_ = false;
    const Domain::EPSG::Projection* displayProjection_;
    std::shared_ptr<Domain::EPSG::CoordinateTransformation> displayFromWGS84_;
    std::string dataFolder_;

    std::unique_ptr<Domain::EPSG::EPSG_DB> workingDb_;
    std::unique_ptr<Domain::EPSG::EPSG_ModuleData> fileGeodesy_;
    std::unique_ptr<Domain::EPSG::CoordinateTransformation> fileToWGS84_;
    const Domain::EPSG::Projection* fileProjection_ = nullptr;  // owned by fileGeodesy_
    double metresPerUnit_ = 1.0;
    bool displayDatumKnown_ = false;
    Domain::ProjectionSummary displayDatum_;
    bool onDisplayDatum_ = false;
    std::string prepareError_;
};

}  // namespace App
