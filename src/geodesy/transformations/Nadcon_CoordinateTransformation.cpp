/*
 * Resolves the operation's latitude and longitude difference files, opens them together as one
 * grid and shifts points through it. prepare() checks the folder, both names, both files and then
 * their contents, stopping at the first error. grid is set as the last step, so after a failure it
 * stays null and transform() returns false.
 */
#include "geodesy/transformations/Nadcon_CoordinateTransformation.h"

#include <filesystem>
#include <vector>

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/PathUtils.h"
#include "geodesy/gridshift/NadCon.h"

namespace Domain::EPSG {

namespace {

constexpr int kLatitudeFile = ParameterCode::LATITUDE_DIFFERENCE_FILE;
constexpr int kLongitudeFile = ParameterCode::LONGITUDE_DIFFERENCE_FILE;

// The file name of the parameter with the code, else of the value at the
// position in the method's order.
std::string gridFileName(const CoordOp* operation, int code, std::size_t position)
{
    if (operation == nullptr)
        return {};
    // Collects the non-null values seen so far for the fallback by position. Null entries take no
    // position: in a list of null, p, q, position 1 is q.
    std::vector<const CoordOpParmVal*> values;
    for (const CoordOpParmVal* value : operation->parameterValues) {
        if (value == nullptr)
            continue;
        // A matching code ends the search at once, wherever the value stands in the list.
        if (value->getCode() == code)
            return value->fileRef;
        values.push_back(value);
    }
    // Reached when no value has the code. A list too short for the position gives an empty name,
    // for instance a single value and position 1.
    return position < values.size() ? values[position]->fileRef : std::string();
}

}  // namespace

Nadcon_CoordinateTransformation::Nadcon_CoordinateTransformation(const CoordOp* operation,
                                                                 bool reversed,
                                                                 const std::string& folder)
    : CoordinateTransformation(operation, reversed), folder(folder)
{
    requiredParameterCount = 2;
}

// Defined where NadCon is complete, as the deletion by unique_ptr requires.
Nadcon_CoordinateTransformation::~Nadcon_CoordinateTransformation() = default;

void Nadcon_CoordinateTransformation::prepare()
{
    if (folder.empty()) {
        setError("No Nadcon directory given");
        return;
    }
    // The operation's own pair, not a fixed area of the folder.
    const std::string names[2] = {gridFileName(operation, kLatitudeFile, 0),
                                  gridFileName(operation, kLongitudeFile, 1)};
    std::string paths[2];
    // Both names are resolved before either file is looked for, so a bad longitude name is
    // reported even when the latitude file is missing.
    for (int i = 0; i < 2; ++i) {
        if (!Utils::plainFileInFolder(folder, names[i], paths[i])) {
            setError("Invalid NADCON grid file name:\n\n" + names[i]);
            return;
        }
    }
    for (const std::string& path : paths) {
        std::error_code ec;
        // The overload with an error code does not throw; a failed query counts as a missing file.
        if (!std::filesystem::is_regular_file(path, ec)) {
            setError("File not found:\n\n" + path);
            return;
        }
    }
    bool ok = false;
    auto opened = std::make_unique<NadCon>(paths[0], paths[1], ok);
    if (!ok) {
        const std::string& reason = opened->lastErrorText();
        setError(reason.empty() ? std::string("Error initialising NADCON")
                                : "Error initialising NADCON\n\n" + reason);
        return;
    }
    grid = std::move(opened);
}

bool Nadcon_CoordinateTransformation::transform(double& lat, double& lon, double& /*height*/,
                                                double& /*X*/, double& /*Y*/, double& /*Z*/)
{
    // The grid takes the direction as a sign, 1 forward and -1 reversed, not as a flag.
    return grid != nullptr && grid->shift(lat, lon, reversed ? -1 : 1);
}

}  // namespace Domain::EPSG
