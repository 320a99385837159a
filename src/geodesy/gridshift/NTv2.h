#pragma once

// The program's handle on one NTv2 grid-shift file: opened and loaded whole
// when the object is made, kept for its life, and used to shift single
// geographic positions (radians in and out) forward or inverse.
//
// Accuracy: the file's shifts interpolated bilinearly (NTv2GridFile); the
// inverse meets the forward shift to 2^-50 degree.

#include <string>

#include "geodesy/gridshift/NTv2GridFile.h"

namespace Domain::EPSG {

class NTv2 {
public:
    // Opens the file at path ("gsb" binary or "gsa" ASCII) with its accuracy
    // values and every shift loaded; ok tells whether it is open. A failure
    // keeps the routines' text for it as the error text.
    NTv2(const std::string& path, bool& ok);
    ~NTv2();
    NTv2(const NTv2&) = delete;
    NTv2& operator=(const NTv2&) = delete;

    // Shifts latitude and longitude (radians) in place, inverse when asked.
    // False, with both unchanged, outside every sub-grid or without a file.
    bool shift(double& latitude, double& longitude, bool inverse) const;

    const std::string& errorText() const { return errorText_; }

private:
    NTv2GridFile* gridFile_ = nullptr;
    std::string errorText_;
};

}  // namespace Domain::EPSG
