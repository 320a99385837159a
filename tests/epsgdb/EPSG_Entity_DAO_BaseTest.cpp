/*
 * Tests the DAO base class for caching, writing, deleting and transactions, mostly on an in-memory
 * SQLite database with two small tables. A fake entity counts its live objects, a fake mapper
 * carries its three columns, and a fake DAO ties both to the base class and can be told to refuse
 * writes or deletes. The fixture builds database, DAO and observer anew for every test, and its
 * teardown destroys the DAO before checking that no entity is left alive. One test watches commits
 * through a second connection to a file, and the last repeats the store path with the real unit
 * mapper and the entity factory.
 */
#include "epsgdb/EPSG_Entity_DAO_Base.h"

#include "DAOTestSupport.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/UOM_DBMapper.h"
#include "epsg/model/EPSG_EntityFactory.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace DAOTestSupport;

namespace {

// An entity that counts its live objects, with one reference to another of
// its kind.
class FakeEntity : public Entity {
public:
    // Shared by the whole process, so SetUp puts it back to zero before each fixture test.
    static inline int live = 0;

    FakeEntity() : Entity(EntityType::Scope) { ++live; }
    // Written by hand because a defaulted copy constructor would not raise the count, while the
    // destructor would still lower it. The reference is copied as a pointer, so a copy points at
    // the same target as its source until references are resolved again.
    FakeEntity(const FakeEntity& other)
        : Entity(other), code(other.code), name(other.name), refCode(other.refCode), ref(other.ref)
    {
        ++live;
    }
    // Assignment neither creates nor destroys an object, so the count stays as it is.
    FakeEntity& operator=(const FakeEntity&) = default;
    ~FakeEntity() override { --live; }

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    void describe(std::vector<std::string>&, int) const override {}
    // Copies the stored columns but not ref, which therefore still belongs to the old refCode
    // until resolveReferences runs. The cast throws std::bad_cast for an entity of another type.
    void copyFrom(const Entity& other) override
    {
        const auto& o = dynamic_cast<const FakeEntity&>(other);
        code = o.code;
        name = o.name;
        refCode = o.refCode;
    }

    int code = 0;
    std::string name;
    int refCode = 0;
    // Borrowed and not deleted here; it is valid only while the DAO still holds the target.
    FakeEntity* ref = nullptr;
};

class FakeMapper : public EntityDBMapper<FakeEntity> {
public:
    using EntityDBMapper<FakeEntity>::EntityDBMapper;

    // Reads by position, in the order in which the table declares its columns. Setting ref is left
    // to the DAO, since one row does not contain the target.
    void readRow(const DB::SQLiteResult& row, FakeEntity& e) const override
    {
        e.code = row.columnInt(0);
        e.name = row.columnText(1);
        e.refCode = row.columnInt(2);
    }
    // The code comes last here, as in the update statement, so a single bindValues serves both and
    // can ignore its flag.
    std::string insertSql() const override { return "insert into fake (name, ref_code, code) values (?, ?, ?)"; }
    std::string updateSql() const override { return "update fake set name = ?, ref_code = ? where code = ?"; }
    void bindValues(const FakeEntity& e, DB::SQLiteQuery& q, bool) const override
    {
        q.bindText(e.name);
        q.bindInt(e.refCode);
        q.bindInt(e.code);
    }
};

// fake_dependent has neither key nor foreign key, so its rows change only through explicit
// statements, and counting them shows whether a write was taken back.
const char* const fakeSchema = R"(
create table fake (code integer primary key, name text not null, ref_code integer, deprecated integer not null default 0);
create table fake_dependent (code integer not null, note text);
)";

class FakeDAO : public EPSG_Entity_DAO_Base<FakeEntity> {
public:
    // User codes start at 33000, which is what StoreNewGivesTheNextUserCode expects for the first
    // new entity. The mapper works on the same connection as the DAO, so both take part in the
    // same transactions.
    explicit FakeDAO(DB::SQLite& db)
        : EPSG_Entity_DAO_Base<FakeEntity>(db, "fake", "code", "name", "", true, 33000,
                                           std::make_unique<FakeMapper>(db, 2))
    {
    }

    // getByCode may come back here for the target's own reference, so a chain of rows is resolved
    // by recursion; CyclicReferencesEnd checks that a ring of rows ends it. The counter rises once
    // per call, which lets tests tell a fresh read from a cache hit.
    void resolveReferences(FakeEntity& e) override
    {
        ++resolved;
        e.ref = getByCode(e.refCode);
    }
    bool update(const FakeEntity& e) override { return write(e, true); }
    bool insert(const FakeEntity& e) override { return write(e, false); }
    // Deletes first and answers afterwards, so a refusal arrives when the dependent rows are
    // already gone and has to be undone by a rollback.
    bool deleteDependents(std::int32_t code) override
    {
        connection().executeStatement("delete from fake_dependent where code = " + std::to_string(code));
        return allowDelete;
    }

    int resolved = 0;
    bool refuseWrites = false;
    bool allowDelete = true;

private:
    // A refused write may already have written a dependent row.
    bool write(const FakeEntity& e, bool forUpdate)
    {
        // A successful write leaves this row behind too, which is why
        // WritesNestInACallersTransaction ends with one dependent row.
        connection().executeStatement("insert into fake_dependent values (" + std::to_string(e.code) + ", 'written')");
        if (refuseWrites)
            return false;
        return forUpdate ? mapper().update(e) : mapper().insert(e);
    }
};

class EntityDAOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeEntity::live = 0;
        db = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
        db->executeScript(fakeSchema);
        dao = std::make_unique<FakeDAO>(*db);
        dao->addObserver(&observer);
    }

    void TearDown() override
    {
        // The DAO owns the cached entities, so the count means something only after it is gone.
        // Entities held by locals of the test body have been destroyed by then.
        dao.reset();
        EXPECT_EQ(FakeEntity::live, 0) << "the DAO leaves entities behind";
    }

    // Writes past the DAO, so neither its cache nor the observer learns of the row.
    void insertRow(int code, const std::string& name, int refCode = 0)
    {
        db->executeStatement("insert into fake (code, name, ref_code) values (" + std::to_string(code) + ", " +
                             DB::SQLite::quoted(name) + ", " + std::to_string(refCode) + ")");
    }

    // Asks the table and not the cache, so it shows what was really written.
    std::string storedName(int code)
    {
        auto row = db->query("select name from fake where code = " + std::to_string(code));
        return row ? row->columnText(0) : "<no row>";
    }

    std::unique_ptr<FakeEntity> make(int code, const std::string& name, int refCode = 0)
    {
        auto e = std::make_unique<FakeEntity>();
        e->code = code;
        e->name = name;
        e->refCode = refCode;
        return e;
    }

    // Declared before the DAO, which keeps using this connection, so that it is destroyed after
    // it.
    std::unique_ptr<DB::SQLite> db;
    std::unique_ptr<FakeDAO> dao;
    RecordingObserver observer;
};

TEST_F(EntityDAOTest, GetByCodeReadsOnceAndSharesTheObject)
{
    insertRow(1, "one");
    insertRow(2, "two", 1);
    {
        // An entity without a reference has refCode 0, so this lookup is common and must answer
        // null without running a statement.
        StatementCounter counter(*db);
        EXPECT_EQ(dao->getByCode(0), nullptr);
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(dao->getByCode(99), nullptr);

    // Reading 2 also reads 1 through the reference, so the later lookup of 1 must return the
    // pointer already stored in ref.
    FakeEntity* two = dao->getByCode(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->name, "two");
    FakeEntity* one = dao->getByCode(1);
    EXPECT_EQ(two->ref, one);  // resolved through the cache
    {
        StatementCounter counter(*db);
        EXPECT_EQ(dao->getByCode(2), two);
        EXPECT_EQ(counter.count(), 0);
    }
    // One for 2 and one for 1; the unknown code 99 and the cache hits resolve nothing.
    EXPECT_EQ(dao->resolved, 2);

    // The objects are freed here, so one and two dangle from now on.
    dao->clearCache();
    EXPECT_EQ(FakeEntity::live, 0);
    FakeEntity* again = dao->getByCode(2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name, "two");
    // Reading 2 again brought 1 back with it.
    EXPECT_EQ(dao->cacheSize(), 2u);
}

TEST_F(EntityDAOTest, CachingOffReadsNewObjectsThatTheDAOStillHolds)
{
    insertRow(1, "one");
    insertRow(2, "two", 1);
    FakeEntity* cachedOne = dao->getByCode(1);
    dao->setCaching(false);

    FakeEntity* first = dao->getByCode(2);
    FakeEntity* second = dao->getByCode(2);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // Entries made while caching was on are still found.
    EXPECT_EQ(first->ref, cachedOne);
    EXPECT_EQ(dao->getByCode(1), cachedOne);
    // Just 1 counts, as the objects for 2 were read after caching was switched off.
    EXPECT_EQ(dao->cacheSize(), 1u);

    std::vector<FakeEntity*> list;
    dao->getAll(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], cachedOne);
    EXPECT_NE(list[1], first);

    // The cached 1, two separate reads of 2, and one more object for 2 made by getAll. The DAO
    // owns the uncached ones as well, so clearCache has to free all four.
    EXPECT_EQ(FakeEntity::live, 4);
    dao->clearCache();
    EXPECT_EQ(FakeEntity::live, 0);
}

TEST_F(EntityDAOTest, CyclicReferencesEnd)
{
    // 1 leads to 2, 2 to 3 and 3 back to 1, so three steps along ref must end at the starting
    // object. Row 4 refers to itself.
    insertRow(1, "one", 2);
    insertRow(2, "two", 3);
    insertRow(3, "three", 1);
    insertRow(4, "self", 4);
    for (bool caching : {true, false}) {
        SCOPED_TRACE(caching ? "caching" : "not caching");
        // Needed for the second pass: entries left from the first would still be found with
        // caching off and would hide an endless recursion.
        dao->clearCache();
        dao->setCaching(caching);
        FakeEntity* one = dao->getByCode(1);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(one->ref, nullptr);
        ASSERT_NE(one->ref->ref, nullptr);
        EXPECT_EQ(one->ref->ref->ref, one);
        FakeEntity* self = dao->getByCode(4);
        EXPECT_EQ(self->ref, self);
    }
}

TEST_F(EntityDAOTest, GetAllUsesTheCache)
{
    insertRow(3, "c");
    insertRow(1, "b");
    insertRow(2, "a");
    FakeEntity* two = dao->getByCode(2);

    // The four nulls show that getAll replaces the content of the list and does not append to it.
    std::vector<FakeEntity*> list{nullptr, nullptr, nullptr, nullptr};
    dao->getAll(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->code, 1);
    EXPECT_EQ(list[1], two);
    // One from the earlier getByCode(2), two from the rows 1 and 3 that getAll had to read.
    EXPECT_EQ(dao->resolved, 3);

    std::vector<FakeEntity*> again;
    dao->getAll(again);
    EXPECT_EQ(again, list);
    EXPECT_EQ(dao->resolved, 3);
    EXPECT_EQ(FakeEntity::live, 3);

    dao->setSortColumn("name");
    dao->getAll(again, FilterFieldByString("name", "c"));
    // The name c belongs to code 3, which is the third entry of the list ordered by code; a
    // filtered read must return that same cached object.
    EXPECT_EQ(again, std::vector<FakeEntity*>({list[2]}));
    dao->getAll(again, SimpleFilter(30));
    ASSERT_EQ(again.size(), 3u);
    // Sorted by name, the row with code 2 now comes first.
    EXPECT_EQ(again[0]->name, "a");
}

// Storing an entity whose code is cached under another object leaves no
// stale object: the cached one takes the stored columns and references.
TEST_F(EntityDAOTest, UpdateRefreshesTheCachedObject)
{
    insertRow(1, "one");
    insertRow(2, "two");
    insertRow(3, "three", 1);
    FakeEntity* cached = dao->getByCode(3);
    ASSERT_EQ(cached->ref, dao->getByCode(1));

    // The copy starts with the cached object's ref to 1. Only name and refCode are edited, so a
    // ref to 2 afterwards shows that store resolved it anew.
    FakeEntity edited(*cached);
    edited.name = "Côte d'Ivoire";
    edited.refCode = 2;
    // A raw pointer leaves ownership with the caller. edited lives on the stack, so the DAO must
    // not keep its address.
    ASSERT_TRUE(dao->store(&edited));

    EXPECT_EQ(storedName(3), "Côte d'Ivoire");
    EXPECT_EQ(dao->getByCode(3), cached);
    EXPECT_EQ(cached->name, "Côte d'Ivoire");
    EXPECT_EQ(cached->refCode, 2);
    EXPECT_EQ(cached->ref, dao->getByCode(2));
    EXPECT_EQ(edited.ref, dao->getByCode(2));
    EXPECT_EQ(observer.heard, std::vector<EntityType>({EntityType::Scope}));

    // An owned copy stays with the caller; the cached object follows it.
    StoredEntity<FakeEntity> result = dao->store(make(3, "renamed", 0));
    ASSERT_TRUE(result);
    ASSERT_NE(result.owned, nullptr);
    EXPECT_EQ(result.entity, result.owned.get());
    EXPECT_EQ(cached->name, "renamed");
    EXPECT_EQ(cached->ref, nullptr);

    // Storing the cached object itself.
    cached->name = "direct";
    EXPECT_TRUE(dao->store(cached));
    EXPECT_EQ(storedName(3), "direct");
    EXPECT_EQ(dao->cacheSize(), 3u);
}

TEST_F(EntityDAOTest, InsertCachesAnOwnedEntity)
{
    StoredEntity<FakeEntity> result = dao->store(make(5, "five"));
    ASSERT_TRUE(result);
    // A null owned means that the DAO has taken the object, so result.get() must be the pointer in
    // the cache.
    EXPECT_EQ(result.owned, nullptr);
    EXPECT_EQ(dao->getByCode(5), result.get());
    EXPECT_EQ(storedName(5), "five");

    // An entity the caller keeps is written but not taken.
    FakeEntity kept;
    kept.code = 6;
    kept.name = "six";
    ASSERT_TRUE(dao->store(&kept));
    // The lookup reads the row into an object of the DAO's own, as a cached address of a local
    // would dangle after the test.
    EXPECT_NE(dao->getByCode(6), &kept);

    dao->setCaching(false);
    StoredEntity<FakeEntity> notCached = dao->store(make(7, "seven"));
    ASSERT_TRUE(notCached);
    // With caching off nothing is taken, so the caller gets the entity back although the write
    // succeeded.
    ASSERT_NE(notCached.owned, nullptr);
    EXPECT_EQ(observer.heard.size(), 3u);
}

TEST_F(EntityDAOTest, InsertOverAStaleCacheEntryRefreshesIt)
{
    insertRow(1, "one");
    FakeEntity* cached = dao->getByCode(1);
    db->executeStatement("delete from fake where code = 1");  // behind the DAO's back

    StoredEntity<FakeEntity> result = dao->store(make(1, "new one"));
    ASSERT_TRUE(result);
    // An insert under a cached code returns the cached object and destroys the one passed in, so
    // pointers held elsewhere stay valid and one object is alive. The update in the test above
    // hands the passed copy back instead.
    EXPECT_EQ(result.get(), cached);
    EXPECT_EQ(cached->name, "new one");
    EXPECT_EQ(FakeEntity::live, 1);

    // The same through the entity model's interface.
    EPSG_Entity_DAO<FakeEntity>& model = *dao;
    EXPECT_EQ(model.putInCache(make(1, "again")), cached);
    EXPECT_EQ(cached->name, "again");
    EXPECT_EQ(FakeEntity::live, 1);
}

TEST_F(EntityDAOTest, RefusedWritesChangeNothing)
{
    insertRow(1, "one");
    FakeEntity* cached = dao->getByCode(1);
    dao->refuseWrites = true;

    FakeEntity edited(*cached);
    edited.name = "changed";
    EXPECT_FALSE(dao->store(&edited));
    // The cached object may take new values only once the write has succeeded.
    EXPECT_EQ(cached->name, "one");

    StoredEntity<FakeEntity> result = dao->store(make(2, "two"));
    EXPECT_FALSE(result);
    ASSERT_NE(result.owned, nullptr);  // handed back
    EXPECT_EQ(result.owned->name, "two");
    EXPECT_EQ(dao->cacheSize(), 1u);
    EXPECT_TRUE(observer.heard.empty());
    // What the refused writes wrote went with them.
    EXPECT_EQ(rowCount(*db, "fake_dependent"), 0);
    // Depth 0 shows that the refused stores left no transaction open.
    EXPECT_EQ(db->transactionDepth(), 0);
    // The cast names the raw-pointer overload. A null entity counts as a failed store.
    EXPECT_FALSE(dao->store(static_cast<FakeEntity*>(nullptr)));
}

TEST_F(EntityDAOTest, StoreNewGivesTheNextUserCode)
{
    // 4326 lies below the user range, so it does not influence the next code, and the first new
    // entity still gets 33000.
    insertRow(4326, "EPSG");
    StoredEntity<FakeEntity> first = dao->storeNew();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, 33000);
    // Code 0 marks an entity that has no code yet; one with its own code, such as 123 below, keeps
    // it.
    StoredEntity<FakeEntity> second = dao->storeNew(make(0, "named"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->code, 33001);
    EXPECT_EQ(dao->getByCode(33001), second.get());
    StoredEntity<FakeEntity> coded = dao->storeNew(make(123, "own code"));
    EXPECT_EQ(coded->code, 123);

    dao->refuseWrites = true;
    EXPECT_FALSE(dao->storeNew(make(0, "refused")));
    dao->refuseWrites = false;

    // With this code taken there is no next one, so storeNew has to fail and must not go on to
    // 60000000.
    insertRow(59999999, "last user code");
    EXPECT_FALSE(dao->storeNew());
    EXPECT_FALSE(dao->exists(60000000));
    // The three stored entities; those of the refused and failed calls went away with their
    // temporary results.
    EXPECT_EQ(FakeEntity::live, 3);
}

TEST_F(EntityDAOTest, DeleteByCode)
{
    insertRow(1, "one");
    insertRow(2, "two", 1);
    db->executeStatement("insert into fake_dependent values (1, 'dependent')");
    FakeEntity* two = dao->getByCode(2);
    FakeEntity* one = dao->getByCode(1);

    EXPECT_FALSE(dao->deleteByCode(9));
    EXPECT_TRUE(observer.heard.empty());

    dao->allowDelete = false;
    EXPECT_FALSE(dao->deleteByCode(1));
    EXPECT_EQ(storedName(1), "one");
    EXPECT_EQ(rowCount(*db, "fake_dependent"), 1);  // taken back with the refusal
    EXPECT_EQ(dao->getByCode(1), one);

    dao->allowDelete = true;
    EXPECT_TRUE(dao->deleteByCode(1));
    EXPECT_EQ(storedName(1), "<no row>");
    EXPECT_EQ(rowCount(*db, "fake_dependent"), 0);
    EXPECT_EQ(dao->getByCode(1), nullptr);
    EXPECT_EQ(observer.heard, std::vector<EntityType>({EntityType::Scope}));
    // Gone from the cache, but alive for what still points at it until the
    // cache is cleared.
    EXPECT_EQ(two->ref, one);
    EXPECT_EQ(FakeEntity::live, 2);
    dao->clearCache();
    EXPECT_EQ(FakeEntity::live, 0);

    // Caching off: the deleted entity still leaves the cache.
    insertRow(3, "three");
    // Cached while caching is still on. If the entry survived the delete, the last lookup would
    // return it although the row is gone.
    dao->getByCode(3);
    dao->setCaching(false);
    EXPECT_TRUE(dao->deleteByCode(3));
    EXPECT_EQ(dao->getByCode(3), nullptr);
}

TEST_F(EntityDAOTest, FailedDeleteRollsBackItsDependents)
{
    insertRow(1, "one");
    db->executeStatement("insert into fake_dependent values (1, 'dependent')");
    // ABORT undoes the failing statement and leaves the transaction open, so dependents deleted
    // before it come back only through the DAO's own rollback.
    db->executeStatement(
        "create trigger keep_one before delete on fake begin select raise(abort, 'kept'); end;");
    FakeEntity* one = dao->getByCode(1);

    EXPECT_THROW(dao->deleteByCode(1), DB::SQLiteException);
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(rowCount(*db, "fake_dependent"), 1);
    EXPECT_EQ(dao->getByCode(1), one);
    EXPECT_TRUE(observer.heard.empty());
}

TEST_F(EntityDAOTest, WritesNestInACallersTransaction)
{
    insertRow(1, "one");
    FakeEntity* one = dao->getByCode(1);
    {
        DB::SQLiteTransaction outer(*db);
        // A refused write inside takes back what it wrote, and only that:
        // the caller's transaction goes on.
        dao->refuseWrites = true;
        EXPECT_FALSE(dao->store(make(2, "two")));
        dao->refuseWrites = false;
        // Depth 1 is the caller's transaction; the refused store has closed the level it opened.
        EXPECT_EQ(db->transactionDepth(), 1);
        EXPECT_EQ(rowCount(*db, "fake_dependent"), 0);

        ASSERT_TRUE(dao->store(make(3, "three")));
        EXPECT_TRUE(dao->deleteByCode(1));
        EXPECT_EQ(db->transactionDepth(), 1);
        outer.commit();
    }
    // This is the row written along with 3. Deleting 1 removed dependents of code 1, of which
    // there were none.
    EXPECT_EQ(rowCount(*db, "fake_dependent"), 1);
    EXPECT_EQ(storedName(3), "three");
    EXPECT_EQ(storedName(1), "<no row>");
    EXPECT_NE(one, nullptr);
    EXPECT_EQ(dao->getByCode(1), nullptr);
}

// The cache never answers what a rolled-back transaction wrote.
TEST_F(EntityDAOTest, CallersRollbackLeavesNoStaleCacheEntry)
{
    insertRow(1, "one");
    FakeEntity* one = dao->getByCode(1);
    {
        DB::SQLiteTransaction outer(*db);
        FakeEntity edited(*one);
        edited.name = "edited";
        // The cached object takes the new name although nothing is committed yet, so the rollback
        // must also reach the cache.
        ASSERT_TRUE(dao->store(&edited));
        ASSERT_TRUE(dao->store(make(2, "two")));
        EXPECT_EQ(dao->getByCode(1)->name, "edited");
        // destroyed without commit: rolled back
    }
    EXPECT_EQ(storedName(1), "one");
    EXPECT_EQ(dao->getByCode(2), nullptr);
    FakeEntity* reread = dao->getByCode(1);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->name, "one");

    // A committed transaction keeps the cache.
    {
        DB::SQLiteTransaction outer(*db);
        ASSERT_TRUE(dao->store(make(4, "four")));
        outer.commit();
    }
    FakeEntity* four = dao->getByCode(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(dao->getByCode(4), four);
    // The entry from before the transaction survives the commit as well, not just the one stored
    // inside it.
    EXPECT_EQ(dao->getByCode(1), reread);
}

// Only the outermost transaction reaches the file: another connection sees
// the stores once the caller commits.
TEST(EntityDAOFileTest, StoresBecomeVisibleWithTheOutermostCommit)
{
    // The process id keeps test programs running side by side from using the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dao_nested_" + std::to_string(::getpid()) + ".db")).string();
    // A file left by an interrupted run would already contain the tables, and the plain create
    // statements would fail on it.
    std::filesystem::remove(path);
    {
        DB::SQLite db(path, DB::SQLite::ReadWrite);
        db.executeScript(fakeSchema);
        // Opened once the script has created the file. Being a connection of its own, it sees
        // committed data only.
        DB::SQLite reader(path, DB::SQLite::ReadOnly);
        FakeDAO dao(db);
        {
            DB::SQLiteTransaction outer(db);
            {
                DB::SQLiteTransaction inner(db);
                auto seven = std::make_unique<FakeEntity>();
                seven->code = 7;
                ASSERT_TRUE(dao.store(std::move(seven)));
                ASSERT_TRUE(dao.storeNew());
                inner.commit();
            }
            EXPECT_EQ(rowCount(reader, "fake"), 0);
            outer.commit();
        }
        // Codes 7 and 33000.
        EXPECT_EQ(rowCount(reader, "fake"), 2);
        EXPECT_EQ(db.transactionDepth(), 0);
    }
    std::filesystem::remove(path);
}

// The real unit mapper and the entity model's factory, through the
// interface the model saves with.
class UnitDAO : public EPSG_Entity_DAO_Base<UOM> {
public:
    // Here user codes start at 45000, which the test below expects for its new unit.
    explicit UnitDAO(DB::SQLite& db)
        : EPSG_Entity_DAO_Base<UOM>(db, "epsg_unitofmeasure", "uom_code", "unit_of_meas_name", "", true, 45000,
                                    std::make_unique<UOM_DBMapper>(db, 2))
    {
    }
    void resolveReferences(UOM& unit) override
    {
        // A base unit such as the metre names itself as its target. It is linked directly, without
        // a lookup of the unit that is just being resolved.
        unit.targetUOM = unit.targetUOMCode == unit.code ? &unit : getByCode(unit.targetUOMCode);
    }
    bool update(const UOM& unit) override { return mapper().update(unit); }
    bool insert(const UOM& unit) override { return mapper().insert(unit); }
};

TEST(UnitDAOTest, FactoryStoresThroughTheDAO)
{
    auto db = schemaDb();
    db->executeScript(R"(
insert into epsg_unitofmeasure values (9001, 'metre', 'length', 9001, 1, 1, '', '', 'EPSG', '2020-01-01', '', 0);
insert into epsg_unitofmeasure values (9002, 'foot', 'length', 9001, 0.3048, 1, '', '', 'EPSG', '2020-01-01', '', 0);
)");
    UnitDAO dao(*db);
    RecordingObserver observer;
    dao.addObserver(&observer);

    UOM* foot = dao.getByCode(9002);
    UOM* metre = dao.getByCode(9001);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->targetUOM, metre);
    EXPECT_EQ(metre->targetUOM, metre);

    // A new unit under the next user code, taken into the cache.
    auto unit = std::make_unique<UOM>();
    unit->name = "chain";
    unit->type = static_cast<int>(UOMType::Length);
    unit->targetUOMCode = 9001;
    StoredEntity<UOM> chain = EPSG_EntityFactory::storeNew<UOM>(dao, std::move(unit));
    ASSERT_TRUE(chain);
    // No code was set on the unit, so it gets the first user code, and the DAO keeps the object.
    EXPECT_EQ(chain->code, 45000);
    EXPECT_EQ(chain.owned, nullptr);
    EXPECT_EQ(dao.getByCode(45000), chain.get());
    EXPECT_EQ(chain->targetUOM, metre);

    // A cached unit changed and saved.
    foot->factorB = 0.3048006096;
    EXPECT_TRUE(EPSG_EntityFactory::save<UOM>(dao, foot));
    // Forces the next lookup to read the row, so the factor is compared with what was stored.
    // foot, metre and the entity in chain dangle from here on.
    dao.clearCache();
    EXPECT_DOUBLE_EQ(dao.getByCode(9002)->factorB, 0.3048006096);
    EXPECT_EQ(observer.heard, std::vector<EntityType>({EntityType::UOM, EntityType::UOM}));

    // A separate copy of a cached unit, stored under its code: the cached
    // object takes the new values instead of staying stale.
    UOM* cachedFoot = dao.getByCode(9002);
    auto edited = std::make_unique<UOM>();
    edited->copyFrom(*cachedFoot);
    edited->name = "foot (edited)";
    // copyFrom brought code 9002 along, so no new code is given. Through the factory the result is
    // the cached object, whereas store on the DAO handed an updated copy back.
    StoredEntity<UOM> stored = EPSG_EntityFactory::storeNew<UOM>(dao, std::move(edited));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.get(), cachedFoot);
    EXPECT_EQ(dao.getByCode(9002)->name, "foot (edited)");

    // Summaries of the units that are lengths, through the filter family.
    std::vector<EntitySummary> list;
    dao.summaries(list, CombinedFilter(SimpleFilter(28), SimpleFilter(30)));
    // Metre, foot and chain, in code order 9001, 9002 and 45000, which puts chain last.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].name, "chain");
}

}  // namespace
