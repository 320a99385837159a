#pragma once

// The condition that narrows a list query of an EPSG data-access object:
// one SQL clause, made once by the constructor of one of the filter classes
// and passed around by value. Every class of the family adds only a
// constructor, so a filter copied into a Filter loses nothing.
//
// A plain clause is put behind " where "; a join clause (useWhere false)
// brings its own join and where and is put behind one blank. An empty
// clause lists every row.
//
// Texts given by callers (names, search texts) become SQL string literals
// quoted by SQLite, so a quote in them can never end the literal; column
// names that are not plain identifiers are quoted as identifiers. Only codes
// and fixed texts go into the clause as they are.

#include <cstdint>
#include <string>
#include <vector>

namespace Domain::EPSG {

class Filter {
public:
    Filter() = default;

    bool useWhere() const { return useWhere_; }
    const std::string& clause() const { return clause_; }
    // "" for an empty clause, " where " + clause, or " " + a join clause.
    std::string whereClause() const;

protected:
    Filter(bool useWhere, std::string clause);

private:
    bool useWhere_ = true;
    std::string clause_;
};

// Every row.
class NoFilter : public Filter {
public:
    NoFilter() = default;
};

// A numbered condition of a fixed catalogue: 1-9 CRS kinds, 10-13 operation
// types, 14 and 15 with or without the seismic bin-grid transformations,
// 16-20 method code lists, 21-24 coordinate-system types, 25-27 datum types,
// 28-29 unit types, 30 not deprecated. Any other kind lists every row.
class SimpleFilter : public Filter {
public:
    enum Kind : unsigned {
        GEOGRAPHIC_CRS = 1,
        GEOGRAPHIC_2D_CRS = 2,
        GEOGRAPHIC_3D_CRS = 3,
        PROJECTED_CRS = 4,
        VERTICAL_CRS = 5,
        ENGINEERING_CRS = 6,
        PROJECTED_OR_GEOGRAPHIC_2D_CRS = 7,
        VERTICAL_CRS_TOO = 8,  // the clause of VERTICAL_CRS
        COMPOUND_CRS = 9,
        CONVERSIONS = 10,
        TRANSFORMATIONS = 11,
        CONCATENATED_OPERATIONS = 12,
        DATUM_OPERATIONS = 13,
        BIN_GRID_TRANSFORMATIONS = 14,
        NO_BIN_GRID_METHOD = 15,
        SUPPORTED_METHODS = 16,
        SUPPORTED_PROJECTION_METHODS = 17,
        SUPPORTED_TRANSFORMATION_METHODS = 18,
        CONVERSION_METHODS = 19,
        TRANSFORMATION_METHODS = 20,
        CARTESIAN_2D_CS = 21,
        ELLIPSOIDAL_2D_CS = 22,
        ELLIPSOIDAL_3D_CS = 23,
        VERTICAL_1D_CS = 24,
        GEODETIC_DATUMS = 25,
        VERTICAL_DATUMS = 26,
        ENGINEERING_DATUMS = 27,
        LENGTH_UNITS = 28,
        ANGLE_UNITS = 29,
        NOT_DEPRECATED = 30,
    };

    explicit SimpleFilter(unsigned kind);
};

// CRSs of a group: 1 geographic, 2 projected, 3 projected or geographic 2D,
// 4 projected or geographic, 5 as 4 and geocentric, 6 vertical,
// 7 engineering. Any other group lists every row.
class FilterCRS : public Filter {
public:
    explicit FilterCRS(int group);
};

// CRSs whose area of use (version-9 model) is the area.
class FilterCRSByArea : public Filter {
public:
    explicit FilterCRSByArea(std::int32_t areaCode);
};

// CRSs with a usage of the extent (a join clause).
class FilterCRSByExtent : public Filter {
public:
    explicit FilterCRSByExtent(std::int32_t extentCode);
};

// Operations of a type: 1 conversions, 2 transformations, 3 concatenated.
// Any other value lists every row.
class FilterCoordOp : public Filter {
public:
    explicit FilterCoordOp(int operationType);
};

// Operations whose area of use (version-9 model) is the area.
class FilterCoordOpByArea : public Filter {
public:
    explicit FilterCoordOpByArea(std::int32_t areaCode);
};

// Operations with a usage of the extent (a join clause).
class FilterCoordOpByExtent : public Filter {
public:
    explicit FilterCoordOpByExtent(std::int32_t extentCode);
};

// Operations from or to the CRS.
class FilterCoordOpBySourceOrTargetCRS : public Filter {
public:
    explicit FilterCoordOpBySourceOrTargetCRS(std::int32_t crsCode);
};

// Operations between the two CRSs, in either direction.
class FilterCoordOpBySourceAndTargetCRS : public Filter {
public:
    FilterCoordOpBySourceAndTargetCRS(std::int32_t crsCodeA, std::int32_t crsCodeB);
};

class FilterByExactCRSName : public Filter {
public:
    explicit FilterByExactCRSName(const std::string& name);
};

class FilterByExactCoordOpName : public Filter {
public:
    explicit FilterByExactCoordOpName(const std::string& name);
};

// Name or code (compared as text) contains the text. Percent signs and
// underscores in the text keep their LIKE meaning; ASCII letters match
// without regard to case.
class FilterByPartialCRSNameOrCode : public Filter {
public:
    explicit FilterByPartialCRSNameOrCode(const std::string& text);
};

class FilterByPartialCoordOpNameOrCode : public Filter {
public:
    explicit FilterByPartialCoordOpNameOrCode(const std::string& text);
};

class FilterByPartialAreaNameOrCode : public Filter {
public:
    explicit FilterByPartialAreaNameOrCode(const std::string& text);
};

class FilterByPartialExtentNameOrCode : public Filter {
public:
    explicit FilterByPartialExtentNameOrCode(const std::string& text);
};

// column = code.
class FilterFieldByCode : public Filter {
public:
    FilterFieldByCode(const std::string& column, std::int32_t code);
};

// column = text.
class FilterFieldByString : public Filter {
public:
    FilterFieldByString(const std::string& column, const std::string& text);
};

// The conjunction of two, three or four filters. An empty operand drops out.
// A join filter keeps its join in front wherever it stands, so the result is
// always one valid clause (two join filters cannot be combined).
class CombinedFilter : public Filter {
public:
    CombinedFilter(const Filter& p, const Filter& q);
    CombinedFilter(const Filter& p, const Filter& q, const Filter& r);
    CombinedFilter(const Filter& p, const Filter& q, const Filter& r, const Filter& s);

private:
    CombinedFilter(bool useWhere, std::string clause);
    // p and q joined by and; blankBeforeAnd puts a blank between a join
    // clause and the and that follows it.
    static CombinedFilter combine(const Filter& p, const Filter& q, bool blankBeforeAnd);
};

// "in (" + the codes joined by "," + ")"; "in ()" for no code.
std::string inList(const std::vector<int>& codes);

}  // namespace Domain::EPSG
