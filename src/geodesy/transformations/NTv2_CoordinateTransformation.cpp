/*
 * Finds the operation's grid file, opens it in prepare() and passes each point to the grid with
 * the direction flag. Each failing step in prepare() records an error and returns, leaving grid
 * null, and transform() then refuses every point.
 */
#include "geodesy/transformations/NTv2_CoordinateTransformation.h"

#include <filesystem>

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/PathUtils.h"
#include "geodesy/gridshift/NTv2.h"

namespace Domain::EPSG {

namespace {

constexpr int kDifferenceFile = ParameterCode::LATITUDE_AND_LONGITUDE_DIFFERENCE_FILE;

// The grid file named by the operation: parameter 8656, else the first value.
std::string gridFileName(const CoordOp* operation)
{
    if (operation == nullptr)
        return {};
    // Remembered as a fallback while the search goes on, so a later value with the right code
    // still wins: with codes 1 and 8656 in that order, the second value's file is returned.
    const CoordOpParmVal* first = nullptr;
    for (const CoordOpParmVal* value : operation->parameterValues) {
        if (value == nullptr)
            continue;
        if (value->getCode() == kDifferenceFile)
            return value->fileRef;
        if (first == nullptr)
            first = value;
    }
    return first != nullptr ? first->fileRef : std::string();
}

}  // namespace

NTv2_CoordinateTransformation::NTv2_CoordinateTransformation(const CoordOp* operation,
                                                             bool reversed,
                                                             const std::string& folder)
    : CoordinateTransformation(operation, reversed), folder(folder)
{
    requiredParameterCount = 1;
}

// Defined here, where NTv2 is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
NTv2_CoordinateTransformation::~NTv2_CoordinateTransformation() = default;

void NTv2_CoordinateTransformation::prepare()
{
    if (folder.empty()) {
        setError("No NTv2 directory given");
        return;
    }
    const std::string name = gridFileName(operation);
    std::string path;
    if (!Utils::plainFileInFolder(folder, name, path)) {
        setError("Invalid NTv2 grid file name:\n\n" + name);
        return;
    }
    // With an error code the check returns false on a file system error instead of throwing, so an
    // unreadable path is reported as not found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        setError("NTv2 gridfile not found:\n\n" + path);
        return;
    }
    bool ok = false;
    auto opened = std::make_unique<NTv2>(path, ok);
    if (!ok) {
        setError("Error initialising NTv2: " + opened->errorText());
        return;
    }
    // Handed over only after a successful open, so a non-null grid is one that can be used.
    grid = std::move(opened);
}

bool NTv2_CoordinateTransformation::transform(double& lat, double& lon, double& /*height*/,
                                              double& /*X*/, double& /*Y*/, double& /*Z*/)
{
    return grid != nullptr && grid->shift(lat, lon, reversed);
}

}  // namespace Domain::EPSG
