#pragma once

// Builds the reference EPSG database (the read-only "EPSG/epsg.db" below the
// databases folder) from the EPSG dataset that PROJ carries in its proj.db.
//
// The new file gets the program's EPSG schema and built-in dictionary rows
// first; then every epsg_ table is filled from the EPSG-authority rows of
// proj.db (other authorities and codes outside the EPSG ranges are left
// out). A dictionary row the built-in set already holds is kept as it is:
// the proj.db row of the same key is skipped. Texts proj.db does not carry
// (most remarks, formulas, revision dates) stay empty; a coordinate system
// gets the name its axes give (coordSysNameFromAxes). The dataset version proj.db states goes into epsg_versionhistory,
// and a build stamp into refdb_build, so that a later run can tell whether
// the file is current.
//
// The file is written under a temporary name in the target folder, in one
// transaction, and renamed into place only when complete: readers never see
// a half-built database, and a failed build leaves the old file alone.
// Failures are BuildError with a message meant for the user.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tools::RefDB {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What proj.db states about the EPSG data it holds.
struct ProjDbInfo {
    std::string path;
    std::string epsgVersion;  // "10.076" (PROJ writes "v10.076")
    std::string epsgDate;     // "2022-08-31"
    std::string projVersion;  // "9.1.1"; empty when not stated
};

struct TableCount {
    std::string table;
    std::int64_t rows = 0;
    std::int64_t builtIn = 0;  // rows the built-in set wrote before the import
};

struct BuildReport {
    std::string outputPath;
    ProjDbInfo source;
    std::vector<TableCount> tables;
    // Rows left out or left incomplete, one line each.
    std::vector<std::string> notes;
};

struct Freshness {
    bool current = false;
    // A database this tool did not build (no build stamp): perhaps one the
    // user put there.
    bool foreign = false;
    std::string reason;       // why the file must be built again
    std::string epsgVersion;  // of the file, when it has one
};

// The places searched for proj.db, in order: each folder of PROJ_DATA, then
// of PROJ_LIB (both ':'-separated), then PROJ's data folder as found when
// the tool was configured, then /usr/share/proj.
std::vector<std::string> projDbCandidates();
// The first candidate that exists; empty when there is none.
std::string locateProjDb();

// The file the program opens as its reference database:
// <databases folder>/EPSG/epsg.db.
std::string defaultOutputPath();

// Opens proj.db read-only and checks that it is a PROJ database with EPSG
// data (metadata with EPSG.VERSION, the tables the import reads).
ProjDbInfo readProjDbInfo(const std::string& projDbPath);

// Changes whenever the tool would write different content from the same
// proj.db: its format version and a digest of the schema and of the
// built-in rows it starts from.
const std::string& toolStamp();

// Builds outputPath from projDbPath; the folder of outputPath is created
// when missing.
BuildReport buildReferenceDb(const std::string& projDbPath, const std::string& outputPath);

// Whether dbPath was built by this tool (same stamp) from the data that
// source describes. A missing, foreign or unreadable file is not current.
Freshness checkReferenceDb(const std::string& dbPath, const ProjDbInfo& source);

// The report printed after a build: source, target, one line per table.
std::string formatReport(const BuildReport& report);

}  // namespace Tools::RefDB
