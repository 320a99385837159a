#pragma once

// What the reading benchmarks share (defined in Px11ReaderBench.cpp): the
// headers their files start with, the set-up's databases folder and the
// process's peak resident memory.

#include <string>

namespace Px11ReaderBench {

// The peak resident memory since the last resetPeak, in MB.
double peakResidentMB();
// Sets the peak back to the resident memory of now.
void resetPeak();
// The golden P1/11 2.0 header of the tests with a position record type.
std::string ed50Header();
// Headers that define all the records of the defined files refer to.
std::string definedP1Header();
std::string definedP2Header();
// The set-up's databases folder when it holds the reference EPSG database;
// empty otherwise.
std::string databasesFolder();

}  // namespace Px11ReaderBench
