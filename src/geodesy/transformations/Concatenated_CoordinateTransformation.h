#pragma once

// An EPSG concatenated operation run as a chain of steps: one transformation
// per step operation, made by the factory with the concatenated operation's
// own direction. Forward the steps run first to last, reversed last to
// first; each works on the output of the one before, through safeTransform,
// and the chain stops at the first step that fails (the values then hold
// the last successful step's output). A chain without steps transforms
// nothing and refuses every point.
//
// Steps that are concatenated operations themselves are nested at most
// MAX_NESTING deep, so a cycle in the stored operations ends with an error.

#include <memory>
#include <string>
#include <vector>

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class Concatenated_CoordinateTransformation : public CoordinateTransformation {
public:
    static constexpr int MAX_NESTING = 8;

    // Creates the steps; a step the factory refuses sets "Unable to create
    // step <n> for concatenated operation <name>\n\n<reason>" and no further
    // steps are created.
    Concatenated_CoordinateTransformation(const CoordOp* operation, bool reversed,
                                          const std::string& folder);
    ~Concatenated_CoordinateTransformation() override;

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

    // Also gives the epoch to every step.
    void setCoordinateEpoch(double epoch) override;

    std::size_t stepCount() const { return steps.size(); }
    CoordinateTransformation* step(std::size_t index) const { return steps.at(index).get(); }

protected:
    void prepare() override {}

private:
    std::string folder;
    std::vector<std::unique_ptr<CoordinateTransformation>> steps;
};

}  // namespace Domain::EPSG
