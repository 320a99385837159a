#pragma once

// The secondary CRS pass's tie to the primary pass. The secondary files hold
// the primary pass's preplot moved into the secondary CRS point by point
// through the project's transformation: its shots are those the primary
// pass walks on its own lines, converted; its bin grid is the primary's, a
// grid value going back into the primary CRS on its way to the bins and
// coming out of it again. So every position a secondary file gives is a
// conversion of the primary's, never a design computed anew on the other
// grid.
//
// Failures: the first conversion that fails is kept with its reason
// (failure); every later conversion still runs, and the pass that sees a
// failure keeps none of its files.
//
// Accuracy: that of the forward conversion. A position goes back into the
// primary CRS through the inverse conversion corrected against the forward
// one, so that it comes out again within 1e-9 grid units (up to four
// rounds; the uncorrected inverse of a Helmert with its parameters negated
// is off by up to a millimetre).
//
// Threads: the output writers of the pass share it; its conversions are
// serialised by its own lock. The primary snapshot outlives it and does not
// change while it lives.

#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "projectdb/PreplotLine.h"

#include <memory>
#include <mutex>
#include <string>

namespace Domain::EPSG {
class CustomConcatenatedOperation;
}

namespace Domain {

class PreplotData;

class SecondaryCRSLink : public EPSG::BinGridLink {
public:
    // forward converts from the primary CRS to the secondary CRS, inverse
    // back; operations names them for messages.
    SecondaryCRSLink(PreplotData& primary, std::shared_ptr<EPSG::CustomConcatenatedOperation> forward,
                     std::shared_ptr<EPSG::CustomConcatenatedOperation> inverse, std::string operations);

    // A primary grid position into the secondary CRS; lat and lon (radians)
    // receive its geographic values there.
    bool toSecondary(double& E, double& N, double& lat, double& lon);
    bool toPrimary(double& E, double& N);
    bool gridToBin(double easting, double northing, double& i, double& j) override;
    bool binToGrid(double i, double j, double& easting, double& northing) override;

    PreplotData& primary() const { return primary_; }
    // The primary's line set that the secondary snapshot's lines are a
    // converted copy of; null for any other vector.
    const PreplotLineVec* primaryLines(const PreplotData& secondary, const PreplotLineVec& lines) const;
    // The primary's segment that a segment of the secondary snapshot's lines
    // is a converted copy of; null for any other.
    const PreplotLineSegment* primarySegment(const PreplotData& secondary, const PreplotLineSegment& segment) const;

    // Records a failure that is not a conversion's (the first one stays).
    void fail(const std::string& reason);
    // Empty while everything converted; else the first failure, naming the
    // operations and the reason.
    std::string failure() const;

private:
    bool convert(EPSG::CustomConcatenatedOperation& operation, double& E, double& N, double& lat, double& lon);

    PreplotData& primary_;
    std::shared_ptr<EPSG::CustomConcatenatedOperation> forward_;
    std::shared_ptr<EPSG::CustomConcatenatedOperation> inverse_;
    std::string operations_;
    mutable std::mutex mutex_;
    std::string failure_;
};

// The project's transformation for messages: each operation of the
// conversion as "name" (EPSG code), or the map projections alone.
std::string describeOperations(const std::vector<EPSG::CoordOp*>& operations);

// A conversion's error text on one line.
std::string oneLineReason(const std::string& text);

// Why the operations (and the steps of a concatenated one) cannot be
// applied as stored: the first number of a parameter value without a unit
// ("\"name\" (code) gives the parameter \"name\" (code) without a unit"),
// which no conversion can read; empty when every one has its unit.
std::string unitlessParameter(const std::vector<EPSG::CoordOp*>& operations);

}  // namespace Domain
