#pragma once

// Where clauses of the project and multi-user databases. A filter holds the
// clause text ("where version=? and type=? order by id") and the values for
// its placeholders; texts (file paths, names) and numbers are always bound,
// only fixed column names enter the text. The empty filter selects every
// row.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace DB {

class SQLiteQuery;

class SQLiteDBFilter {
public:
    using Value = std::variant<std::int32_t, std::string>;

    SQLiteDBFilter() = default;
    virtual ~SQLiteDBFilter() = default;

    // The whole clause, starting with its keyword, or empty.
    std::string text() const;
    // The condition alone (for counts and deletes), or empty.
    const std::string& whereText() const { return where_; }
    const std::vector<Value>& values() const { return values_; }
    // Binds the values at the query's running position.
    void bindTo(SQLiteQuery& query) const;

protected:
    // Appends "<keyword><column>=?" (keyword "where " first, then " and ").
    void addCondition(const char* column, std::int32_t value);
    void addCondition(const char* column, const std::string& value);
    // Appends literal SQL made of fixed names only.
    void addText(const char* text) { where_ += text; }
    // The ordering, fixed column names only.
    void setOrder(std::string order) { order_ = std::move(order); }
    void addValue(Value value) { values_.push_back(std::move(value)); }

private:
    void addKeyword();

    std::string where_;
    std::string order_;
    std::vector<Value> values_;
};

// "where id=?"
class IdFilter : public SQLiteDBFilter {
public:
    explicit IdFilter(std::int32_t id);
};

// "where version=?"
class PreplotVersionFilter : public SQLiteDBFilter {
public:
    explicit PreplotVersionFilter(std::int32_t version);
};

// Lines -----------------------------------------------------------------------

// "where version=? and type=? order by id", or with a choice of two types
// "where version=? and (type=? or type=?) order by id".
class PreplotLineTypeFilter : public SQLiteDBFilter {
public:
    PreplotLineTypeFilter(std::int32_t version, std::int32_t type);
    PreplotLineTypeFilter(std::int32_t version, std::int32_t type1, std::int32_t type2);
};

// "where version=? and type=? and sub_type=?", or with a choice of two sub
// types; ordered by id.
class PreplotLineTypeAndSubTypeFilter : public SQLiteDBFilter {
public:
    PreplotLineTypeAndSubTypeFilter(std::int32_t version, std::int32_t type, std::int32_t subType);
    PreplotLineTypeAndSubTypeFilter(std::int32_t version, std::int32_t type, std::int32_t subType1,
                                    std::int32_t subType2);
};

// The segments of a line, by idx.
class PreplotLineSegmentFilter : public SQLiteDBFilter {
public:
    explicit PreplotLineSegmentFilter(std::int32_t lineId);
};

// The points of a line, by id.
class PreplotPointFilter : public SQLiteDBFilter {
public:
    explicit PreplotPointFilter(std::int32_t lineId);
};

// Polygons (all ordered by id) ----------------------------------------------

class PreplotPolygonTypeFilter : public SQLiteDBFilter {
public:
    PreplotPolygonTypeFilter(std::int32_t version, std::int32_t type);
};

class PreplotPolygonTypeAndSubTypeFilter : public SQLiteDBFilter {
public:
    PreplotPolygonTypeAndSubTypeFilter(std::int32_t version, std::int32_t type, std::int32_t subType);
};

class PreplotPolygonTypeAndSubTypeAndTargetFilter : public SQLiteDBFilter {
public:
    PreplotPolygonTypeAndSubTypeAndTargetFilter(std::int32_t version, std::int32_t type, std::int32_t subType,
                                                std::int32_t target);
};

class PreplotPolygonTypeAndSubTypeAndIdxFilter : public SQLiteDBFilter {
public:
    PreplotPolygonTypeAndSubTypeAndIdxFilter(std::int32_t version, std::int32_t type, std::int32_t subType,
                                             std::int32_t idx);
};

class PreplotPolygonTypeAndSubTypeAndFilePathFilter : public SQLiteDBFilter {
public:
    PreplotPolygonTypeAndSubTypeAndFilePathFilter(std::int32_t version, std::int32_t type, std::int32_t subType,
                                                  const std::string& filePath);
};

// The nodes of a polygon, by idx.
class PreplotPolygonNodeFilter : public SQLiteDBFilter {
public:
    explicit PreplotPolygonNodeFilter(std::int32_t polygonId);
};

// The exclusion set of one file in one version.
class PreplotExclusionSetFilePathFilter : public SQLiteDBFilter {
public:
    PreplotExclusionSetFilePathFilter(std::int32_t version, const std::string& filePath);
};

// The links of an exclusion set, by idx.
class PreplotExclusionSetIdFilter : public SQLiteDBFilter {
public:
    explicit PreplotExclusionSetIdFilter(std::int32_t setId);
};

// OBN -------------------------------------------------------------------------

class PreplotOBNNodeSetFilter : public SQLiteDBFilter {
public:
    PreplotOBNNodeSetFilter(std::int32_t version, std::int32_t subType);
};

// The nodes of a set by line_num, num, id.
class PreplotOBNNodeFilter : public SQLiteDBFilter {
public:
    explicit PreplotOBNNodeFilter(std::int32_t setId);
};

// Every detour by inline_dist, id.
class PreplotOBNNodeDetourSortFilter : public SQLiteDBFilter {
public:
    PreplotOBNNodeDetourSortFilter();
};

// The circle links of a detour, in stored order.
class PreplotOBNNodeDetourFilter : public SQLiteDBFilter {
public:
    explicit PreplotOBNNodeDetourFilter(std::int32_t optionId);
};

// The infill sets of a version by id.
class PreplotInfillLinesSetVersionFilter : public SQLiteDBFilter {
public:
    explicit PreplotInfillLinesSetVersionFilter(std::int32_t version);
};

// The polygon link of an infill line set.
class PreplotInfillLinesSetFilter : public SQLiteDBFilter {
public:
    explicit PreplotInfillLinesSetFilter(std::int32_t setId);
};

// Change log -------------------------------------------------------------------

class ProjectParmChangeFilter : public SQLiteDBFilter {
public:
    ProjectParmChangeFilter(std::int32_t section, const std::string& parmName, std::int32_t version);
};

// "where version=? order by version desc, project_section"
class ProjectParmChangeVersionFilter : public SQLiteDBFilter {
public:
    explicit ProjectParmChangeVersionFilter(std::int32_t version);
};

// Versions from the smaller to the larger of the two, both included, in the
// order of ProjectParmChangeVersionFilter.
class ProjectParmChangeTwoVersionFilter : public SQLiteDBFilter {
public:
    ProjectParmChangeTwoVersionFilter(std::int32_t first, std::int32_t second);
};

// Multi-user database ----------------------------------------------------------

class UserFilter : public SQLiteDBFilter {
public:
    explicit UserFilter(const std::string& name);
};

class FileLockFilter : public SQLiteDBFilter {
public:
    explicit FileLockFilter(const std::string& filePath);
    FileLockFilter(const std::string& filePath, std::int32_t userId);
};

// "where lock_user_id=?"
class FileLockUserFilter : public SQLiteDBFilter {
public:
    explicit FileLockUserFilter(std::int32_t userId);
};

// Columns a list can be ordered by.
enum class OrderColumn { None, Id, Name, FilePath, LockDate };

// "order by <first>[ , <second>]"; the names come from a fixed table.
class OrderFilter : public SQLiteDBFilter {
public:
    explicit OrderFilter(OrderColumn first, OrderColumn second = OrderColumn::None);
};

}  // namespace DB
