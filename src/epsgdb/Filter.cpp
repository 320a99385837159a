/*
 * Builds the SQL conditions that narrow list queries. Each filter constructor turns its arguments
 * into one clause through the helpers below and stores it in the Filter base, and whereClause()
 * later gives it the right lead-in. Clauses are either plain conditions or joins that carry their
 * own where, and useWhere tells the two apart. CombinedFilter relies on that flag to put a join
 * first and to parenthesise the conditions it connects.
 */
#include "epsgdb/Filter.h"

#include "db/SQLite.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/SupportedMethods.h"

#include <utility>

namespace Domain::EPSG {

namespace {

// Compares ASCII ranges directly, so the result does not depend on the locale and a non-ASCII
// letter makes a name count as not plain.
bool isIdentifierStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentifierChar(char c)
{
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

// A plain identifier, optionally qualified by a table name ("epsg_usage.extent_code").
bool isPlainColumnName(const std::string& name)
{
    // atStart is true where a new part must begin, at the front and after a dot.
    // "epsg_usage.extent_code" passes with one dot; "a.b.c" fails at the second dot, and ".a" and
    // "1a" fail at their first character.
    bool atStart = true;
    int dots = 0;
    for (char c : name) {
        if (atStart) {
            if (!isIdentifierStart(c))
                return false;
            atStart = false;
        } else if (c == '.') {
            if (++dots > 1)
                return false;
            atStart = true;
        } else if (!isIdentifierChar(c)) {
            return false;
        }
    }
    // Still waiting for a part means the name was empty or ended in a dot, as in "a.".
    return !atStart;
}

// A plain qualified name must stay unquoted: quoted whole, "a.b" would be one identifier with a
// dot in it instead of column b of table a.
std::string column(const std::string& name)
{
    return isPlainColumnName(name) ? name : DB::SQLite::quotedIdentifier(name);
}

std::string code(std::int32_t value)
{
    return std::to_string(value);
}

// The column goes through the identifier check and the text through literal quoting; the two are
// not interchangeable.
std::string equalsText(const std::string& columnName, const std::string& text)
{
    return column(columnName) + " = " + DB::SQLite::quoted(text);
}

// Name contains the text, or the code (compared as text) contains it.
std::string containsText(const std::string& nameColumn, const std::string& codeColumn,
                         const std::string& text)
{
    // The percent signs are added before quoting so that they end up inside the literal. Text "32"
    // matches code 4326, and an empty text matches any name that is not NULL. The column names go
    // in unchecked, so callers must pass fixed ones.
    const std::string pattern = DB::SQLite::quoted("%" + text + "%");
    return nameColumn + " like " + pattern + " or " + codeColumn + " like " + pattern;
}

// Several of these clauses contain a bare or, so a further condition may be added only after
// putting them in parentheses, as combine does.
std::string simpleClause(unsigned kind)
{
    switch (kind) {
    case SimpleFilter::GEOGRAPHIC_CRS:
        return "lower(coord_ref_sys_kind) = 'geographic 2d' or lower(coord_ref_sys_kind) = 'geographic 3d'";
    case SimpleFilter::GEOGRAPHIC_2D_CRS:
        return "lower(coord_ref_sys_kind) = 'geographic 2d' ";
    case SimpleFilter::GEOGRAPHIC_3D_CRS:
        return "lower(coord_ref_sys_kind) = 'geographic 3d'";
    case SimpleFilter::PROJECTED_CRS:
        return "lower(coord_ref_sys_kind) = 'projected'";
    case SimpleFilter::VERTICAL_CRS:
    case SimpleFilter::VERTICAL_CRS_TOO:
        return "lower(coord_ref_sys_kind) = 'vertical'";
    case SimpleFilter::ENGINEERING_CRS:
        return "lower(coord_ref_sys_kind) = 'engineering'";
    case SimpleFilter::PROJECTED_OR_GEOGRAPHIC_2D_CRS:
        return "lower(coord_ref_sys_kind) = 'geographic 2d' or coord_ref_sys_kind = 'projected'";
    case SimpleFilter::COMPOUND_CRS:
        return "lower(coord_ref_sys_kind) = 'compound'";
    case SimpleFilter::CONVERSIONS:
        return "lower(coord_op_type) = 'conversion'";
    case SimpleFilter::TRANSFORMATIONS:
        return "lower(coord_op_type) = 'transformation'";
    case SimpleFilter::CONCATENATED_OPERATIONS:
        return "lower(coord_op_type) = 'concatenated operation'";
    case SimpleFilter::DATUM_OPERATIONS:
        // The method test is a further alternative, so an operation with this method code is
        // listed whatever its type.
        return "lower(coord_op_type) = 'transformation' or lower(coord_op_type) = 'concatenated operation'"
               " or coord_op_method_code = " + code(9659);
    case SimpleFilter::BIN_GRID_TRANSFORMATIONS:
        return "(lower(coord_op_type) = 'transformation') and "
               "(coord_op_method_code=1049 or coord_op_method_code=9666)";
    case SimpleFilter::NO_BIN_GRID_METHOD:
        // Comparing NULL with != yields NULL, not true, so without the last test operations that
        // have no method code would drop out.
        return "((coord_op_method_code!=1049 and coord_op_method_code!=9666) or coord_op_method_code is null)";
    case SimpleFilter::SUPPORTED_METHODS:
        // The code list is written into the clause when the filter is made, so the query needs no
        // parameters.
        return "coord_op_method_code " + inList(supportedMethodCodes());
    case SimpleFilter::SUPPORTED_PROJECTION_METHODS:
        return "coord_op_method_code " + inList(projectionMethodCodes());
    case SimpleFilter::SUPPORTED_TRANSFORMATION_METHODS:
        return "coord_op_method_code " + inList(transformationMethodCodes());
    case SimpleFilter::CONVERSION_METHODS:
        return "coord_op_method_code " + inList(allConversionMethodCodes());
    case SimpleFilter::TRANSFORMATION_METHODS:
        return "coord_op_method_code " + inList(allTransformationMethodCodes());
    case SimpleFilter::CARTESIAN_2D_CS:
        return "lower(coord_sys_type) = 'cartesian' and dimension = 2";
    case SimpleFilter::ELLIPSOIDAL_2D_CS:
        return "lower(coord_sys_type) = 'ellipsoidal' and dimension = 2";
    case SimpleFilter::ELLIPSOIDAL_3D_CS:
        return "lower(coord_sys_type) = 'ellipsoidal' and dimension = 3";
    case SimpleFilter::VERTICAL_1D_CS:
        return "lower(coord_sys_type) = 'vertical' and dimension = 1";
    case SimpleFilter::GEODETIC_DATUMS:
        // A geographic CRS may stand on a dynamic datum or an ensemble of
        // geodetic datums (WGS 84, ETRS89); a geodetic ensemble has an
        // ellipsoid, a vertical one none.
        return "lower(datum_type) in ('geodetic', 'dynamic geodetic') or "
               "(lower(datum_type) = 'ensemble' and ellipsoid_code is not null)";
    case SimpleFilter::VERTICAL_DATUMS:
        return "lower(datum_type) = 'vertical'";
    case SimpleFilter::ENGINEERING_DATUMS:
        return "lower(datum_type) = 'engineering'";
    case SimpleFilter::LENGTH_UNITS:
        return "lower(unit_of_meas_type) = 'length'";
    case SimpleFilter::ANGLE_UNITS:
        return "lower(unit_of_meas_type) = 'angle'";
    case SimpleFilter::NOT_DEPRECATED:
        return "deprecated = 0";
    default:
        return {};
    }
}

// The column is lowered before the comparison, so the literals must be lower case; a capital in
// one would match no row.
std::string crsGroupClause(int group)
{
    switch (group) {
    case 1:
        return "lower(coord_ref_sys_kind) in ('geographic 2d','geographic 3d')";
    case 2:
        return "lower(coord_ref_sys_kind) = 'projected'";
    case 3:
        return "lower(coord_ref_sys_kind) in ('projected','geographic 2d')";
    case 4:
        return "lower(coord_ref_sys_kind) in ('projected','geographic 2d','geographic 3d')";
    case 5:
        return "lower(coord_ref_sys_kind) in ('projected','geographic 2d','geographic 3d', 'geocentric')";
    case 6:
        return "lower(coord_ref_sys_kind) = 'vertical'";
    case 7:
        return "lower(coord_ref_sys_kind) = 'engineering'";
    default:
        return {};
    }
}

std::string coordOpTypeClause(int operationType)
{
    switch (operationType) {
    case 1:
        return "lower(coord_op_type) = 'conversion'";
    case 2:
        return "lower(coord_op_type) = 'transformation'";
    case 3:
        // Matches any type that contains the word, whereas SimpleFilter::CONCATENATED_OPERATIONS
        // compares the whole text.
        return "lower(coord_op_type) like '%concatenated%'";
    default:
        return {};
    }
}

}  // namespace

// The comma goes before each code but the first, so 1 and 2 give "in (1,2)" with no trailing
// comma.
std::string inList(const std::vector<int>& codes)
{
    std::string text = "in (";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            text += ",";
        text += code(codes[i]);
    }
    return text + ")";
}

Filter::Filter(bool useWhere, std::string clause) : useWhere_(useWhere), clause_(std::move(clause)) {}

// The result begins with a blank, so it can be appended straight to a select: "deprecated = 0"
// becomes " where deprecated = 0".
std::string Filter::whereClause() const
{
    if (clause_.empty())
        return {};
    return (useWhere_ ? " where " : " ") + clause_;
}

SimpleFilter::SimpleFilter(unsigned kind) : Filter(true, simpleClause(kind)) {}

FilterCRS::FilterCRS(int group) : Filter(true, crsGroupClause(group)) {}

FilterCRSByArea::FilterCRSByArea(std::int32_t areaCode) : Filter(true, "area_of_use_code = " + code(areaCode)) {}

// The clause holds its own where after the join, hence useWhere false. Usages of different object
// tables share epsg_usage, so the table name test keeps out, say, an operation that has the same
// code as a CRS.
FilterCRSByExtent::FilterCRSByExtent(std::int32_t extentCode)
    : Filter(false, "join epsg_usage on (coord_ref_sys_code = epsg_usage.object_code) where extent_code = " +
                        code(extentCode) +
                        " and epsg_usage.object_table_name = 'epsg_coordinatereferencesystem'")
{
}

FilterCoordOp::FilterCoordOp(int operationType) : Filter(true, coordOpTypeClause(operationType)) {}

FilterCoordOpByArea::FilterCoordOpByArea(std::int32_t areaCode)
    : Filter(true, "area_of_use_code = " + code(areaCode))
{
}

// Joins on coord_op_code, and the table name literal must match it: with the CRS table's name,
// usages of CRSs would be taken for those of operations.
FilterCoordOpByExtent::FilterCoordOpByExtent(std::int32_t extentCode)
    : Filter(false, "join epsg_usage on (coord_op_code = epsg_usage.object_code) where extent_code = " +
                        code(extentCode) + " and epsg_usage.object_table_name = 'epsg_coordoperation'")
{
}

// The bare or is harmless alone, but needs the parentheses that combine adds once another
// condition follows.
FilterCoordOpBySourceOrTargetCRS::FilterCoordOpBySourceOrTargetCRS(std::int32_t crsCode)
    : Filter(true, "source_crs_code = " + code(crsCode) + " or " + "target_crs_code = " + code(crsCode))
{
}

// For 4326 and 3857 the first half finds operations from 4326 to 3857 and the second those from
// 3857 to 4326. Each pair stays together, so an operation from 4326 to a third CRS is not listed.
FilterCoordOpBySourceAndTargetCRS::FilterCoordOpBySourceAndTargetCRS(std::int32_t crsCodeA,
                                                                     std::int32_t crsCodeB)
    : Filter(true, "(source_crs_code = " + code(crsCodeA) + " and " + " target_crs_code = " + code(crsCodeB) +
                       ") or " + "(source_crs_code = " + code(crsCodeB) + " and " +
                       " target_crs_code = " + code(crsCodeA) + ")")
{
}

// The name is compared with =, so percent signs and underscores stand for themselves, unlike in
// the partial-name filters.
FilterByExactCRSName::FilterByExactCRSName(const std::string& name)
    : Filter(true, equalsText("coord_ref_sys_name", name))
{
}

FilterByExactCoordOpName::FilterByExactCoordOpName(const std::string& name)
    : Filter(true, equalsText("coord_op_name", name))
{
}

FilterByPartialCRSNameOrCode::FilterByPartialCRSNameOrCode(const std::string& text)
    : Filter(true, containsText("coord_ref_sys_name", "coord_ref_sys_code", text))
{
}

FilterByPartialCoordOpNameOrCode::FilterByPartialCoordOpNameOrCode(const std::string& text)
    : Filter(true, containsText("coord_op_name", "coord_op_code", text))
{
}

FilterByPartialAreaNameOrCode::FilterByPartialAreaNameOrCode(const std::string& text)
    : Filter(true, containsText("area_name", "area_code", text))
{
}

FilterByPartialExtentNameOrCode::FilterByPartialExtentNameOrCode(const std::string& text)
    : Filter(true, containsText("extent_name", "extent_code", text))
{
}

// The column name comes from the caller and is quoted unless plain; the value is an integer and
// needs no quoting.
FilterFieldByCode::FilterFieldByCode(const std::string& columnName, std::int32_t value)
    : Filter(true, column(columnName) + " = " + code(value))
{
}

FilterFieldByString::FilterFieldByString(const std::string& columnName, const std::string& text)
    : Filter(true, equalsText(columnName, text))
{
}

CombinedFilter::CombinedFilter(bool useWhere, std::string clause) : Filter(useWhere, std::move(clause)) {}

// Reduces two filters to one clause together with the flag that fits it. If both are empty, the
// result is empty too and still lists all rows.
CombinedFilter CombinedFilter::combine(const Filter& p, const Filter& q, bool blankBeforeAnd)
{
    // An empty operand drops out whole, so a join filter after it keeps its
    // join.
    if (p.clause().empty())
        return CombinedFilter(q.useWhere(), q.clause());
    if (q.clause().empty())
        return CombinedFilter(p.useWhere(), p.clause());
    // Parentheses are needed because and binds tighter than or: "a = 1 or b = 2" with "deprecated
    // = 0" would otherwise let deprecated rows with a = 1 through.
    if (p.useWhere() && q.useWhere())
        return CombinedFilter(true, "(" + p.clause() + ") and (" + q.clause() + ")");
    // A join must stand first: its where then takes the other condition.
    const Filter& join = p.useWhere() ? q : p;
    const Filter& other = p.useWhere() ? p : q;
    // The join side cannot be parenthesised, as it starts with the join itself. Appending works
    // because its where consists of conditions linked by and; a bare or there would change the
    // meaning.
    return CombinedFilter(false, join.clause() + (blankBeforeAnd ? " and (" : "and (") + other.clause() + ")");
}

// No blank is needed before the and: the join clauses made above end in a quoted literal, and SQL
// reads the closing quote and the following word as separate tokens.
CombinedFilter::CombinedFilter(const Filter& p, const Filter& q) : CombinedFilter(combine(p, q, false)) {}

// Combines q and r first, so three plain filters give "(p) and ((q) and (r))". A join in q or r
// leads the inner result and then moves ahead of p.
CombinedFilter::CombinedFilter(const Filter& p, const Filter& q, const Filter& r)
    : CombinedFilter(combine(p, combine(q, r, false), true))
{
}

// Works in pairs, giving "((p) and (q)) and ((r) and (s))" for plain filters. A join in s first
// moves ahead of r, then ahead of the first pair.
CombinedFilter::CombinedFilter(const Filter& p, const Filter& q, const Filter& r, const Filter& s)
    : CombinedFilter(combine(combine(p, q, false), combine(r, s, false), false))
{
}

}  // namespace Domain::EPSG
