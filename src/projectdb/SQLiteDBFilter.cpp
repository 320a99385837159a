/*
 * Builds the where and order by clauses for database queries, with the values kept apart from the
 * text. Each derived filter does its work in its constructor through the protected helpers, and no
 * public method changes it afterwards. The rule they all keep is that the n-th value belongs to
 * the n-th question mark. A caller puts text(), or whereText() when order does not matter, into
 * its SQL and then calls bindTo() on the query.
 */
#include "projectdb/SQLiteDBFilter.h"

#include "db/SQLiteQuery.h"

namespace DB {

// Binding continues from the query's current position, so placeholders that stand before the
// clause, such as the new values of an update, must be bound first.
void SQLiteDBFilter::bindTo(SQLiteQuery& query) const
{
    // Whatever is not a number is taken to be a string. A third alternative in Value would need
    // its own branch, since std::get would throw for it.
    for (const Value& value : values_) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            query.bindInt(*number);
        else
            query.bindText(std::get<std::string>(value));
    }
}

std::string SQLiteDBFilter::text() const
{
    if (order_.empty())
        return where_;
    // An order without a condition must not start with a space or a where: OrderFilter gives
    // "order by name", a version filter with an order "where version=? order by id".
    return where_.empty() ? "order by " + order_ : where_ + " order by " + order_;
}

// Chooses by whether where_ is still empty. Text added with addText() gets no keyword from here
// and has to bring its own.
void SQLiteDBFilter::addKeyword()
{
    where_ += where_.empty() ? "where " : " and ";
}

// Text and value grow in the same call, which keeps them in step. Version 3 and then type 1 give
// "where version=? and type=?" with the values 3, 1.
void SQLiteDBFilter::addCondition(const char* column, std::int32_t value)
{
    addKeyword();
    where_ += column;
    where_ += "=?";
    values_.emplace_back(value);
}

// The string is copied into the filter, so the caller's may go away before bindTo() runs. Being
// bound, a quote in a path needs no escaping.
void SQLiteDBFilter::addCondition(const char* column, const std::string& value)
{
    addKeyword();
    where_ += column;
    where_ += "=?";
    values_.emplace_back(value);
}

IdFilter::IdFilter(std::int32_t id)
{
    addCondition("id", id);
}

// Sets no order, so rows come in whatever order SQLite finds them.
PreplotVersionFilter::PreplotVersionFilter(std::int32_t version)
{
    addCondition("version", version);
}

PreplotLineTypeFilter::PreplotLineTypeFilter(std::int32_t version, std::int32_t type)
{
    addCondition("version", version);
    addCondition("type", type);
    setOrder("id");
}

// The parentheses are needed because and binds tighter than or: without them type2 would match in
// every version. Values go in as version, type1, type2, the order of their placeholders; where
// setOrder() is called makes no difference.
PreplotLineTypeFilter::PreplotLineTypeFilter(std::int32_t version, std::int32_t type1, std::int32_t type2)
{
    addCondition("version", version);
    addText(" and (type=? or type=?)");
    setOrder("id");
    addValue(type1);
    addValue(type2);
}

PreplotLineTypeAndSubTypeFilter::PreplotLineTypeAndSubTypeFilter(std::int32_t version, std::int32_t type,
                                                                 std::int32_t subType)
{
    addCondition("version", version);
    addCondition("type", type);
    addCondition("sub_type", subType);
    setOrder("id");
}

PreplotLineTypeAndSubTypeFilter::PreplotLineTypeAndSubTypeFilter(std::int32_t version, std::int32_t type,
                                                                 std::int32_t subType1, std::int32_t subType2)
{
    addCondition("version", version);
    addCondition("type", type);
    addText(" and (sub_type=? or sub_type=?)");
    setOrder("id");
    addValue(subType1);
    addValue(subType2);
}

PreplotLineSegmentFilter::PreplotLineSegmentFilter(std::int32_t lineId)
{
    addCondition("preplot_line_id", lineId);
    setOrder("idx");
}

PreplotPointFilter::PreplotPointFilter(std::int32_t lineId)
{
    addCondition("preplot_line_id", lineId);
    setOrder("id");
}

PreplotPolygonTypeFilter::PreplotPolygonTypeFilter(std::int32_t version, std::int32_t type)
{
    addCondition("version", version);
    addCondition("type", type);
    setOrder("id");
}

PreplotPolygonTypeAndSubTypeFilter::PreplotPolygonTypeAndSubTypeFilter(std::int32_t version, std::int32_t type,
                                                                       std::int32_t subType)
{
    addCondition("version", version);
    addCondition("type", type);
    addCondition("sub_type", subType);
    setOrder("id");
}

PreplotPolygonTypeAndSubTypeAndTargetFilter::PreplotPolygonTypeAndSubTypeAndTargetFilter(
    std::int32_t version, std::int32_t type, std::int32_t subType, std::int32_t target)
{
    addCondition("version", version);
    addCondition("type", type);
    addCondition("sub_type", subType);
    addCondition("target", target);
    setOrder("id");
}

PreplotPolygonTypeAndSubTypeAndIdxFilter::PreplotPolygonTypeAndSubTypeAndIdxFilter(
    std::int32_t version, std::int32_t type, std::int32_t subType, std::int32_t idx)
{
    addCondition("version", version);
    addCondition("type", type);
    addCondition("sub_type", subType);
    addCondition("idx", idx);
    setOrder("id");
}

// The path is used exactly as given, so it must have the form in which it was stored.
PreplotPolygonTypeAndSubTypeAndFilePathFilter::PreplotPolygonTypeAndSubTypeAndFilePathFilter(
    std::int32_t version, std::int32_t type, std::int32_t subType, const std::string& filePath)
{
    addCondition("version", version);
    addCondition("type", type);
    addCondition("sub_type", subType);
    addCondition("file_path", filePath);
    setOrder("id");
}

PreplotPolygonNodeFilter::PreplotPolygonNodeFilter(std::int32_t polygonId)
{
    addCondition("preplot_polygon_id", polygonId);
    setOrder("idx");
}

// Finds the set by its file; the id of that set then goes to PreplotExclusionSetIdFilter to get
// its polygon links.
PreplotExclusionSetFilePathFilter::PreplotExclusionSetFilePathFilter(std::int32_t version,
                                                                     const std::string& filePath)
{
    addCondition("version", version);
    addCondition("file_path", filePath);
    setOrder("id");
}

PreplotExclusionSetIdFilter::PreplotExclusionSetIdFilter(std::int32_t setId)
{
    addCondition("preplot_exclusion_set_id", setId);
    setOrder("idx");
}

PreplotOBNNodeSetFilter::PreplotOBNNodeSetFilter(std::int32_t version, std::int32_t subType)
{
    addCondition("version", version);
    addCondition("sub_type", subType);
    setOrder("id");
}

// The id comes last so that nodes sharing line and number still have a fixed order.
PreplotOBNNodeFilter::PreplotOBNNodeFilter(std::int32_t setId)
{
    addCondition("node_set_id", setId);
    setOrder("line_num, num, id");
}

// There is no condition, so whereText() is empty and a delete built from it would take every row.
PreplotOBNNodeDetourSortFilter::PreplotOBNNodeDetourSortFilter()
{
    setOrder("inline_dist, id");
}

PreplotOBNNodeDetourFilter::PreplotOBNNodeDetourFilter(std::int32_t optionId)
{
    addCondition("obn_node_detour_options_id", optionId);
    setOrder("id");
}

PreplotInfillLinesSetVersionFilter::PreplotInfillLinesSetVersionFilter(std::int32_t version)
{
    addCondition("version", version);
    setOrder("id");
}

PreplotInfillLinesSetFilter::PreplotInfillLinesSetFilter(std::int32_t setId)
{
    addCondition("infill_lines_set_id", setId);
    setOrder("id");
}

// Tests the three key columns of project_parm_change, hence no order.
ProjectParmChangeFilter::ProjectParmChangeFilter(std::int32_t section, const std::string& parmName,
                                                 std::int32_t version)
{
    addCondition("project_section", section);
    addCondition("parm_name", parmName);
    addCondition("version", version);
}

// With one version the descending sort has no effect; the order text matches the two-version
// filter. The rowid settles ties within a section.
ProjectParmChangeVersionFilter::ProjectParmChangeVersionFilter(std::int32_t version)
{
    addCondition("version", version);
    setOrder("version desc, project_section, rowid");
}

// Accepts the versions either way round: 7 and 4 bind as 4 and 7, and two equal numbers select
// that one version. The result starts with the newest version.
ProjectParmChangeTwoVersionFilter::ProjectParmChangeTwoVersionFilter(std::int32_t first, std::int32_t second)
{
    addText("where version>=? and version<=?");
    setOrder("version desc, project_section, rowid");
    addValue(first < second ? first : second);
    addValue(first < second ? second : first);
}

UserFilter::UserFilter(const std::string& name)
{
    addCondition("name", name);
}

FileLockFilter::FileLockFilter(const std::string& filePath)
{
    addCondition("file_path", filePath);
}

// Matches only if this user holds the lock on the file, while the form without a user matches
// whoever holds it.
FileLockFilter::FileLockFilter(const std::string& filePath, std::int32_t userId)
{
    addCondition("file_path", filePath);
    addCondition("lock_user_id", userId);
}

FileLockUserFilter::FileLockUserFilter(std::int32_t userId)
{
    addCondition("lock_user_id", userId);
    setOrder("file_path");
}

namespace {

// Turning an enum into a fixed name keeps caller text out of the order clause, where a column name
// cannot be bound as a value.
const char* orderColumnName(OrderColumn column)
{
    switch (column) {
    case OrderColumn::Id:
        return "id";
    case OrderColumn::Name:
        return "name";
    case OrderColumn::FilePath:
        return "file_path";
    case OrderColumn::LockDate:
        return "lock_date";
    case OrderColumn::None:
        break;
    }
    // Reached for None. As the only column it leaves the order empty, and text() then adds no
    // order by.
    return "";
}

}  // namespace

// LockDate and Id give "order by lock_date , id", the second column deciding between equal dates.
OrderFilter::OrderFilter(OrderColumn first, OrderColumn second)
{
    std::string order = orderColumnName(first);
    if (second != OrderColumn::None)
        order += std::string(" , ") + orderColumnName(second);
    setOrder(order);
}

}  // namespace DB
