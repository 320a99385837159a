#pragma once

// EPSG method 9613 "NADCON": a grid shift through the pair of NADCON files
// named by the operation's parameters 8657 "Latitude difference file" and
// 8658 "Longitude difference file", looked up in the NADCON folder. Forward
// applies the files' shifts, reversed inverts them; heights and X, Y, Z are
// left alone.

#include <memory>
#include <string>

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class NadCon;

class Nadcon_CoordinateTransformation : public CoordinateTransformation {
public:
    Nadcon_CoordinateTransformation(const CoordOp* operation, bool reversed,
                                    const std::string& folder);
    ~Nadcon_CoordinateTransformation() override;

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

    const std::string& gridFolder() const { return folder; }

protected:
    // Opens the operation's pair; the errors are "No Nadcon directory
    // given", an invalid file name, "File not found:\n\n" + the first
    // missing path and "Error initialising NADCON" with the reason.
    void prepare() override;

private:
    std::string folder;
    std::unique_ptr<NadCon> grid;
};

}  // namespace Domain::EPSG
