#pragma once

// Reads a UKOOA geodetic parameter file ("*.geo"): one value per line, by
// line index, describing a datum with its ellipsoid and seven-parameter
// shift to WGS 84, and one map projection.
//
// Lines end at LF or CR LF; a line that is valid UTF-8 is kept, any other is
// Windows-1252. Reading stops at a line of more than 100,000 bytes (the lines
// before it are used). Angle lines are read by Windows-1252 columns, so a
// degree sign takes one column.

#include "ukooa/UkooaHeaderEntities.h"

#include <string>
#include <vector>

namespace Domain {

// The ellipsoid names by the index a file gives (0 "CGCS2000" ... 53
// "International"); "" outside 0 to 53.
std::string geoEllipsoidName(int index);

class GeoFileReader {
public:
    // Fills the caller's cleared records from the file; false, with the
    // records untouched, when the file cannot be opened or read.
    bool read(const std::string& fileName, datum_struct& datum, UkooaProjection& projection, UkooaField& field);

    // Accessors on the lines of the last file; a missing line gives "" or 0.
    std::string text(int index) const;
    double number(int index) const;
    int integer(int index) const;
    // Columns 1-3 degrees, 6-7 minutes, 10-16 seconds, 17 the hemisphere
    // letter (S or W negate); radians.
    double angle(int index) const;
    static std::string ellipsoidName(int index) { return geoEllipsoidName(index); }

    // The projection parameters of lines 20 to 32 by kind and variant.
    void readProjectionParameters(UkooaProjection& projection) const;

    const std::vector<std::string>& lines() const { return lines_; }

    // Why the datum lines of the last file hold no datum, naming the line
    // (from 1); empty when they do: the shifts (lines 2 to 8) numbers or
    // blank, the semi-major axis (line 9) a number above 0, the inverse
    // flattening (line 10) a number of 0 (a sphere) or above 1, the
    // ellipsoid (line 13) an index of the table.
    std::string datumProblem() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace Domain
