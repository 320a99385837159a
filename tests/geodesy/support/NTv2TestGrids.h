#pragma once

// The NTv2 grids the NTv2 tests share: a tree of sub-files whose shifts are
// linear in position (so bilinear interpolation reproduces them), each
// sub-file offset by its own constant so a test can tell which one served a
// point, and helpers to open files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "geodesy/gridshift/NTv2GridFile.h"
#include "geodesy/support/GridShiftTestSupport.h"

namespace GridShiftTest {

using Domain::EPSG::NTv2GridFile;
using Domain::EPSG::NTv2GridFilePtr;

// Seconds of arc.
inline constexpr double S = 3600.0;

// Shifts in seconds at (lat, lon) degrees: latitude shift, longitude shift
// (positive west) plus the sub-file's offset.
inline double latShiftAt(double lat, double lon, double offset)
{
    return 1.0 + 0.5 * (lat - 10.0) + 0.25 * (lon - 1.0) + offset;
}
inline double lonShiftAt(double lat, double lon, double offset)
{
    return 2.0 - 0.3 * (lat - 10.0) + 0.125 * (lon - 1.0) + offset;
}

inline GenSubFile linearSubFile(const std::string& name, const std::string& parent,
                                double latMin, double latMax, double lonMin, double lonMax,
                                double inc, double offset)
{
    return makeSubFile(name, parent, latMin * S, latMax * S, -lonMax * S, -lonMin * S, inc * S,
                       inc * S, [offset](double lat, double lon) {
                           return NodeValues{static_cast<float>(latShiftAt(lat, lon, offset)),
                                             static_cast<float>(lonShiftAt(lat, lon, offset)),
                                             0.015f, 0.025f};
                       });
}

// PARENT: latitudes 10 to 11, longitudes 1 to 2 east, 0.25 degree cells.
// CHILD1 (offset 10): 10.25 to 10.5, 1.25 to 1.5, a third of the parent's
// cell; GRAND (offset 30) inside CHILD1: 10.25 to 10.3333, 1.25 to 1.3333,
// a third again; CHILD2 (offset 20): 10.5 to 10.75, 1.25 to 1.5, sharing
// CHILD1's northern edge.
inline GenFile treeFile()
{
    GenFile f;
    f.subFiles.push_back(linearSubFile("PARENT", "NONE", 10.0, 11.0, 1.0, 2.0, 0.25, 0.0));
    f.subFiles.push_back(
        linearSubFile("CHILD1", "PARENT", 10.25, 10.5, 1.25, 1.5, 0.25 / 3, 10.0));
    f.subFiles.push_back(linearSubFile("GRAND", "CHILD1", 10.25, 10.25 + 1.0 / 12,
                                       1.25, 1.25 + 1.0 / 12, 0.25 / 9, 30.0));
    f.subFiles.push_back(
        linearSubFile("CHILD2", "PARENT", 10.5, 10.75, 1.25, 1.5, 0.25 / 3, 20.0));
    return f;
}

// Opens with the accuracy values kept and every shift loaded unless told.
inline NTv2GridFilePtr openGrid(const std::string& path, int& code, bool keep = true,
                                bool load = true, const double* extent = nullptr)
{
    return NTv2GridFilePtr(NTv2GridFile::open(path, keep, load, extent, &code));
}

inline const char* const kBeta2007 = "/usr/share/proj/BETA2007.gsb";

inline bool haveBeta2007()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(kBeta2007, ec);
}

}  // namespace GridShiftTest
