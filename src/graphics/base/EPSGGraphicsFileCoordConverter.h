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
// second.
//
// Linear units: the ".prj" reader gives coordinates and the lengths among
// the projection parameters (unit code 9001) in the CRS's linear unit;
// both are scaled into metres by the summary's gridUnitFactor.
//
// Lifetime: the display projection and transformation belong to the
// geodetic context of the creator, which must outlive this converter. One
// thread at a time (the transformations keep state).

#include "graphics/base/GraphicsFileReader.h"

#include <memory>
#include <string>

namespace Domain::EPSG {
class CoordinateTransformation;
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
    EPSGGraphicsFileCoordConverter(const EPSGGraphicsFileCoordConverter&) = delete;
    EPSGGraphicsFileCoordConverter& operator=(const EPSGGraphicsFileCoordConverter&) = delete;

    // Rebuilds the file CRS from the summary; ready when every step that the
    // summary asks for was built (a projected summary whose projection
    // cannot be made is not ready).
    void prepare() override;
    // False, the point unchanged, when not ready or a step rejects it.
    bool convertPoint(double& x, double& y) override;

    // What the last preparation built.
    const Domain::EPSG::Projection* fileProjection() const { return fileProjection_; }
    bool hasFileToWGS84() const { return fileToWGS84_ != nullptr; }
    std::string notReadyReason() const override { return prepareError_; }

private:
    void release();
    bool build();

    const Domain::EPSG::Projection* displayProjection_;
    std::shared_ptr<Domain::EPSG::CoordinateTransformation> displayFromWGS84_;
    std::string dataFolder_;

    std::unique_ptr<Domain::EPSG::EPSG_DB> workingDb_;
    std::unique_ptr<Domain::EPSG::EPSG_ModuleData> fileGeodesy_;
    std::unique_ptr<Domain::EPSG::CoordinateTransformation> fileToWGS84_;
    const Domain::EPSG::Projection* fileProjection_ = nullptr;  // owned by fileGeodesy_
    double metresPerUnit_ = 1.0;
    std::string prepareError_;
};

}  // namespace App
