#pragma once

// Helpers of the data-access tests: small DAOs over the real row mappers,
// an observer that records what it hears, and a counter of the statements a
// connection runs.

#include "db/SQLite.h"
#include "epsgdb/EPSG_DAO.h"
#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsgdb/EPSG_Schema.h"

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DAOTestSupport {

using namespace Domain::EPSG;

// The settings a DAO gives its base.
struct Table {
    std::string name;
    std::string codeColumn;
    std::string nameColumn;
    std::string descriptionColumn;
    bool deprecated = true;
    int firstUserCode = 0;
};

inline const Table crsTable{"epsg_coordinatereferencesystem", "coord_ref_sys_code", "coord_ref_sys_name",
                            "coord_ref_sys_kind", true, 40000};
inline const Table uomTable{"epsg_unitofmeasure", "uom_code", "unit_of_meas_name", "", true, 45000};

inline std::unique_ptr<DB::SQLite> schemaDb(const std::string& path = ":memory:")
{
    auto db = std::make_unique<DB::SQLite>(path, DB::SQLite::ReadWrite);
    EPSG_Schema::createSchema(*db);
    return db;
}

// Code-and-name summaries only.
class SummaryDAO : public EPSG_DAO {
public:
    SummaryDAO(DB::SQLite& db, const Table& t)
        : EPSG_DAO(db, t.name, t.codeColumn, t.nameColumn, t.descriptionColumn, t.deprecated, t.firstUserCode)
    {
    }
    void clearCache() override {}
};

// A DAO that writes through its mapper and resolves nothing.
template <class T, class M>
class PlainDAO : public EPSG_Entity_DAO_Base<T> {
public:
    PlainDAO(DB::SQLite& db, const Table& t, int schemaState = 2)
        : EPSG_Entity_DAO_Base<T>(db, t.name, t.codeColumn, t.nameColumn, t.descriptionColumn, t.deprecated,
                                  t.firstUserCode, std::make_unique<M>(db, schemaState))
    {
    }
    void resolveReferences(T&) override {}
    bool update(const T& e) override { return this->mapper().update(e); }
    bool insert(const T& e) override { return this->mapper().insert(e); }
};

// Records every notification, in order.
class RecordingObserver : public EPSG_DAO_Observer {
public:
    void entityTypeChanged(EntityType type) override { heard.push_back(type); }
    std::vector<EntityType> heard;
};

// Counts the statements the connection starts, from construction on.
class StatementCounter {
public:
    explicit StatementCounter(DB::SQLite& db) : db_(db)
    {
        sqlite3_trace_v2(db_.handle(), SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    int count() const { return count_; }

private:
    static int onTrace(unsigned, void* context, void*, void*)
    {
        ++static_cast<StatementCounter*>(context)->count_;
        return 0;
    }

    DB::SQLite& db_;
    int count_ = 0;
};

inline int rowCount(DB::SQLite& db, const std::string& table, const std::string& where = "1")
{
    return db.executeScalar("select count(*) from " + table + " where " + where);
}

}  // namespace DAOTestSupport
