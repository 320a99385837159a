#pragma once

// EPSG method 9615 "NTv2": a grid shift through the NTv2 file named by the
// operation's parameter 8656 "Latitude and longitude difference file",
// looked up in the NTv2 folder. Forward applies the file's shifts, reversed
// inverts them; heights and X, Y, Z are left alone.

#include <memory>
#include <string>

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class NTv2;

class NTv2_CoordinateTransformation : public CoordinateTransformation {
public:
    NTv2_CoordinateTransformation(const CoordOp* operation, bool reversed,
                                  const std::string& folder);
    ~NTv2_CoordinateTransformation() override;

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

    const std::string& gridFolder() const { return folder; }

protected:
    // Opens the grid file; the errors are "No NTv2 directory given", an
    // invalid file name, "NTv2 gridfile not found:\n\n" + path and
    // "Error initialising NTv2: " + the grid routines' text.
    void prepare() override;

private:
    std::string folder;
    std::unique_ptr<NTv2> grid;
};

}  // namespace Domain::EPSG
