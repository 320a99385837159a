#pragma once

// What the CRS and coordinate-operation detail forms decide without a
// widget: the panels and references of a CRS kind, the coordinate systems
// listed for it, the parameter texts of an operation read and written in a
// unit, the tolerances of the edit test, and the write of an object's
// usage and scope record.

#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EPSG_EntityFactory.h"

#include <optional>
#include <string>

namespace Domain::EPSG {
class CoordOpParm;
class CoordOpParmVal;
class EPSG_DB;
class UOM;
class Usage;
}  // namespace Domain::EPSG

namespace Gui {

// The panels a CRS kind shows (a kind outside the list, as an empty kind
// combo's index -1 gives, shows those of a geographic CRS); the references
// of the shown panels are the ones required and saved.
struct CRSKindPanels {
    bool coordSys = false;
    bool datum = false;
    bool projection = false;  // base geographic CRS and projection
    bool compound = false;    // horizontal and vertical CRS
};
CRSKindPanels crsKindPanels(Domain::EPSG::CRSKind kind);

// The SimpleFilter kind of the coordinate systems listed for a stored CRS
// kind: 22 geographic 2D, 23 geographic 3D, 21 projected, 24 vertical; 0
// (every row) for the other kinds.
int coordSysFilterForCRSKind(Domain::EPSG::CRSKind kind);

// The six reference codes of a CRS.
struct CRSReferences {
    int coordSys = 0;
    int datum = 0;
    int baseCRS = 0;
    int projection = 0;
    int horizontalCRS = 0;
    int verticalCRS = 0;
    bool operator==(const CRSReferences&) const = default;
};
// What a CRS of the kind stores of the selected codes: projected the
// coordinate system, base CRS and projection; compound the two parts; any
// other kind the coordinate system and datum. The rest become 0.
CRSReferences savedCRSReferences(Domain::EPSG::CRSKind kind, const CRSReferences& selected);

// The grid text of a stored value: the file reference of a file parameter;
// the value formatted in its unit; plain decimal text without a unit.
std::string parameterValueText(const Domain::EPSG::CoordOpParm& parameter,
                               const Domain::EPSG::CoordOpParmVal& value);

// The value of a grid text in the unit (plain decimal without one); 0 when
// it is no number.
double parameterValueFromText(const std::string& text, const Domain::EPSG::UOM* unit);

// A non-file value text holds a number in the unit: not blank, and a
// decimal number unless the unit is a degree representation.
bool isValidParameterText(const std::string& text, const Domain::EPSG::UOM* unit);

// The edit-test tolerance of a value in the unit: 1e-8 for degrees (9102,
// 9122), 1e-9 otherwise.
double parameterTolerance(int unitCode);

// A grid row still equals the stored value: the file reference for a file
// parameter; otherwise the same unit code and the text's value within the
// tolerance (or the text equal to the stored file reference).
bool parameterRowMatches(const Domain::EPSG::CoordOpParm& parameter, const Domain::EPSG::CoordOpParmVal& stored,
                         const std::string& text, const Domain::EPSG::UOM* unit);

// The text of a value after its unit changed from oldUnit to newUnit; none
// when the change is refused: an evaluation point to or from degree
// minutes seconds hemisphere (9108), or a non-angle value when either unit
// has a zero factor. Without a parameter the text stays.
std::optional<std::string> changeParameterUnit(const Domain::EPSG::CoordOpParm* parameter, const std::string& text,
                                               const Domain::EPSG::UOM& oldUnit, const Domain::EPSG::UOM& newUnit);

// Stores the usage (the object's first, or a new one) with the extent and
// the scope text, inside the caller's transaction. The scope record is kept
// when its text is unchanged or no text is given (a new usage then has no
// scope); a changed text rewrites it only when no other usage names it,
// else goes into a new scope record under the scope table's next user
// code. Cached objects change only through successful stores. False when a
// store is refused or no scope code is left.
bool storeUsageAndScope(Domain::EPSG::EPSG_DB& db, Domain::EPSG::StoredEntity<Domain::EPSG::Usage> usage,
                        int extentCode, const std::optional<std::string>& scopeText);

}  // namespace Gui
