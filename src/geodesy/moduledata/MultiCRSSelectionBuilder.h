#pragma once

// The rules on a chosen input and output CRS, and the building of
// MultiCRSSelectionEPSGParms from the five choices of a multi-CRS selection
// (input CRS, output CRS, transformation, and the two operations to WGS 84),
// each a code in one EPSG database.
//
// Database kinds are those of EPSG_DB::kind: 0 reference, 1 user,
// 2 working. A user-defined code names the same entity only within the same
// kind of database; EPSG codes are the same everywhere.

#include <memory>
#include <string>

namespace Domain::EPSG {
class CoordOp;
class CoordRefSys;
class EPSG_DB;
class EPSG_ModuleData;
}  // namespace Domain::EPSG

namespace Domain {

class MultiCRSSelectionEPSGParms;

// Two codes name the same CRS (see above).
bool sameCRS(int codeA, int codeB, int kindA, int kindB);

// What the rules need to know of one chosen CRS.
struct ChosenCRS {
    bool exists = false;
    int code = 0;
    int baseCode = 0;  // base_crs_code; 0 without one
    int kind = 2;      // kind of the database it comes from
};

// What the rules need to know of the chosen transformation.
struct ChosenOperation {
    bool exists = false;
    int sourceCode = 0;
    int targetCode = 0;
    int kind = 2;
};

// A transformation must be chosen: always when asked to; otherwise when
// both CRSs exist, the output CRS is in use, and neither the CRSs nor their
// base CRSs are the same.
bool transformationRequired(const ChosenCRS& in, const ChosenCRS& out, bool outputCRSInUse,
                            bool alwaysShowTransformation);
// Both CRSs exist, the output is in use and they share their base CRS.
bool wgs84RouteAvailable(const ChosenCRS& in, const ChosenCRS& out, bool outputCRSInUse);
// The chosen transformation does not end at the CRS's base CRS (for a
// user-defined base code: or comes from another kind of database). False
// when the CRS, its base or the transformation is missing.
bool crsNeedsLink(const ChosenCRS& crs, const ChosenOperation& transformation);

// One choice: a code in a database (either may be missing).
struct SelectionChoice {
    EPSG::EPSG_DB* database = nullptr;
    int code = 0;
};

// The entity with the choice's code in its database; null without a
// database, for code 0 or when the database has no such entity.
EPSG::CoordRefSys* chosenCRS(const SelectionChoice& choice);
EPSG::CoordOp* chosenOperation(const SelectionChoice& choice);
ChosenCRS describeChoice(const SelectionChoice& choice);
ChosenOperation describeOperationChoice(const SelectionChoice& choice);

struct MultiCRSSelectionChoices {
    SelectionChoice inputCRS;
    SelectionChoice outputCRS;
    SelectionChoice transformation;
    SelectionChoice inputWGS84;
    SelectionChoice outputWGS84;
    bool alwaysShowTransformation = false;
    bool outputCRSInUse = true;
    bool applyWGS84Transformation = false;
    // When both ends of the transformation need a link: its source stands
    // for the output CRS (else for the input CRS).
    bool sourceLinkedToOutput = false;
    std::string dataFolder;
    // Supplies the WGS 84 CRS, the 3D to 2D conversion of the working
    // database and the reference database's version; may be null.
    EPSG::EPSG_ModuleData* context = nullptr;
    // Shared into the record: keeps the databases above open.
    std::shared_ptr<const void> keepAlive;
};

// Checks that the choice is complete, makes the two projections, finds the
// WGS 84 operations, re-links a transformation whose ends are not the
// chosen CRSs' base CRSs and builds the conversion. True with the record
// filled; false with one message in error and the record untouched.
//
// Re-linking keeps the transformation's direction: the end that matches a
// chosen base CRS stays and the other base CRS takes the other end. Only
// when neither end matches do both ends change, the source going to the
// input base CRS unless sourceLinkedToOutput (with a reversible method).
bool buildMultiCRSSelectionEPSGParms(const MultiCRSSelectionChoices& choices,
                                     MultiCRSSelectionEPSGParms& parms, std::string& error);

}  // namespace Domain
