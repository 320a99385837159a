/*
 * Wraps one NTv2GridFile handle: the constructor opens and loads it, shift sends single points
 * through it, and the destructor closes it.
 */
#include "geodesy/gridshift/NTv2.h"

#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

NTv2::NTv2(const std::string& path, bool& ok)
{
    int status = NTV2_OK;
    NTv2ReadPlace place;
    gridFile_ = NTv2GridFile::open(path, true, true, nullptr, &status, &place);
    if (gridFile_ == nullptr || status != NTV2_OK) {
        // Closing a null handle does nothing, so one path serves both failures.
        NTv2GridFile::close(gridFile_);
        gridFile_ = nullptr;
        NTv2GridFile::errorText(status, errorText_);
        // An ASCII file is named, with the line that does not read.
        if (place.ascii)
            errorText_ += " (file \"" + path + "\"" +
                (place.line > 0 ? ", line " + std::to_string(place.line) + ": \"" + place.text + "\"" : std::string()) +
                ")";
    }
    ok = gridFile_ != nullptr;
}

NTv2::~NTv2()
{
    NTv2GridFile::close(gridFile_);
}

bool NTv2::shift(double& latitude, double& longitude, bool inverse) const
{
    if (gridFile_ == nullptr)
        return false;
    // x carries the longitude and y the latitude; the caller's values are overwritten only after
    // transform reports its one point as done.
    NTv2Point point{longitude, latitude};
    if (NTv2GridFile::transform(gridFile_, RAD_TO_DEG, 1, &point, inverse ? 0 : 1) != 1)
        return false;
    latitude = point.y;
    longitude = point.x;
    return true;
}

}  // namespace Domain::EPSG
