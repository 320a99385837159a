/*
 * Opens one EPSG database, in a file or in memory, and owns its connection and the data-access
 * objects for its tables. The constructor opens by kind, makes the DAOs for the layout found and,
 * when writable, lets an installed populator write built-in rows; SQLite failures in opening are
 * recorded, not thrown, and leave no DAOs. Writes reach this object as entityTypeChanged from its
 * DAOs, are collected while a transaction runs and are passed to the observers when it ends.
 * DBVersion::read asks such a database for its version.
 */
#include "epsgdb/EPSG_DB.h"

#include "db/SQLiteException.h"
#include "db/SQLiteFileAccess.h"
#include "db/UnreadableValue.h"
#include "epsgdb/EPSG_Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace Domain::EPSG {

namespace {

std::mutex& populatorMutex()
{
    static std::mutex mutex;
    return mutex;
}

EPSG_DB::BuiltInRowsPopulator& installedPopulator()
{
    static EPSG_DB::BuiltInRowsPopulator populator;
    return populator;
}

// Hands out a copy, so that the populator runs without the lock. The mutex is not recursive, and a
// populator that opens another writable EPSG_DB comes back here.
EPSG_DB::BuiltInRowsPopulator currentPopulator()
{
    std::lock_guard<std::mutex> lock(populatorMutex());
    return installedPopulator();
}

// A file that cannot be written or is held by another is said in words;
// other failures keep SQLite's full text, statements included.
std::string fileFailureText(const DB::SQLiteException& e, const std::string& path)
{
    // SQLite keeps the primary code in the low byte and the details above it: 517
    // (SQLITE_BUSY_SNAPSHOT) is 5 + 2 * 256, and the mask leaves 5, SQLITE_BUSY.
    switch (e.errorCode() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_FULL: return "The file cannot be written: " + DB::failureText(e.errorCode(), path) + ".";
    default: return e.what();
    }
}

template <class D>
D& required(const std::unique_ptr<D>& dao)
{
    if (!dao)
        throw std::logic_error("EPSG database not open");
    return *dao;
}

}  // namespace

// --- making and ending --------------------------------------------------------

void EPSG_DB::setBuiltInRowsPopulator(BuiltInRowsPopulator populator)
{
    std::lock_guard<std::mutex> lock(populatorMutex());
    installedPopulator() = std::move(populator);
}

// A file that cannot be opened does not throw: the object comes back with its error recorded, so
// hasError is to be asked before a DAO is used.
std::unique_ptr<EPSG_DB> EPSG_DB::openReferenceDB(const std::string& path, const std::string& dataFolder)
{
    return std::make_unique<EPSG_DB>(Reference, path, dataFolder, false, true);
}

std::unique_ptr<EPSG_DB> EPSG_DB::openUserDB(const std::string& path, const std::string& dataFolder,
                                             bool readOnly, bool skipBuiltInRows)
{
    return std::make_unique<EPSG_DB>(User, path, dataFolder, false, readOnly, skipBuiltInRows);
}

std::unique_ptr<EPSG_DB> EPSG_DB::openWorkingDB(const std::string& path, const std::string& dataFolder,
                                                bool readOnly, bool skipBuiltInRows)
{
    return std::make_unique<EPSG_DB>(Working, path, dataFolder, false, readOnly, skipBuiltInRows);
}

std::unique_ptr<EPSG_DB> EPSG_DB::openInMemoryWorkingDB(const std::string& dataFolder, bool skipBuiltInRows)
{
    return std::make_unique<EPSG_DB>(Working, std::string(), dataFolder, true, false, skipBuiltInRows);
}

EPSG_DB::EPSG_DB(int kind, const std::string& path, const std::string& dataFolder, bool inMemory, bool readOnly,
                 bool skipBuiltInRows)
    : kind_(kind),
      inMemory_(inMemory),
      readOnly_(readOnly || kind == Reference),
      skipBuiltInRows_(skipBuiltInRows),
      path_(inMemory ? std::string() : path),
      dataFolder_(dataFolder)
{
    // Lets operator== compare paths as text: in one working directory, data/../epsg.db and epsg.db
    // give the same path. Symbolic links are not resolved.
    if (!path_.empty())
        path_ = fs::absolute(fs::path(path_)).lexically_normal().string();

    if (inMemory_)
        openInMemory();
    else if (kind_ == Reference)
        openReference();
    else
        openFile();
    // After a failure there are no DAOs and daoList_ stays empty, so loops over it do nothing.
    if (hasError())
        return;

    makeDAOs();
    if (isWritable() && !skipBuiltInRows_)
        populateBuiltInRows();
}

EPSG_DB::~EPSG_DB()
{
    // Set first: it keeps notifyObserversNow and transactionEnded from announcing changes of a
    // database that is going away.
    closing_ = true;
    tellObservers([](EPSG_DB_Observer* observer) { observer->databaseClosed(); });
    notifyObserversNow();
    // A transaction that ends from here on must not call back into this object while it is taken
    // down.
    if (connection_)
        connection_->setTransactionListener(nullptr);
    destroyDAOs();
    if (connection_) {
        try {
            connection_->close();
        } catch (const DB::SQLiteException&) {
            recordError("error closing EPSG DB at: " + path_);
        }
        connection_.reset();
    }
}

void EPSG_DB::openReference()
{
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        recordError("Unable to find EPSG DB at: " + path_);
        return;
    }
    try {
        connection_ = std::make_unique<DB::SQLite>(path_, DB::SQLite::ReadOnly);
        applyPragmas(true);
        // The version is judged before the layout is used, so that a file of a newer program is
        // refused with its own message rather than for a missing table.
        refuseUnknownVersion();
        readSchemaState();
        EPSG_Schema::requireTables(*connection_, path_, schemaState_);
    } catch (const DB::SQLiteException& e) {
        dropConnection();
        recordError("error opening Reference EPSG DB at: " + path_ + " :\n\n" + e.what());
    }
}

void EPSG_DB::openFile()
{
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    // SQLite creates a missing file but not a missing folder, so this case gets a message of its
    // own.
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        recordError("cannot create DB at: \n    " + path_ + "\nfolder does not exist");
        return;
    }
    try {
        // Asked before connecting, as opening for writing can create the file and would hide that
        // it is new.
        const bool existed = fs::exists(path_, ec);
        connection_ = std::make_unique<DB::SQLite>(path_, readOnly_ ? DB::SQLite::ReadOnly : DB::SQLite::ReadWrite);
        applyPragmas(readOnly_);
        refuseUnknownVersion();
        // A writable file goes through bringToCurrent, which may change the layout, so the state
        // is read after it. A read-only file is only checked for its tables.
        if (!readOnly_)
            EPSG_Schema::bringToCurrent(*connection_, path_, existed);
        readSchemaState();
        if (readOnly_)
            EPSG_Schema::requireTables(*connection_, path_, schemaState_);
    } catch (const DB::SQLiteException& e) {
        dropConnection();
        recordError("error creating DB at " + path_ + " :\n\n" + fileFailureText(e, path_));
    }
}

void EPSG_DB::openInMemory()
{
    try {
        // Each :memory: connection has a database of its own, new and empty, so there is no
        // version to refuse and the schema is created from scratch.
        connection_ = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
        applyPragmas(false);
        EPSG_Schema::createSchema(*connection_);
        readSchemaState();
    } catch (const DB::SQLiteException& e) {
        dropConnection();
        recordError(std::string("error opening in-memory EPSG DB\n\n(") + e.what() + ")");
    }
}

void EPSG_DB::applyPragmas(bool readOnly)
{
    DB::SQLite& db = *connection_;
    db.executeStatement("pragma encoding = utf8;");
    db.executeScalar("pragma locking_mode = normal;");
    if (inMemory_) {
        // Nothing in memory survives a crash anyway.
        db.executeStatement("pragma synchronous = off;");
        db.executeScalar("pragma journal_mode = memory;");
    } else if (!readOnly) {
        // A journal on disk synced fully at every commit: with a delete-mode
        // journal, normal syncing may lose or corrupt the last commits on a
        // power loss.
        db.executeStatement("pragma synchronous = full;");
        try {
            db.executeScalar("pragma journal_mode = delete;");
        } catch (const DB::SQLiteException&) {
            // A file another connection keeps in WAL mode stays so; that
            // journal is durable too.
        }
    }
    db.executeStatement("pragma temp_store = memory;");
    db.executeStatement("pragma cache_size = 10000;");
    db.setBusyTimeout(5000);
    if (!readOnly)
        db.executeStatement("pragma foreign_keys = on;");
}

// A file of a newer program may have columns in other places: it is read
// wrongly or, worse, written wrongly. A negative version is no layout at all.
void EPSG_DB::refuseUnknownVersion()
{
    const int version = EPSG_Schema::readUserVersion(*connection_);
    EPSG_Schema::refuseNegativeVersion(version, path_);
    if (version > EPSG_Schema::currentVersion) {
        throw DB::SQLiteException("EPSG database \"" + path_ + "\" has schema version " + std::to_string(version) +
                                  ", newer than version " + std::to_string(EPSG_Schema::currentVersion) +
                                  " of this program");
    }
}

// Called once the schema state is known, as each DAO receives it here. The DAOs of coordinate
// reference systems and of operations refer to each other, so one of the two links cannot go
// through a constructor and is set afterwards.
void EPSG_DB::makeDAOs()
{
    DB::SQLite& db = *connection_;
    db.setTransactionListener(this);
    const int state = schemaState_;
    // Every DAO is made after the DAOs it reads references through.
    areaDAO_ = std::make_unique<Area_EPSG_DAO>(db, state);
    extentDAO_ = std::make_unique<Extent_EPSG_DAO>(db, state);
    scopeDAO_ = std::make_unique<Scope_EPSG_DAO>(db, state);
    uomDAO_ = std::make_unique<UOM_EPSG_DAO>(db, state);
    usageDAO_ = std::make_unique<Usage_EPSG_DAO>(db, state);
    coordOpParmDAO_ = std::make_unique<CoordOpParm_EPSG_DAO>(db, state);
    coordOpParmValDAO_ = std::make_unique<CoordOpParmVal_EPSG_DAO>(db, state, *coordOpParmDAO_, *uomDAO_);
    coordOpMethodDAO_ = std::make_unique<CoordOpMethod_EPSG_DAO>(db, state, *coordOpParmDAO_);
    coordAxisNameDAO_ = std::make_unique<CoordAxisName_EPSG_DAO>(db, state);
    coordAxisDAO_ = std::make_unique<CoordAxis_EPSG_DAO>(db, state, *coordAxisNameDAO_, *uomDAO_);
    coordSysDAO_ = std::make_unique<CoordSys_EPSG_DAO>(db, state, *coordAxisDAO_);
    ellipsoidDAO_ = std::make_unique<Ellipsoid_EPSG_DAO>(db, state, *uomDAO_);
    primeMeridianDAO_ = std::make_unique<PrimeMeridian_EPSG_DAO>(db, state, *uomDAO_);
    datumEnsembleMemberDAO_ = std::make_unique<DatumEnsembleMember_EPSG_DAO>(db, state);
    datumDAO_ = std::make_unique<Datum_EPSG_DAO>(db, state, *ellipsoidDAO_, *primeMeridianDAO_, *areaDAO_,
                                                 *datumEnsembleMemberDAO_, *extentDAO_, *scopeDAO_);
    coordRefSysDAO_ = std::make_unique<CoordRefSys_EPSG_DAO>(db, state, *areaDAO_, *extentDAO_, *coordSysDAO_,
                                                             *datumDAO_, *scopeDAO_);
    coordOpDAO_ = std::make_unique<CoordOp_EPSG_DAO>(db, state, *areaDAO_, *extentDAO_, *coordRefSysDAO_,
                                                     *coordOpMethodDAO_, *coordOpParmValDAO_, *scopeDAO_, *uomDAO_);
    coordRefSysDAO_->setCoordOpDAO(coordOpDAO_.get());
    // Cached methods and operations follow writes of their usages and values.
    coordOpParmDAO_->setCoordOpMethodDAO(coordOpMethodDAO_.get());
    coordOpParmValDAO_->setCoordOpDAO(coordOpDAO_.get());

    // dao() uses the numeric value of an EntityType as the index into this list, so the order here
    // must follow the enumeration, and a new DAO goes to the place of its type.
    daoList_ = {areaDAO_.get(),
                coordAxisDAO_.get(),
                coordAxisNameDAO_.get(),
                coordOpDAO_.get(),
                coordOpMethodDAO_.get(),
                coordOpParmDAO_.get(),
                coordOpParmValDAO_.get(),
                coordRefSysDAO_.get(),
                coordSysDAO_.get(),
                datumDAO_.get(),
                datumEnsembleMemberDAO_.get(),
                ellipsoidDAO_.get(),
                extentDAO_.get(),
                primeMeridianDAO_.get(),
                scopeDAO_.get(),
                uomDAO_.get(),
                usageDAO_.get()};
    for (EPSG_DAO* dao : daoList_)
        dao->addObserver(this);
}

void EPSG_DB::destroyDAOs()
{
    // The list goes first, so that nothing walks over pointers to destroyed objects.
    daoList_.clear();
    // The users before the used.
    coordOpDAO_.reset();
    coordRefSysDAO_.reset();
    datumDAO_.reset();
    datumEnsembleMemberDAO_.reset();
    primeMeridianDAO_.reset();
    ellipsoidDAO_.reset();
    coordSysDAO_.reset();
    coordAxisDAO_.reset();
    coordAxisNameDAO_.reset();
    coordOpMethodDAO_.reset();
    coordOpParmValDAO_.reset();
    coordOpParmDAO_.reset();
    usageDAO_.reset();
    uomDAO_.reset();
    scopeDAO_.reset();
    extentDAO_.reset();
    areaDAO_.reset();
}

void EPSG_DB::populateBuiltInRows()
{
    const BuiltInRowsPopulator populator = currentPopulator();
    if (!populator)
        return;
    try {
        // Entities read while rows are still being written could be out of date soon after, so
        // nothing is to be cached until the populator is done.
        disableCaching();
        populator(*this);
        enableCaching();
        notifyObserversNow();
    } catch (const DB::SQLiteException& e) {
        // The DAOs refer to the connection and may keep statements of it, so they go first. From
        // then on the accessors throw.
        destroyDAOs();
        dropConnection();
        if (inMemory_)
            recordError(std::string("error opening in-memory EPSG DB\n\n(") + e.what() + ")");
        else
            recordError("error creating DB at " + path_ + " :\n\n" + fileFailureText(e, path_));
    }
}

// Remembers the connection's running count of inserted, updated and deleted rows. With 500 noted,
// a later update of one row makes it 501 and builtInRowsInPlace answers false, without any rows
// being compared.
void EPSG_DB::noteBuiltInRowsWritten()
{
    builtInRowsChanges_ = connection_ ? sqlite3_total_changes64(connection_->handle()) : -1;
}

// A noted count of -1 means that there was no connection to count on, or that a rollback made the
// note worthless. A database in a file answers false whatever the count.
bool EPSG_DB::builtInRowsInPlace() const
{
    return inMemory_ && connection_ && builtInRowsChanges_ >= 0
        && sqlite3_total_changes64(connection_->handle()) == builtInRowsChanges_;
}

// Called while another failure is being handled, so a second one from closing must not replace the
// first.
void EPSG_DB::dropConnection()
{
    if (!connection_)
        return;
    try {
        connection_->close();
    } catch (const DB::SQLiteException&) {
        // Closed anyway once the last statement goes.
    }
    connection_.reset();
}

void EPSG_DB::recordError(const std::string& text)
{
    hasError_ = true;
    errorText_ = text;
}

// --- queries -------------------------------------------------------------------

std::string EPSG_DB::errorText() const
{
    if (!errorText_.empty())
        return errorText_;
    if (connection_)
        return std::string();
    return "could not open database";
}

DB::SQLite& EPSG_DB::connection() const
{
    return required(connection_);
}

// A type whose value lies past the list gives null, as does each type after a failed open; the
// typed accessors below throw std::logic_error instead.
EPSG_DAO* EPSG_DB::dao(EntityType type) const
{
    const auto index = static_cast<std::size_t>(type);
    return index < daoList_.size() ? daoList_[index] : nullptr;
}

Area_EPSG_DAO& EPSG_DB::areaDAO() const { return required(areaDAO_); }
CoordAxis_EPSG_DAO& EPSG_DB::coordAxisDAO() { return required(coordAxisDAO_); }
CoordAxisName_EPSG_DAO& EPSG_DB::coordAxisNameDAO() const { return required(coordAxisNameDAO_); }
CoordOp_EPSG_DAO& EPSG_DB::coordOpDAO() const { return required(coordOpDAO_); }
CoordOpMethod_EPSG_DAO& EPSG_DB::coordOpMethodDAO() const { return required(coordOpMethodDAO_); }
CoordOpParm_EPSG_DAO& EPSG_DB::coordOpParmDAO() const { return required(coordOpParmDAO_); }
CoordOpParmVal_EPSG_DAO& EPSG_DB::coordOpParmValDAO() const { return required(coordOpParmValDAO_); }
CoordRefSys_EPSG_DAO& EPSG_DB::coordRefSysDAO() const { return required(coordRefSysDAO_); }
CoordSys_EPSG_DAO& EPSG_DB::coordSysDAO() { return required(coordSysDAO_); }
Datum_EPSG_DAO& EPSG_DB::datumDAO() const { return required(datumDAO_); }
DatumEnsembleMember_EPSG_DAO& EPSG_DB::datumEnsembleMemberDAO() const { return required(datumEnsembleMemberDAO_); }
Ellipsoid_EPSG_DAO& EPSG_DB::ellipsoidDAO() const { return required(ellipsoidDAO_); }
Extent_EPSG_DAO& EPSG_DB::extentDAO() const { return required(extentDAO_); }
PrimeMeridian_EPSG_DAO& EPSG_DB::primeMeridianDAO() const { return required(primeMeridianDAO_); }
Scope_EPSG_DAO& EPSG_DB::scopeDAO() const { return required(scopeDAO_); }
UOM_EPSG_DAO& EPSG_DB::uomDAO() { return required(uomDAO_); }
Usage_EPSG_DAO& EPSG_DB::usageDAO() const { return required(usageDAO_); }

std::string EPSG_DB::recentCodesPath() const
{
    // In memory there is no folder to go by, so the name is relative to the working directory.
    if (path_.empty())
        return "recent_codes.ini";
    return (fs::path(path_).parent_path() / "recent_codes.ini").string();
}

bool EPSG_DB::operator==(const EPSG_DB& other) const
{
    // Two in-memory databases are equal only when they are the same object, as both have an empty
    // path. The kind does not count: a reference and a working database on one file are equal.
    if (inMemory_ && other.inMemory_)
        return this == &other;
    if (inMemory_ != other.inMemory_)
        return false;
    return path_ == other.path_;
}

// --- schema ----------------------------------------------------------------------

void EPSG_DB::readSchemaState()
{
    schemaState_ = EPSG_Schema::readSchemaState(connection_.get());
}

void EPSG_DB::writeUserVersion(int version)
{
    EPSG_Schema::writeUserVersion(connection(), version);
    readSchemaState();
}

bool EPSG_DB::hasColumn(const std::string& table, const std::string& column)
{
    return EPSG_Schema::hasColumn(connection(), table, column);
}

std::string EPSG_DB::firstUnreadableValue()
{
    // Reading stops at the first bad value and the exception's text is the result. An empty text
    // means that no such value was met, which also holds after a failed open, when the list is
    // empty. Other exceptions pass through.
    try {
        for (EPSG_DAO* dao : daoList_) {
            // The areas' table belongs to the version-9 layout only.
            if (EPSG_Schema::hasTable(connection(), dao->tableName()))
                dao->readEveryRow();
        }
    } catch (const DB::UnreadableValue& e) {
        return e.what();
    }
    return {};
}

// --- changes and notification ----------------------------------------------------

void EPSG_DB::addObserver(EPSG_DB_Observer* observer)
{
    if (observer != nullptr)
        observers_.push_back(observer);
}

void EPSG_DB::removeObserver(EPSG_DB_Observer* observer)
{
    // Removes every entry of the observer, so one call undoes repeated additions.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// An observer added during a round is not in the copy and first hears of the next change.
template <class Call>
void EPSG_DB::tellObservers(Call call)
{
    // Observers may add or remove observers while they are told; one removed
    // meanwhile is not called any more.
    const std::vector<EPSG_DB_Observer*> round = observers_;
    for (EPSG_DB_Observer* observer : round) {
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            call(observer);
    }
}

bool EPSG_DB::inTransaction() const
{
    return connection_ && connection_->transactionDepth() > 0;
}

void EPSG_DB::transactionBegun()
{
    changedTypes_.clear();
    manyChanges_ = false;
}

void EPSG_DB::transactionEnded(bool committed)
{
    // Taken out before anyone is told, as an observer may begin a transaction, and
    // transactionBegun would clear the set.
    std::set<EntityType> changed;
    changed.swap(changedTypes_);
    const bool many = manyChanges_;
    manyChanges_ = false;
    if (closing_)
        return;
    if (!committed) {
        // A rollback does not lower SQLite's count of changes, so a note made inside the
        // transaction could still match although the rows are gone.
        builtInRowsChanges_ = -1;
        // What the transaction wrote is gone: everything may differ from
        // what the observers were shown.
        if (many || !changed.empty())
            tellObservers([](EPSG_DB_Observer* observer) { observer->databaseChanged(); });
        return;
    }
    if (many) {
        tellObservers([](EPSG_DB_Observer* observer) { observer->databaseChanged(); });
        return;
    }
    // By now the connection must report no open transaction, or entityTypeChanged would only
    // collect the types again.
    for (EntityType type : changed)
        entityTypeChanged(type);
}

void EPSG_DB::entityTypeChanged(EntityType type)
{
    if (!inTransaction()) {
        tellObservers([type](EPSG_DB_Observer* observer) { observer->entitiesChanged(type); });
        return;
    }
    // Up to four types are announced one by one. With four held, any further change, even of a
    // type among them, makes the end of the transaction announce databaseChanged once instead.
    if (changedTypes_.size() < 4)
        changedTypes_.insert(type);
    else
        manyChanges_ = true;
}

void EPSG_DB::announceDatabaseChanged()
{
    // Inside a transaction the news waits for its end, where it replaces the notices per type.
    if (inTransaction()) {
        manyChanges_ = true;
        return;
    }
    tellObservers([](EPSG_DB_Observer* observer) { observer->databaseChanged(); });
}

// The caches are emptied before the observers hear of it, so that what they read again comes from
// the tables. Pointers to cached entities are invalid afterwards.
void EPSG_DB::notifyObserversNow()
{
    for (EPSG_DAO* dao : daoList_)
        dao->clearCache();
    if (!closing_)
        announceDatabaseChanged();
}

void EPSG_DB::disableCaching()
{
    for (EPSG_DAO* dao : daoList_)
        dao->setCaching(false);
}

void EPSG_DB::enableCaching()
{
    for (EPSG_DAO* dao : daoList_)
        dao->setCaching(true);
}

}  // namespace Domain::EPSG

namespace Domain {

// Only a reference database is queried; the others answer with a fixed word. A reference database
// without the history table, or with an empty one, gives a default result.
DBVersion DBVersion::read(EPSG::EPSG_DB& db)
{
    DBVersion result;
    if (!db.isReference()) {
        result.version = db.isUser() ? "USER" : "WORKING";
        return result;
    }
    if (db.hasError())
        return result;
    DB::SQLite& connection = db.connection();
    if (connection.executeScalar("select count(*) from sqlite_master where name ='epsg_versionhistory' and "
                                 "type='table'") == 0)
        return result;
    // The row with the highest version_history_code is taken as the newest. The code is selected
    // as well, to name the row in the error text when its date does not read.
    auto row = connection.query("select version_number, version_date, version_history_code from "
                                "epsg_versionhistory order by version_history_code desc limit 1");
    if (!row)
        return result;
    result.version = row->columnText(0);
    try {
        result.versionDate = row->getDate(1);
    } catch (const std::invalid_argument&) {
        throw DB::UnreadableValue(DB::unreadableValueText("EPSG database", db.path(), "epsg_versionhistory",
                                                          "code " + row->columnText(2), "version_date",
                                                          row->columnText(1), "a date"));
    }
    result.origin = "EPSG";
    return result;
}

}  // namespace Domain
