#pragma once

// One open EPSG database: an SQLite file or an in-memory database with the
// EPSG schema, its connection, one data-access object (DAO) per entity type,
// nested transactions with change notification, and the observers that
// hear which entity types changed.
//
// Kinds: the reference database (the EPSG dataset, always opened read-only
// and never written, whatever its version), the user database and a working
// database (a project's file, or in memory). A writable file is created with
// the schema when missing and upgraded to the current version when older; a
// file whose version is newer than this program's, or negative, is refused,
// read-only or not. A file opened without being brought to the current
// schema (the reference, or read-only) must hold the EPSG tables: an empty
// or foreign file is refused. Writable files sync fully at every commit with
// an on-disk journal, so a crash or power loss never corrupts them.
//
// Opening never throws for database errors: the database keeps an error
// flag and text, and has neither connection nor DAOs after a failed
// opening. Exceptions that are not DB::SQLiteException (an invalid path, a
// failed backup copy of a version-9 file) leave the constructor.
//
// Writable databases get the program's built-in dictionary rows on opening
// through the populator installed with setBuiltInRowsPopulator, unless the
// opening is told to skip them.
//
// Change notification: every DAO store and delete reports its entity type
// here. Outside a transaction of this object the observers hear of it at
// once; inside one they hear once per changed type at the end of the
// outermost transaction, in EntityType order, or once databaseChanged when
// more than four types changed.
//
// Entities read through the DAOs belong to the DAO caches: they live until
// the caches are emptied (notifyObserversNow, after which observers hear
// databaseChanged and re-read) or the database closes.
//
// One thread at a time; observers are called on the thread that ends the
// transaction.

#include "db/SQLite.h"
#include "epsgdb/Area_EPSG_DAO.h"
#include "epsgdb/CoordAxisName_EPSG_DAO.h"
#include "epsgdb/CoordAxis_EPSG_DAO.h"
#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsgdb/CoordOpParmVal_EPSG_DAO.h"
#include "epsgdb/CoordOpParm_EPSG_DAO.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/CoordSys_EPSG_DAO.h"
#include "epsgdb/DatumEnsembleMember_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/EPSG_DAO.h"
#include "epsgdb/EPSG_DAO_Observer.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/Extent_EPSG_DAO.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsgdb/Scope_EPSG_DAO.h"
#include "epsgdb/UOM_EPSG_DAO.h"
#include "epsgdb/Usage_EPSG_DAO.h"
#include "db/SQLite.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EPSG_DAOProvider.h"
#include "foundation/DateTimeUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Domain::EPSG {

// What watches an EPSG database.
class EPSG_DB_Observer {
public:
    virtual ~EPSG_DB_Observer() = default;

    // Rows of that entity type were written or deleted.
    virtual void entitiesChanged(EntityType type) = 0;
    // Anything may have changed: re-read every entity held.
    virtual void databaseChanged() = 0;
    // The database is being destroyed: forget it.
    virtual void databaseClosed() = 0;
};

class EPSG_DB : public EPSG_DAO_Observer, public EPSG_DAOProvider, private DB::TransactionListener {
public:
    enum Kind : int { Reference = 0, User = 1, Working = 2 };

    // Writes the built-in dictionary rows into a freshly opened writable
    // database; throws DB::SQLiteException on failure.
    using BuiltInRowsPopulator = std::function<void(EPSG_DB&)>;

    // Installs the populator that writable databases run on opening (empty:
    // none). Set once at start-up, before databases are opened.
    static void setBuiltInRowsPopulator(BuiltInRowsPopulator populator);

    // The factories return the database whether or not it opened; test
    // hasError. skipBuiltInRows leaves the built-in rows out.
    static std::unique_ptr<EPSG_DB> openReferenceDB(const std::string& path, const std::string& dataFolder);
    static std::unique_ptr<EPSG_DB> openUserDB(const std::string& path, const std::string& dataFolder,
                                               bool readOnly, bool skipBuiltInRows = false);
    static std::unique_ptr<EPSG_DB> openWorkingDB(const std::string& path, const std::string& dataFolder,
                                                  bool readOnly, bool skipBuiltInRows = false);
    static std::unique_ptr<EPSG_DB> openInMemoryWorkingDB(const std::string& dataFolder,
                                                          bool skipBuiltInRows = false);

    // Opens (kind Reference is always read-only). A non-empty path is made
    // absolute and normal first.
    EPSG_DB(int kind, const std::string& path, const std::string& dataFolder, bool inMemory, bool readOnly,
            bool skipBuiltInRows = false);
    // Tells the observers databaseClosed, empties the caches, destroys the
    // DAOs and closes the connection. No transaction guard may outlive it.
    ~EPSG_DB() override;

    EPSG_DB(const EPSG_DB&) = delete;
    EPSG_DB& operator=(const EPSG_DB&) = delete;

    // An error was recorded or there is no connection.
    bool hasError() const { return hasError_ || !connection_; }
    // The recorded error; "" when open; else "could not open database".
    std::string errorText() const;

    // Throws std::logic_error when the database is not open.
    DB::SQLite& connection() const;
    // The DAO of the type; null when the database is not open.
    EPSG_DAO* dao(EntityType type) const;
    // Every DAO in EntityType order; empty when not open.
    const std::vector<EPSG_DAO*>& daoList() const { return daoList_; }

    // The DAOs by type. Throw std::logic_error when the database is not open.
    Area_EPSG_DAO& areaDAO() const;
    CoordAxis_EPSG_DAO& coordAxisDAO() override;
    CoordAxisName_EPSG_DAO& coordAxisNameDAO() const;
    CoordOp_EPSG_DAO& coordOpDAO() const;
    CoordOpMethod_EPSG_DAO& coordOpMethodDAO() const;
    CoordOpParm_EPSG_DAO& coordOpParmDAO() const;
    CoordOpParmVal_EPSG_DAO& coordOpParmValDAO() const;
    CoordRefSys_EPSG_DAO& coordRefSysDAO() const;
    CoordSys_EPSG_DAO& coordSysDAO() override;
    Datum_EPSG_DAO& datumDAO() const;
    DatumEnsembleMember_EPSG_DAO& datumEnsembleMemberDAO() const;
    Ellipsoid_EPSG_DAO& ellipsoidDAO() const;
    Extent_EPSG_DAO& extentDAO() const;
    PrimeMeridian_EPSG_DAO& primeMeridianDAO() const;
    Scope_EPSG_DAO& scopeDAO() const;
    UOM_EPSG_DAO& uomDAO() override;
    Usage_EPSG_DAO& usageDAO() const;

    int kind() const { return kind_; }
    bool isReference() const { return kind_ == Reference; }
    bool isUser() const { return kind_ == User; }
    bool isReferenceOrReadOnly() const { return kind_ == Reference || readOnly_; }
    bool isWritable() const { return !isReferenceOrReadOnly(); }
    bool isInMemory() const { return inMemory_; }
    // The absolute path; empty in memory.
    const std::string& path() const { return path_; }
    const std::string& dataFolder() const { return dataFolder_; }
    // "recent_codes.ini" in the folder of the file; the bare name in memory.
    std::string recentCodesPath() const;

    // What the open project has chosen in this database, each with its role
    // ("Primary CRS", ...): entities that must not be deleted. Kept in
    // memory only; replaced whole.
    struct ProjectChoice {
        EntityType type = EntityType::CRS;
        int code = 0;
        std::string role;
    };
    void setProjectChoices(std::vector<ProjectChoice> choices) { projectChoices_ = std::move(choices); }
    const std::vector<ProjectChoice>& projectChoices() const { return projectChoices_; }

    // 0 the version-9 data model, 1 version 10, 2 current.
    int schemaState() const { return schemaState_; }
    bool isCurrentModel() const { return schemaState_ != 0; }
    // Sets the schema state from PRAGMA user_version (0 without connection).
    void readSchemaState();
    // Writes PRAGMA user_version, then reads the schema state.
    void writeUserVersion(int version);
    // Whether the table has the column; the names are bound.
    bool hasColumn(const std::string& table, const std::string& column);
    // Reads every row of every table it holds as the DAOs read them: the
    // message of the first value that does not read (DB::UnreadableValue),
    // or "". Reads only, and caches nothing.
    std::string firstUnreadableValue();

    // Both in memory: the same object; one in memory: never; else the paths
    // compared exactly.
    bool operator==(const EPSG_DB& other) const;
    bool operator!=(const EPSG_DB& other) const { return !(*this == other); }

    // Observers are not owned; removeObserver removes every entry.
    void addObserver(EPSG_DB_Observer* observer);
    void removeObserver(EPSG_DB_Observer* observer);

    // Transactions are DB::SQLiteTransaction guards on connection(). While
    // one is open the observers' news waits: a commit of the outermost tells
    // each changed entity type once, in type order (databaseChanged for more
    // than four); a rollback or failed commit of a transaction that wrote
    // tells databaseChanged.

    // Called by the DAOs after writing or deleting rows.
    void entityTypeChanged(EntityType type) override;

    // Empties every DAO cache, then (unless closing) announces
    // databaseChanged, held back to the end of an open transaction.
    void notifyObserversNow();

    void disableCaching();
    void enableCaching();

    // The built-in rows: a populator that wrote them in a transaction of
    // its own notes it; builtInRowsInPlace then holds while they are as it
    // left them: in memory (no other connection writes there), no row
    // written or deleted since and no transaction rolled back.
    void noteBuiltInRowsWritten();
    bool builtInRowsInPlace() const;

private:
    void openReference();
    void openFile();
    void openInMemory();
    void applyPragmas(bool readOnly);
    void refuseUnknownVersion();
    void makeDAOs();
    void destroyDAOs();
    void populateBuiltInRows();
    void dropConnection();
    void recordError(const std::string& text);
    void announceDatabaseChanged();
    bool inTransaction() const;
    void transactionBegun() override;
    void transactionEnded(bool committed) override;
    // The observers still registered, in order, for one round of calls.
    template <class Call>
    void tellObservers(Call call);

    int kind_;
    bool inMemory_;
    bool readOnly_;
    bool skipBuiltInRows_;
    std::string path_;
    std::string dataFolder_;
    std::unique_ptr<DB::SQLite> connection_;
    bool hasError_ = false;
    std::string errorText_;
    int schemaState_ = 2;
    // The connection's count of changed rows when the built-in rows were
    // noted; -1 when not noted.
    std::int64_t builtInRowsChanges_ = -1;

    std::unique_ptr<Area_EPSG_DAO> areaDAO_;
    std::unique_ptr<Extent_EPSG_DAO> extentDAO_;
    std::unique_ptr<Scope_EPSG_DAO> scopeDAO_;
    std::unique_ptr<UOM_EPSG_DAO> uomDAO_;
    std::unique_ptr<Usage_EPSG_DAO> usageDAO_;
    std::unique_ptr<CoordOpParm_EPSG_DAO> coordOpParmDAO_;
    std::unique_ptr<CoordOpParmVal_EPSG_DAO> coordOpParmValDAO_;
    std::unique_ptr<CoordOpMethod_EPSG_DAO> coordOpMethodDAO_;
    std::unique_ptr<CoordAxisName_EPSG_DAO> coordAxisNameDAO_;
    std::unique_ptr<CoordAxis_EPSG_DAO> coordAxisDAO_;
    std::unique_ptr<CoordSys_EPSG_DAO> coordSysDAO_;
    std::unique_ptr<Ellipsoid_EPSG_DAO> ellipsoidDAO_;
    std::unique_ptr<PrimeMeridian_EPSG_DAO> primeMeridianDAO_;
    std::unique_ptr<DatumEnsembleMember_EPSG_DAO> datumEnsembleMemberDAO_;
    std::unique_ptr<Datum_EPSG_DAO> datumDAO_;
    std::unique_ptr<CoordRefSys_EPSG_DAO> coordRefSysDAO_;
    std::unique_ptr<CoordOp_EPSG_DAO> coordOpDAO_;
    std::vector<EPSG_DAO*> daoList_;

    std::vector<EPSG_DB_Observer*> observers_;
    std::vector<ProjectChoice> projectChoices_;
    std::set<EntityType> changedTypes_;
    bool manyChanges_ = false;
    bool closing_ = false;
};

}  // namespace Domain::EPSG

namespace Domain {

// What the data of an EPSG database is: the dataset version and date of a
// reference database (from its newest epsg_versionhistory row, origin
// "EPSG"), "USER" or "WORKING" for the others.
struct DBVersion {
    std::string version;
    TDateTime versionDate = 0;
    std::string origin;

    static DBVersion read(EPSG::EPSG_DB& db);
};

}  // namespace Domain
