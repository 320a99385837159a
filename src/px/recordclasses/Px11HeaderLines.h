#pragma once

// The common header of a P1/11-family file from its lines, read record by
// record through the record classes as a file reader reads them: each
// record parsed, its references registered (which types its variant fields
// by their units), its entities handed to the header, and the records of a
// CRS definition given their CRS context. The format revision comes from
// the file identification line (IOGP: 2.0; OGP with 1.0: 1.0; else 1.1).
// Lines that are no record are skipped; no message is kept. Each record of
// a CRS group and of a transformation group is given the EPSG dataset
// version that the group's implicit identification names, as the checks of
// a read file do before the header's geodetic records are mapped to EPSG.

#include "px/header/Px11HeaderRecords.h"

#include <string>
#include <vector>

namespace Domain {

// The lines of a text, split at LF or CR LF; empty lines are dropped.
std::vector<std::string> px11TextLines(const std::string& text);

void readPx11HeaderLines(const std::vector<std::string>& lines, Px11Header& header);

}  // namespace Domain
