#pragma once

// Writes records as a text file laid out by a description's letter format:
// one line per record, each field in its columns (fixed width, values
// right-aligned) or in its place between delimiters. Files are written in
// Windows-1252 with CR LF line ends, through a temporary file that replaces
// the target only once complete.

#include "externaldata/ExdatData.h"
#include "externaldata/ExdatField.h"
#include "project/ExdatParms.h"

#include <string>
#include <vector>

namespace Domain {

class ExternalDataFormat;

class ExternalDataWriter : public ExdatParms {
public:
    explicit ExternalDataWriter(const ExdatParms& parms) : ExdatParms(parms) {}

    // Sets Decimals: the given number for delimited files; for fixed-width
    // files the most decimals at which every easting and northing, sign
    // included, fits its field (0 when even that does not fit).
    void fitFieldWidths(const std::vector<ExdatData>& records, int delimitedDecimals);

    // Writes the file at DataFilePath, replacing it. False, nothing written
    // and the reason kept, for a shapefile or DXF path, geographic fields
    // of a record without latitude and longitude, a fixed-width text wider
    // than its field, or a file that cannot be written.
    bool write(const std::vector<ExdatData>& records);

    // One line without its line end; texts wider than a fixed-width field
    // are written whole.
    std::string formatRecord(const ExternalDataFormat& format, const ExdatData& record) const;

    const std::string& lastError() const { return lastError_; }

private:
    bool fail(std::string reason);
    // formatRecord; tooWide (when given) receives the first fixed-width
    // field whose text is wider than the field.
    std::string layOut(const ExternalDataFormat& format, const ExdatData& record, const ExdatField** tooWide) const;

    std::string lastError_;
};

}  // namespace Domain
