#pragma once

// The search behind the entity search dialog: a short list of type items
// (some kinds, then "RECENTLY USED" and "ALL"), and for the chosen item, an
// optional extent code and an optional text, the matching CRSs or
// coordinate operations of one EPSG database, or of a candidate list held
// in memory. Search texts reach SQL only as quoted literals. UI thread only.

#include <functional>
#include <string>
#include <vector>

#include "epsg/model/EntitySummary.h"
#include "epsg/model/EPSGDefinitions.h"

namespace Domain::EPSG {

class EPSG_DB;

// Which CRS kinds a search offers (values 0 to 7).
using CRSFilterKind = int;
// Which operation types a search offers (values 0 to 4).
using CoordOpFilterKind = int;

}  // namespace Domain::EPSG

namespace Gui {

// The type items a filter kind offers before "RECENTLY USED" and "ALL".
std::vector<std::string> crsTypeItems(Domain::EPSG::CRSFilterKind kind);
std::vector<std::string> coordOpTypeItems(Domain::EPSG::CoordOpFilterKind kind);

class EntitySearch {
public:
    virtual ~EntitySearch();
    EntitySearch(const EntitySearch&) = delete;
    EntitySearch& operator=(const EntitySearch&) = delete;

    // The item texts; sets the item indexes, and the chosen item to
    // "RECENTLY USED".
    virtual std::vector<std::string> typeNames() = 0;
    // The database search (see search).
    virtual std::vector<Domain::EPSG::EntitySummary> searchDatabase(int extentCode,
                                                                    const std::string& text) = 0;
    // The extent code (area code in an older-model database) of the entity;
    // 0 when it has none or does not exist.
    virtual int extentCodeOf(int code) = 0;

    const std::string& title() const { return title_; }
    Domain::EPSG::EntityType entityType() const { return entityType_; }
    int currentType() const { return currentType_; }
    void setCurrentType(int index) { currentType_ = index; }
    int recentIndex() const { return recentIndex_; }
    int allIndex() const { return allIndex_; }
    bool showDeprecated() const { return showDeprecated_; }

    void setCandidates(const std::vector<Domain::EPSG::EntitySummary>& list);
    const std::vector<Domain::EPSG::EntitySummary>& candidates() const { return candidates_; }
    // The candidates in memory when there are any, else the database.
    // Extent code 0 and an empty text restrict nothing.
    std::vector<Domain::EPSG::EntitySummary> search(int extentCode, const std::string& text);
    // Puts the code first in the recently used codes of the entity type:
    // the database's own, and for an EPSG code those of the program.
    void addRecentCode(int code);
    // The recently used codes of the entity type, most recent first: the
    // database's own, then those of the program (the reference and user
    // databases' file) that the database's own list lacks. Reading writes
    // no file.
    std::vector<int> recentCodes() const;

    // No database query after this (the database was closed).
    void forgetDatabase() { database_ = nullptr; }
    Domain::EPSG::EPSG_DB* database() const { return database_; }

protected:
    EntitySearch(Domain::EPSG::EPSG_DB* database, bool showDeprecated, std::string title,
                 Domain::EPSG::EntityType entityType);

    static int addTypeName(std::vector<std::string>& list, const std::string& text);
    // Starts a type list: the kind's items, then "RECENTLY USED" and "ALL".
    std::vector<std::string> buildTypeNames(const std::vector<std::string>& kindItems);
    // Index of item text in the list built last; -1 when absent.
    int itemIndex(const std::string& text) const;
    // text is empty or the lower-cased code or name holds it.
    static bool textMatches(int code, const std::string& name, const std::string& lowerText);
    // Drops the code from the database's own recent codes when it is there.
    void removeRecentCode(int code);
    // Rows of the recently used codes that pass the deprecation, extent and
    // text filters. describe fills a code's row and answers -1 when the
    // entity is gone (the code is forgotten by the database's own list),
    // 0 when it is not of the search's kind, 1 otherwise.
    std::vector<Domain::EPSG::EntitySummary> recentRows(
        int extentCode, const std::string& lowerText,
        const std::function<int(int, Domain::EPSG::EntitySummary&)>& describe);
    // The search of both entity types, with Query naming the DAO and the
    // extent, area and text filters of its type (see EntitySearch.cpp):
    // the recently used rows whose entity passes matches, or the rows of
    // the DAO that pass the extent, kindFilter(), deprecation and text
    // filters. describe adds to a recently used row.
    template <class Query, class Describe, class Matches, class KindFilter>
    std::vector<Domain::EPSG::EntitySummary> searchWith(int extentCode, const std::string& text,
                                                        Describe describe, Matches matches,
                                                        KindFilter kindFilter);
    template <class Query>
    int extentCodeWith(int code);

    Domain::EPSG::EPSG_DB* database_;
    bool showDeprecated_;
    int currentType_ = 0;
    int recentIndex_ = -1;
    int allIndex_ = -1;
    std::string title_;
    Domain::EPSG::EntityType entityType_;
    std::vector<Domain::EPSG::EntitySummary> candidates_;
    std::vector<std::string> items_;
};

class CRSEntitySearch : public EntitySearch {
public:
    CRSEntitySearch(Domain::EPSG::CRSFilterKind kind, Domain::EPSG::EPSG_DB* database,
                    bool showDeprecated);

    std::vector<std::string> typeNames() override;
    std::vector<Domain::EPSG::EntitySummary> searchDatabase(int extentCode,
                                                            const std::string& text) override;
    int extentCodeOf(int code) override;

    Domain::EPSG::CRSFilterKind filterKind() const { return kind_; }

private:
    Domain::EPSG::CRSFilterKind kind_;
};

class CoordOpEntitySearch : public EntitySearch {
public:
    CoordOpEntitySearch(Domain::EPSG::CoordOpFilterKind kind, Domain::EPSG::EPSG_DB* database,
                        bool showDeprecated);

    std::vector<std::string> typeNames() override;
    std::vector<Domain::EPSG::EntitySummary> searchDatabase(int extentCode,
                                                            const std::string& text) override;
    int extentCodeOf(int code) override;

    Domain::EPSG::CoordOpFilterKind filterKind() const { return kind_; }

private:
    Domain::EPSG::CoordOpFilterKind kind_;
};

}  // namespace Gui
