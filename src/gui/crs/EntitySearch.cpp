/*
 * Finds the coordinate reference systems or coordinate operations that match a chosen type item,
 * an extent code and a text. typeNames() has to run first, because it sets the item indexes that
 * the current type is compared with. search() filters the candidates held in memory when there are
 * some, and otherwise calls the virtual searchDatabase(). There each subclass hands its lambdas to
 * searchWith(), which either loads the recently used codes one by one or lets the DAO run one
 * query with all filters combined. The database pointer is shared by these steps and may become
 * null at any time through forgetDatabase().
 */
#include "gui/crs/EntitySearch.h"

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsgdb/RecentCodes.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Extent.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace Gui {

using Domain::EPSG::EntitySummary;
using Domain::EPSG::Filter;
using Domain::EPSG::SimpleFilter;

namespace {

// buildTypeNames() appends these two after the kind's own items. Later code recognises them by
// index, not by text.
const char* const kRecent = "RECENTLY USED";
const char* const kAll = "ALL";

// The detour through QString lowers accented and other non-ASCII letters in UTF-8 text too, which
// a byte by byte conversion would leave alone.
std::string lowerText(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// An entity's extent in the current data model, its area of use in the older one.
template <class E>
int entityExtentCode(const Domain::EPSG::EPSG_DB& database, const E* entity)
{
    // 0 stands for "no extent", so an entity that was not found never equals a wanted extent code,
    // which is non-zero.
    if (entity == nullptr)
        return 0;
    if (!database.isCurrentModel())
        return entity->areaOfUseCode;
    // The extent object is optional, hence the second null test.
    return entity->extent != nullptr ? entity->extent->code : 0;
}

// Fills what both entity types have in common. recentRows() filters on the name and the deprecated
// flag set here, so they must be filled before it looks at the row.
template <class E>
void describeRow(const E& entity, EntitySummary& row)
{
    row.code = entity.code;
    row.name = entity.name;
    row.deprecated = entity.metaData.deprecated;
}

// One table per search: each item with the kinds that offer it.
struct TypeItem {
    // The kindFilter lambdas below look items up by this same text. An item renamed only here is
    // no longer found there, and choosing it would leave the kind filter empty.
    const char* text;
    std::vector<int> kinds;
};

// Kind 5 occurs in no row, so its list has only the two common items.
const std::vector<TypeItem>& crsItemTable()
{
    // Order within a kind's list follows the order of this table.
    static const std::vector<TypeItem> table = {
        {"GEOGRAPHIC 2D", {0, 1, 3, 4}}, {"GEOGRAPHIC 3D", {0, 1, 4}},
        {"PROJECTED", {0, 2, 3, 4}},     {"COMPOUND", {0}},
        {"VERTICAL", {0, 6}},            {"ENGINEERING", {0, 7}},
    };
    return table;
}

// Kinds 1, 2 and 3 occur in no row: each stands for a single operation type, so "ALL" already
// covers it.
const std::vector<TypeItem>& coordOpItemTable()
{
    static const std::vector<TypeItem> table = {
        {"CONVERSION", {0}}, {"TRANSFORMATION", {0, 4}}, {"CONCATENATED", {0, 4}}};
    return table;
}

// Keeps the table's order. CRS kind 3, for instance, gives "GEOGRAPHIC 2D" and "PROJECTED".
std::vector<std::string> itemsOf(const std::vector<TypeItem>& table, int kind)
{
    std::vector<std::string> items;
    for (const TypeItem& item : table) {
        if (std::find(item.kinds.begin(), item.kinds.end(), kind) != item.kinds.end())
            items.emplace_back(item.text);
    }
    return items;
}

// The extent filter, the kind filter, the deprecated filter and the text
// filter, combined; the empty ones drop out.
Filter combined(const Filter& extent, const Filter& kind, bool showDeprecated,
                const Filter& text)
{
    // With showDeprecated the clause is left out, not inverted, so both deprecated and valid
    // entities come back.
    const Filter deprecated =
        showDeprecated ? Filter() : Filter(SimpleFilter(SimpleFilter::NOT_DEPRECATED));
    return Domain::EPSG::CombinedFilter(extent, kind, deprecated, text);
}

}  // namespace

std::vector<std::string> crsTypeItems(Domain::EPSG::CRSFilterKind kind)
{
    return itemsOf(crsItemTable(), kind);
}

std::vector<std::string> coordOpTypeItems(Domain::EPSG::CoordOpFilterKind kind)
{
    return itemsOf(coordOpItemTable(), kind);
}

// ---------------------------------------------------------------------------

EntitySearch::EntitySearch(Domain::EPSG::EPSG_DB* database, bool showDeprecated,
                           std::string title, Domain::EPSG::EntityType entityType)
    : database_(database)
    , showDeprecated_(showDeprecated)
    , title_(std::move(title))
    , entityType_(entityType)
{
}

// The database is borrowed and is not closed or deleted here.
EntitySearch::~EntitySearch() = default;

// Answers the index of the item just added, which buildTypeNames() remembers for the two common
// items.
int EntitySearch::addTypeName(std::vector<std::string>& list, const std::string& text)
{
    list.push_back(text);
    return static_cast<int>(list.size()) - 1;
}

// For CRS kind 3 the list is "GEOGRAPHIC 2D", "PROJECTED", "RECENTLY USED", "ALL", so recentIndex_
// becomes 2, allIndex_ 3 and currentType_ 2. Every call drops the type chosen before.
std::vector<std::string> EntitySearch::buildTypeNames(const std::vector<std::string>& kindItems)
{
    std::vector<std::string> list;
    for (const std::string& item : kindItems)
        addTypeName(list, item);
    recentIndex_ = addTypeName(list, kRecent);
    allIndex_ = addTypeName(list, kAll);
    currentType_ = recentIndex_;
    // Kept so that itemIndex() can translate an item text into its position in the list on
    // display.
    items_ = list;
    return list;
}

int EntitySearch::itemIndex(const std::string& text) const
{
    const auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Takes a copy. An empty list sends search() back to the database.
void EntitySearch::setCandidates(const std::vector<EntitySummary>& list)
{
    candidates_ = list;
}

// The code is compared as decimal digits and anywhere in the number, so "32" finds 4326. The
// caller has to lower the search text; only the name is lowered here.
bool EntitySearch::textMatches(int code, const std::string& name, const std::string& lowerText_)
{
    if (lowerText_.empty())
        return true;
    return std::to_string(code).find(lowerText_) != std::string::npos ||
           lowerText(name).find(lowerText_) != std::string::npos;
}

// Nothing is cached in this object; the list is built again from the path and entity type on each
// call.
std::vector<int> EntitySearch::recentCodes() const
{
    if (database_ == nullptr)
        return {};
    const std::vector<std::int32_t> stored = Domain::EPSG::RecentCodes(database_->recentCodesPath(), entityType_).codes();
    return std::vector<int>(stored.begin(), stored.end());
}

void EntitySearch::removeRecentCode(int code)
{
    if (database_ == nullptr)
        return;
    Domain::EPSG::RecentCodes recent(database_->recentCodesPath(), entityType_);
    // remove() is called only for a code that is really listed.
    const std::vector<std::int32_t> own = recent.codes();
    if (std::find(own.begin(), own.end(), code) != own.end())
        recent.remove(code);
}

std::vector<EntitySummary> EntitySearch::recentRows(
    int extentCode, const std::string& lowerText,
    const std::function<int(int, EntitySummary&)>& describe)
{
    std::vector<EntitySummary> result;
    // recentCodes() returns its list by value, so a code can be removed from the store inside the
    // loop without disturbing the iteration.
    for (const int code : recentCodes()) {
        EntitySummary row;
        const int found = describe(code, row);
        if (found < 0) {
            removeRecentCode(code);
            continue;
        }
        // The order matters for speed: extentCodeOf() loads the entity again, so it runs only for
        // a wanted extent and after the tests that need no lookup.
        if (found == 0 || (!showDeprecated_ && row.deprecated) ||
            (extentCode != 0 && extentCodeOf(code) != extentCode) ||
            !textMatches(code, row.name, lowerText))
            continue;
        result.push_back(row);
    }
    return result;
}

void EntitySearch::addRecentCode(int code)
{
    if (database_ == nullptr)
        return;
    Domain::EPSG::RecentCodes(database_->recentCodesPath(), entityType_).add(code);
}

std::vector<EntitySummary> EntitySearch::search(int extentCode, const std::string& text)
{
    // An empty candidate list means that none was given, not that nothing may be found.
    if (candidates_.empty())
        return searchDatabase(extentCode, text);
    const std::string lowered = lowerText(text);
    // Before typeNames() has run, recentIndex_ is -1 and currentType_ is 0, so the search does not
    // count as recent only.
    const bool recentOnly = currentType_ == recentIndex_;
    const std::vector<int> recent = recentOnly ? recentCodes() : std::vector<int>();
    // Rows keep the order of the candidates, even for "RECENTLY USED". The deprecated flag is not
    // tested here: candidates are shown as they were handed over.
    std::vector<EntitySummary> result;
    for (const EntitySummary& candidate : candidates_) {
        // Without a database extentCodeOf() answers 0, so a wanted extent then rejects each
        // candidate.
        if (extentCode != 0 && extentCodeOf(candidate.code) != extentCode)
            continue;
        if (!textMatches(candidate.code, candidate.name, lowered))
            continue;
        if (recentOnly && std::find(recent.begin(), recent.end(), candidate.code) == recent.end())
            continue;
        result.push_back(candidate);
    }
    return result;
}

// ---------------------------------------------------------------------------

namespace {

// The DAO and filters of each entity type's search.
struct CRSQuery {
    using ExtentFilter = Domain::EPSG::FilterCRSByExtent;
    using AreaFilter = Domain::EPSG::FilterCRSByArea;
    using TextFilter = Domain::EPSG::FilterByPartialCRSNameOrCode;
    // Returns a reference to the database's own DAO, so it must not outlive the database.
    static auto& dao(Domain::EPSG::EPSG_DB& database) { return database.coordRefSysDAO(); }
};

// Has the same member names as CRSQuery, because searchWith() and extentCodeWith() reach the DAO
// and filters only through these names.
struct CoordOpQuery {
    using ExtentFilter = Domain::EPSG::FilterCoordOpByExtent;
    using AreaFilter = Domain::EPSG::FilterCoordOpByArea;
    using TextFilter = Domain::EPSG::FilterByPartialCoordOpNameOrCode;
    static auto& dao(Domain::EPSG::EPSG_DB& database) { return database.coordOpDAO(); }
};

}  // namespace

// Defined in this source file, so it can be instantiated only by the calls further down here.
// kindFilter is not called for recently used rows, and describe and matches are not called for the
// others.
template <class Query, class Describe, class Matches, class KindFilter>
std::vector<EntitySummary> EntitySearch::searchWith(int extentCode, const std::string& text, Describe describe,
                                                    Matches matches, KindFilter kindFilter)
{
    std::vector<EntitySummary> result;
    // A missing or failed database gives an empty list, the same as a search without hits.
    if (database_ == nullptr || database_->hasError())
        return result;
    auto& dao = Query::dao(*database_);
    const std::string lowered = lowerText(text);
    if (currentType_ == recentIndex_) {
        // The lambda answers in the codes of recentRows(): -1 makes it forget the code, 0 only
        // skips the row, 1 lets the remaining filters decide.
        return recentRows(extentCode, lowered, [&](int code, EntitySummary& row) {
            const auto* entity = dao.getByCode(code);
            if (entity == nullptr)
                return -1;
            // The common fields come first, then describe adds those of the entity type.
            describeRow(*entity, row);
            describe(*entity, row);
            return matches(*entity) ? 1 : 0;
        });
    }
    // Stays empty for extent code 0 and then drops out of the combination. Otherwise the data
    // model decides whether the code is taken as an extent or as an area.
    Filter extent;
    if (extentCode != 0) {
        extent = database_->isCurrentModel() ? Filter(typename Query::ExtentFilter(extentCode))
                                             : Filter(typename Query::AreaFilter(extentCode));
    }
    const Filter textFilter = lowered.empty() ? Filter() : Filter(typename Query::TextFilter(lowered));
    dao.summaries(result, combined(extent, kindFilter(), showDeprecated_, textFilter));
    return result;
}

// Uses the same test of the data model as searchWith(), through entityExtentCode(), so both
// compare the same sort of code.
template <class Query>
int EntitySearch::extentCodeWith(int code)
{
    if (database_ == nullptr || database_->hasError())
        return 0;
    return entityExtentCode(*database_, Query::dao(*database_).getByCode(code));
}

// ---------------------------------------------------------------------------

CRSEntitySearch::CRSEntitySearch(Domain::EPSG::CRSFilterKind kind,
                                 Domain::EPSG::EPSG_DB* database, bool showDeprecated)
    : EntitySearch(database, showDeprecated, "Coordinate Reference System",
                   Domain::EPSG::EntityType::CRS)
    , kind_(kind)
{
}

std::vector<std::string> CRSEntitySearch::typeNames()
{
    return buildTypeNames(crsTypeItems(kind_));
}

// Lets the base class, which knows no entity type, ask for an extent by code alone.
int CRSEntitySearch::extentCodeOf(int code)
{
    return extentCodeWith<CRSQuery>(code);
}

std::vector<EntitySummary> CRSEntitySearch::searchDatabase(int extentCode,
                                                           const std::string& text)
{
    // Runs for recently used rows only; the rows of a query are filled by the DAO.
    const auto describe = [](const Domain::EPSG::CoordRefSys& crs, EntitySummary& row) {
        row.kindText = Domain::EPSG::crsKindName(crs.crsKind);
    };
    // Tests a loaded, recently used entity, where the query uses the clause from kindFilter.
    const auto matches = [this](const Domain::EPSG::CoordRefSys& crs) { return crs.matchesFilter(kind_); };
    // searchWith() calls this only after it has dealt with "RECENTLY USED", so no branch is needed
    // for that item.
    const auto kindFilter = [this] {
        // Items that the kind does not offer have index -1 and so match no row of the list. For
        // kind 2 the list starts with "PROJECTED", so currentType_ 0 finds index 0 there and
        // selects PROJECTED_CRS.
        static const std::pair<const char*, unsigned> kinds[] = {
            {"GEOGRAPHIC 2D", SimpleFilter::GEOGRAPHIC_2D_CRS},
            {"GEOGRAPHIC 3D", SimpleFilter::GEOGRAPHIC_3D_CRS},
            {"PROJECTED", SimpleFilter::PROJECTED_CRS},
            {"VERTICAL", SimpleFilter::VERTICAL_CRS},
            {"ENGINEERING", SimpleFilter::ENGINEERING_CRS},
            {"COMPOUND", SimpleFilter::COMPOUND_CRS},
        };
        Filter kind;
        if (currentType_ == allIndex_) {
            kind = Domain::EPSG::FilterCRS(kind_);
        } else {
            for (const auto& [item, filter] : kinds) {
                if (currentType_ == itemIndex(item))
                    kind = SimpleFilter(filter);
            }
        }
        return kind;
    };
    return searchWith<CRSQuery>(extentCode, text, describe, matches, kindFilter);
}

// ---------------------------------------------------------------------------

CoordOpEntitySearch::CoordOpEntitySearch(Domain::EPSG::CoordOpFilterKind kind,
                                         Domain::EPSG::EPSG_DB* database, bool showDeprecated)
    : EntitySearch(database, showDeprecated, "Coordinate Operation",
                   Domain::EPSG::EntityType::CoordOp)
    , kind_(kind)
{
}

std::vector<std::string> CoordOpEntitySearch::typeNames()
{
    return buildTypeNames(coordOpTypeItems(kind_));
}

int CoordOpEntitySearch::extentCodeOf(int code)
{
    return extentCodeWith<CoordOpQuery>(code);
}

std::vector<EntitySummary> CoordOpEntitySearch::searchDatabase(int extentCode,
                                                               const std::string& text)
{
    // Operations add nothing to the common fields, but searchWith() still needs something to call.
    const auto describe = [](const Domain::EPSG::CoordOp&, EntitySummary&) {};
    const auto matches = [this](const Domain::EPSG::CoordOp& op) { return op.matchesFilter(kind_); };
    // In kind 4 the items are "TRANSFORMATION" 0, "CONCATENATED" 1, "RECENTLY USED" 2 and "ALL" 3.
    // With currentType_ 0 the test for "CONVERSION" compares with -1 and fails, and
    // "TRANSFORMATION" gives FilterCoordOp(2).
    const auto kindFilter = [this] {
        Filter kind;
        if (currentType_ == allIndex_) {
            // Kind 4 (transformations, 9659 conversions and concatenated
            // operations) is the datum-operation clause.
            kind = kind_ == 4 ? Filter(SimpleFilter(SimpleFilter::DATUM_OPERATIONS))
                              : Filter(Domain::EPSG::FilterCoordOp(kind_));
        }
        else if (currentType_ == itemIndex("CONVERSION"))
            kind = Domain::EPSG::FilterCoordOp(1);
        else if (currentType_ == itemIndex("TRANSFORMATION"))
            kind = Domain::EPSG::FilterCoordOp(2);
        else if (currentType_ == itemIndex("CONCATENATED"))
            kind = Domain::EPSG::FilterCoordOp(3);
        return kind;
    };
    return searchWith<CoordOpQuery>(extentCode, text, describe, matches, kindFilter);
}

}  // namespace Gui
