#pragma once

// The geodetic context of one open project (or of a job or dialog that
// needs one): the reference, user and working EPSG databases, the project
// CRS read from the working database with its base geographic CRS and map
// projection, the WGS 84 geographic 2D and 3D CRSs, and the project's pair of
// bin-grid transformations. Points are converted grid <-> geographic and
// grid <-> bin here, and to or from WGS 84 through the conversion objects
// handed out.
//
// Protocol: construct from a Setup, which runs [skipCoreRows],
// [preferOperations], [attachWorkingDB], [openUserDB], [openReferenceDB] and
// [loadProjectGeodesy] in this order; then [changeProjectCRS] and
// conversions. ready() says whether every step asked for succeeded.
//
// Failures: nothing expected is thrown. Every step adds a text to the error
// list and returns false (or null); the texts accumulate and the object
// keeps whatever it loaded. A project CRS code of 0 selects the first
// projected CRS of the working database; any other code the database lacks
// is an error. No conversion reports success with a non-finite value.
//
// Ownership: CRS and operation pointers point into the working database's
// entity caches; this object and every conversion object it hands out must
// not outlive the working database, which its caller owns. One thread at a
// time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "epsg/model/SharedDomainTypes.h"
#include "foundation/ModuleErrorHandler.h"

namespace Domain::EPSG {

class CoordOp;
struct CoordOpLink;
class CoordRefSys;
class CoordinateTransformation;
class CustomConcatenatedOperation;
class EPSG_DB;
class Projection;

// The bin grid of another CRS than the project CRS: grid values go to
// that CRS's bin grid and come back from it. A link may be used from
// several threads at once.
class BinGridLink {
public:
    virtual ~BinGridLink() = default;
    virtual bool gridToBin(double easting, double northing, double& i, double& j) = 0;
    virtual bool binToGrid(double i, double j, double& easting, double& northing) = 0;
};

class EPSG_ModuleData : public App::ModuleErrorHandler {
public:
    // What the context is made from; each step runs only when asked.
    struct Setup {
        std::int32_t projectCRSCode = 0;
        std::string dataFolder;
        // Neither the working nor the user database gets the built-in rows.
        bool skipCoreRows = false;
        // See preferOperations.
        std::vector<std::int32_t> preferredOperations;
        // Attached when set (not owned), or refused when required but null.
        EPSG_DB* workingDB = nullptr;
        bool requireWorkingDB = false;
        // An open user database to take over; else the one of the data
        // folder is opened when openUserDB is set (with userDBReadOnly).
        std::unique_ptr<EPSG_DB> userDB;
        bool openUserDB = false;
        bool userDBReadOnly = false;
        // An open reference database to take over; else the one of the data
        // folder is opened when openReferenceDB is set.
        std::unique_ptr<EPSG_DB> referenceDB;
        bool openReferenceDB = false;
        bool loadProjectGeodesy = false;
    };

    explicit EPSG_ModuleData(Setup setup);
    // A project's context: its working database attached, the reference
    // database opened and the geodesy loaded.
    static std::unique_ptr<EPSG_ModuleData> forProject(std::int32_t projectCRSCode, const std::string& dataFolder,
                                                       EPSG_DB* workingDB,
                                                       std::vector<std::int32_t> preferredOperations = {});
    // The reference database of the data folder, taken as the working one
    // too without the built-in rows, and the geodesy loaded from it.
    static std::unique_ptr<EPSG_ModuleData> onReference(std::int32_t projectCRSCode, const std::string& dataFolder,
                                                        std::vector<std::int32_t> preferredOperations = {});
    // Deletes the projection, the reference database, the user database and
    // the bin-grid transformations, in this order.
    ~EPSG_ModuleData();

    EPSG_ModuleData(const EPSG_ModuleData&) = delete;
    EPSG_ModuleData& operator=(const EPSG_ModuleData&) = delete;

    // Every set-up step asked for succeeded; else the error list says why.
    bool ready() const { return ready_; }

    // loadProjectCRS, loadWGS84 and createProjection, all three always.
    bool loadProjectGeodesy();
    bool loadProjectCRS();
    bool loadWGS84();
    bool createProjection();
    // Why the ellipsoid of the base geographic CRS defines none, naming the
    // value at fault as the working database holds it (a text that is no
    // number, an axis of 0); empty when it is usable or there is none.
    std::string ellipsoidProblem() const;
    // Switches to another CRS of the working database; on failure the
    // previous CRS is loaded again and errorText receives the error texts.
    bool changeProjectCRS(std::int32_t code, std::string& errorText);

    // New conversion objects between the base geographic CRS and WGS 84
    // (3D when asked and known), owned by the caller; null on failure with
    // the object's error added here.
    std::unique_ptr<CustomConcatenatedOperation> operationToWGS84(bool use3D);
    std::unique_ptr<CustomConcatenatedOperation> operationFromWGS84(bool use3D);

    // Transformations, concatenated operations and 9659 conversions of the
    // working database, read anew on every call: the preferred ones first,
    // then the others in stored order.
    std::vector<CoordOp*> candidateOperations();
    // The first candidate between the base geographic CRS and WGS 84 2D, in
    // either stored direction; null when there is none.
    CoordOp* wgs84Operation();
    // The first candidate of the working database between that geographic
    // CRS and WGS 84 2D, as wgs84Operation chooses the project's own; null
    // when there is none.
    CoordOp* wgs84OperationOf(std::int32_t geographicCRSCode);
    // That operation instantiated towards WGS 84 (or from it); null when
    // there is none or it cannot be built.
    std::unique_ptr<CoordinateTransformation> transformationToWGS84();
    std::unique_ptr<CoordinateTransformation> transformationFromWGS84();
    std::unique_ptr<CoordinateTransformation> transformationToWGS84From(std::int32_t geographicCRSCode);
    // The seven parameters from the base datum to WGS 84: translations and
    // scale difference in their stored units, rotations in radians in the
    // position-vector convention. An operation stored from WGS 84 gives its
    // values negated. All zero without an operation.
    Domain::SevenParameterValues wgs84Parameters();
    // The last 9659 conversion of the working database; null without one.
    CoordOp* geographic3DTo2DConversion();

    // Angles in radians, grid values in the unit of the project CRS's
    // first axis. False without a projection or bin-grid transformation, or
    // when a result is not finite.
    bool geographicToGrid(double lat, double lon, double& easting, double& northing);
    bool gridToGeographic(double easting, double northing, double& lat, double& lon);
    bool gridToGeographicDegrees(double easting, double northing, double& lat, double& lon);
    // decimals 0 or more rounds both outputs half-up; -1 leaves them.
    // Through binGridLink when one is set, else the bin-grid
    // transformations.
    bool gridToBin(double easting, double northing, double& i, double& j, int decimals);
    bool binToGrid(double i, double j, double& easting, double& northing, int decimals);

    // The epoch of the coordinates (a decimal year) that every conversion
    // and transformation handed out from here carries, for time-dependent
    // steps; without one such a step refuses its points.
    void setCoordinateEpochYear(double decimalYear);

    std::unique_ptr<EPSG_DB> referenceDB;
    std::unique_ptr<EPSG_DB> userDB;
    EPSG_DB* workingDB = nullptr;  // not owned
    std::int32_t projectCRSCode = 0;
    CoordRefSys* projectCRS = nullptr;
    CoordRefSys* baseGeographicCRS = nullptr;
    CoordRefSys* wgs84CRS2D = nullptr;
    CoordRefSys* wgs84CRS3D = nullptr;
    std::unique_ptr<Projection> projection;
    double gridUnitFactor = 1.0;
    // Map grid to bin grid and back; set by the project model.
    std::unique_ptr<CoordinateTransformation> binGridTransformation;
    std::unique_ptr<CoordinateTransformation> binGridInverse;
    std::shared_ptr<BinGridLink> binGridLink;
    std::optional<double> coordinateEpochYear;
    std::string dataFolder;
    bool coreRowsSkipped = false;
    std::vector<std::int32_t> preferredOperationCodes;

private:
    // Neither attachWorkingDB nor openUserDB writes the built-in rows.
    void skipCoreRows();
    // Keeps db (not owned) as the working database; a database with an
    // error or a failing population gives false. Writing the built-in rows
    // empties the database's caches and tells its observers: entities read
    // from it before are gone.
    bool attachWorkingDB(EPSG_DB* db);
    // The user database of the data folder; with readOnly and no file,
    // false without a message.
    bool openUserDB(bool readOnly);
    // The read-only reference database of the data folder.
    bool openReferenceDB();
    // The operations the project names, most preferred first. They come
    // before every other candidate wherever candidates are searched, so
    // that one of them linking two CRSs is the one converting between them
    // and the one the files describe. Codes of 0, and codes the working
    // database lacks, are passed over.
    void preferOperations(std::vector<std::int32_t> codes);

    bool ready_ = true;
    // The working database's datum-operation links in candidate order.
    std::vector<CoordOpLink> candidateLinks();
    std::unique_ptr<CustomConcatenatedOperation> makeOperation(const CoordRefSys* source,
                                                               const CoordRefSys* target);
    // What makeOperation hands the conversion: between two geographic CRSs
    // only the operations of the chain it will choose, else every
    // candidate.
    std::vector<CoordOp*> candidatesBetween(const CoordRefSys* source, const CoordRefSys* target);
    // Instantiates wgs84OperationOf(the CRS) towards WGS 84 or from it.
    std::unique_ptr<CoordinateTransformation> transformationWithWGS84(std::int32_t geographicCRSCode,
                                                                      bool towardsWGS84);
    bool populate(EPSG_DB& db, const std::string& label);
    // Drops a projection made on an ellipsoid whose stored values do not
    // read; the reason says why.
    void refuseDamagedEllipsoid(std::string& reason);
};

}  // namespace Domain::EPSG
