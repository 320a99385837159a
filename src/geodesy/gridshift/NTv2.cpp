#include "geodesy/gridshift/NTv2.h"

#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

NTv2::NTv2(const std::string& path, bool& ok)
{
    int status = NTV2_OK;
    gridFile_ = NTv2GridFile::open(path, true, true, nullptr, &status);
    if (gridFile_ == nullptr || status != NTV2_OK) {
        NTv2GridFile::close(gridFile_);
        gridFile_ = nullptr;
        NTv2GridFile::errorText(status, errorText_);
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
    NTv2Point point{longitude, latitude};
    if (NTv2GridFile::transform(gridFile_, RAD_TO_DEG, 1, &point, inverse ? 0 : 1) != 1)
        return false;
    latitude = point.y;
    longitude = point.x;
    return true;
}

}  // namespace Domain::EPSG
