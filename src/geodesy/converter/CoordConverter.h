#pragma once

// The engine of the interactive coordinate conversion window: the CRSs of a
// project's own EPSG database (its geodetic parameter file), a pair of them
// chosen as side 1 and side 2, the points of both sides, their cell texts
// in the chosen angle format and unit mode, and the conversion of one
// side's points into the other side's CRS.
//
// Life cycle: construct with the path of the database (opened read-only;
// initError() tells whether that failed, after which nothing else is
// useful), choose the CRSs (a default pair is chosen at construction), parse
// the texts of both sides, convert one way, format both sides. The last
// successful conversion is remembered for the report.
//
// Texts: latitudes and longitudes are signed decimal degrees (degreeFormat
// 0, written with 7 decimals, about 1 cm) or the 17-character layout
// "ddd° mm' ss.sss\"H" (degreeFormat 1, seconds to 3 decimals, about 3 cm),
// whose fields sit at fixed code-point positions (the degree sign counts
// as one). Eastings and northings are written with 3 decimals, in metres
// when metric is set, else in the unit of the CRS's first and second axis.
// Number texts always use a point. A text that is neither empty nor a
// readable value is not read as 0: its value stays absent, so its row
// converts to an empty point, and the cell is listed with what is wrong
// with it; the other rows are read and converted as usual.
//
// Accuracy: that of the conversion chain (CustomConcatenatedOperation);
// the converter adds only the rounding of its texts.
//
// Failures: nothing is thrown; parse and convert return false with a text.
// Ownership: the converter owns its database; the CRSs and operations are
// held in that database's caches and live as long as the converter. One
// thread at a time (the UI thread).

#include "foundation/AngleUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "epsg/model/EntitySummary.h"
#include "epsg/model/SharedDomainTypes.h"
#include "geodesy/converter/Coord.h"

namespace Domain::EPSG {
class CoordRefSys;
class CustomConcatenatedOperation;
class EPSG_DB;
}  // namespace Domain::EPSG

namespace Domain {

// A cell whose text could not be read, or the row of a point that could
// not be converted: the side (1 or 2), the row (from 0), the column (0 to 3;
// -1 for a whole row) and what is wrong, as a sentence naming side, row
// (from 1) and column.
struct CoordProblem {
    int side = 1;
    int row = 0;
    int column = -1;
    std::string text;
};

// The project's choice of operation between its primary and its secondary
// CRS (codes in the converter's database, 0 for none): a transformation, or
// with throughWGS84 the two operations of a round trip through WGS 84.
struct ProjectOperation {
    std::int32_t primaryCRS = 0;
    std::int32_t secondaryCRS = 0;
    std::int32_t transformation = 0;
    bool throughWGS84 = false;
    std::int32_t primaryWGS84Operation = 0;
    std::int32_t secondaryWGS84Operation = 0;
};

class CoordConverter {
public:
    // The refusal of a parse, conversion or format change while a side has
    // no CRS.
    static constexpr const char* SELECT_BOTH_CRS = "Please select both coordinate reference systems.";
    // The failure of one point during a conversion.
    static constexpr const char* POINT_FAILED = "Unable to compute coordinate transformation";

    // Opens the database read-only, lists its CRSs and chooses the default
    // pair: WGS 84 (else the target's base CRS) to the first projected CRS
    // in code order; without a projected CRS, the first two CRSs listed.
    CoordConverter(const std::string& databasePath, const std::string& dataFolder);
    ~CoordConverter();
    CoordConverter(const CoordConverter&) = delete;
    CoordConverter& operator=(const CoordConverter&) = delete;

    // 0 decimal degrees, any other value degrees, minutes, seconds and
    // hemisphere letter.
    int degreeFormat = 0;
    // Eastings and northings in metres instead of the CRS's axis units.
    bool metric = true;

    bool initError() const { return initError_; }
    const std::string& dataFolder() const { return dataFolder_; }
    // Every CRS of the database, in code order.
    const std::vector<EPSG::EntitySummary>& crsSummaries() const { return crsSummaries_; }

    // The CRS of that code; none for 0 or a code the database lacks.
    void setSourceCRS(std::int32_t code);
    void setTargetCRS(std::int32_t code);
    std::int32_t sourceCRSCode() const;
    std::int32_t targetCRSCode() const;
    bool isSourceProjected() const;
    bool isTargetProjected() const;
    const EPSG::CoordRefSys* sourceCRS() const { return sourceCRS_; }
    const EPSG::CoordRefSys* targetCRS() const { return targetCRS_; }

    // Between CRSs on the base CRSs of the project's primary and secondary
    // CRS (with a route through WGS 84: between those two CRSs) the
    // project's operation converts, as in the project's output; any other
    // pair takes the first shortest chain of the database's operations.
    void setProjectOperation(const ProjectOperation& operation) { projectOperation_ = operation; }
    const ProjectOperation& projectOperation() const { return projectOperation_; }
    // The operations that convert side 1 into side 2 as the CRSs stand, in
    // chain order (empty when no datum changes), and whether they are the
    // project's choice. False with the reason when no chain links them.
    bool pairOperations(std::vector<TransformationSummary>& steps, bool& projects, std::string& errorText) const;

    // Replaces the side's points by one point per row, in order; a text
    // that cannot be read leaves its value absent and is listed in the
    // side's problems. False, the points unchanged, only when the side has
    // no CRS.
    bool parseSourceCoordinates(const std::vector<CoordStr>& rows, std::string& errorText);
    bool parseTargetCoordinates(const std::vector<CoordStr>& rows, std::string& errorText);
    // The unreadable cells of the side's last parse, in row and column order.
    const std::vector<CoordProblem>& sourceProblems() const { return sourceProblems_; }
    const std::vector<CoordProblem>& targetProblems() const { return targetProblems_; }
    // One row of texts per point of the side; eastings and northings only
    // when its CRS is projected.
    void formatSourceCoordinates(std::vector<CoordStr>& rows) const;
    void formatTargetCoordinates(std::vector<CoordStr>& rows) const;
    // The texts of any points in the given CRS (the report's).
    void formatCoordinates(const std::vector<Coord>& points, const EPSG::CoordRefSys* crs,
                           std::vector<CoordStr>& rows) const;

    // Side 1 into side 2, or back. Every input point gives one output point:
    // an empty one when its input is incomplete (latitude and longitude, or
    // easting and northing for a projected CRS, whose computed latitude and
    // longitude are written back into the input point); one with half a
    // pair is listed in failedRows at the missing value's column ("... is
    // missing"), and so is a complete projected point the projection cannot
    // take back (POINT_FAILED). A point whose conversion fails stops the
    // conversion with POINT_FAILED: false, the points before it converted.
    // False with the chain's error when no chain links the CRSs.
    bool convertForward(std::string& errorText);
    bool convertBackward(std::string& errorText);
    // The input rows of the last conversion whose point failed or lacked
    // half of its pair.
    const std::vector<CoordProblem>& failedRows() const { return failedRows_; }

    const std::vector<Coord>& sourceCoords() const { return sourceCoords_; }
    const std::vector<Coord>& targetCoords() const { return targetCoords_; }

    // The last successful conversion: whether there was one, its direction
    // (true: side 1 to side 2) and its input and output CRSs.
    bool reportAvailable() const { return reportAvailable_; }
    bool lastForward() const { return lastForward_; }
    const EPSG::CoordRefSys* reportSourceCRS() const { return reportSourceCRS_; }
    const EPSG::CoordRefSys* reportTargetCRS() const { return reportTargetCRS_; }
    // Its datum transformations in chain order (a concatenated operation
    // followed by its steps); empty when both CRSs share one datum.
    const std::vector<TransformationSummary>& reportTransformations() const { return reportTransformations_; }
    // They were the project's operation.
    bool reportProjectOperation() const { return reportProjectOperation_; }

    // One angle (latitude or longitude) as a cell text and back; the
    // reader refuses (false) what is no number, or no readable DMSH text:
    // digits in the degree, minute and second fields, minutes and seconds
    // below 60, and N, S (latitude) or E, W (longitude) or nothing for the
    // letter.
    static std::string formatAngle(double radians, Utils::AngleAxis axis, int degreeFormat);
    static bool parseAngle(std::string_view text, Utils::AngleAxis axis, int degreeFormat, double& radians);

private:
    bool parseSide(const std::vector<CoordStr>& rows, const EPSG::CoordRefSys* crs, int side,
                   std::vector<Coord>& points, std::vector<CoordProblem>& problems, std::string& errorText) const;
    bool convert(bool forward, std::string& errorText);
    // The chain from one CRS to another; projects tells whether the
    // project's operation was taken.
    std::unique_ptr<EPSG::CustomConcatenatedOperation> chain(const EPSG::CoordRefSys* inCRS,
                                                            const EPSG::CoordRefSys* outCRS, bool& projects) const;

    std::string dataFolder_;
    bool initError_ = false;
    std::unique_ptr<EPSG::EPSG_DB> epsgDB_;
    std::vector<EPSG::EntitySummary> crsSummaries_;
    EPSG::CoordRefSys* sourceCRS_ = nullptr;
    EPSG::CoordRefSys* targetCRS_ = nullptr;
    std::vector<Coord> sourceCoords_;
    std::vector<Coord> targetCoords_;
    std::vector<CoordProblem> sourceProblems_;
    std::vector<CoordProblem> targetProblems_;
    std::vector<CoordProblem> failedRows_;
    bool reportAvailable_ = false;
    bool lastForward_ = true;
    const EPSG::CoordRefSys* reportSourceCRS_ = nullptr;
    const EPSG::CoordRefSys* reportTargetCRS_ = nullptr;
    std::vector<TransformationSummary> reportTransformations_;
    bool reportProjectOperation_ = false;
    ProjectOperation projectOperation_;
};

}  // namespace Domain
