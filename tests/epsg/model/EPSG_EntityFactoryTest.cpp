#include "epsg/model/EPSG_EntityFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "epsg/model/Area.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/DatumEnsembleMember.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"
#include "epsg/model/Usage.h"

using namespace Domain::EPSG;

namespace {

// An in-memory table with a cache, recording every call.
template <class T>
class FakeDAO : public EPSG_Entity_DAO<T> {
public:
    std::map<int, std::string> rows;  // code -> name as written
    // The cache owns its entities. Pointers handed out by putInCache stay valid until the entry is
    // replaced or the DAO is destroyed.
    std::map<int, std::unique_ptr<T>> cache;
    // Texts of the form "insert 100005" in call order; tests compare the whole list, so an extra
    // or swapped call fails them.
    std::vector<std::string> calls;
    bool cacheOn = true;
    // Makes update and insert report failure without touching rows, after the attempt has been
    // logged.
    bool failWrites = false;
    int firstUserCode = 100000;
    // Kept apart from calls, since the log entry "notify" does not say which entity type was
    // announced.
    std::vector<EntityType> notified;
    std::vector<T*> resolved;

    bool exists(int code) override {
        calls.push_back("exists " + std::to_string(code));
        return rows.count(code) > 0;
    }
    int nextUserCode() override {
        calls.push_back("nextUserCode");
        int next = firstUserCode;
        for (const auto& [code, name] : rows) {
            // Rows outside 33000 to 59999999 are left out, so an EPSG code such as 4400 does not
            // influence the next user code. The result is one above the highest user code, or
            // firstUserCode when no row reaches it.
            if (code > 32999 && code < 60000000 && code >= next) {
                next = code + 1;
            }
        }
        return next;
    }
    void notifyObservers(EntityType type) override {
        calls.push_back("notify");
        notified.push_back(type);
    }
    bool update(const T& entity) override {
        calls.push_back("update " + std::to_string(entity.getCode()));
        if (failWrites) {
            return false;
        }
        rows[entity.getCode()] = entity.getName();
        return true;
    }
    bool insert(const T& entity) override {
        calls.push_back("insert " + std::to_string(entity.getCode()));
        if (failWrites) {
            return false;
        }
        rows[entity.getCode()] = entity.getName();
        return true;
    }
    bool usesCache() const override { return cacheOn; }
    T* putInCache(std::unique_ptr<T> entity) override {
        calls.push_back("cache " + std::to_string(entity->getCode()));
        T* raw = entity.get();
        // The raw pointer is taken before the move, which leaves the parameter empty. Assigning to
        // an occupied entry destroys the object held there, so older pointers to it become
        // invalid.
        cache[raw->getCode()] = std::move(entity);
        return raw;
    }
    // Records the call and sets no links, so the tests see that resolving was requested but not
    // what it would find.
    void resolveReferences(T& entity) override {
        calls.push_back("resolve " + std::to_string(entity.getCode()));
        resolved.push_back(&entity);
    }
};

// Gives the factory the three tables its create functions write to. They are separate, so a test
// can show that storing a coordinate system leaves the axis table empty.
class FakeDB : public EPSG_DAOProvider {
public:
    FakeDAO<CoordAxis> axes;
    FakeDAO<CoordSys> systems;
    FakeDAO<UOM> units;
    EPSG_Entity_DAO<CoordAxis>& coordAxisDAO() override { return axes; }
    EPSG_Entity_DAO<CoordSys>& coordSysDAO() override { return systems; }
    EPSG_Entity_DAO<UOM>& uomDAO() override { return units; }
};

// Counts live instances to see that failed entities are destroyed.
int liveNames = 0;
// The destructor overrides that of the base class, so deletion through a pointer to CoordAxisName
// is counted as well.
class CountedAxisName : public CoordAxisName {
public:
    CountedAxisName() { ++liveNames; }
    ~CountedAxisName() override { --liveNames; }
};

}  // namespace

TEST(EPSG_EntityFactoryTest, CreateCoordAxisMapsUnit9122To9102) {
    FakeDB db;
    EPSG_EntityFactory factory(db);
    const struct {
        int given;
        int stored;
    } cases[] = {{9122, 9102}, {9001, 9001}, {9102, 9102}, {0, 0}};
    // Codes count up from a non-zero start, so the factory keeps the given code and each case gets
    // its own row and cache entry.
    int code = 200000;
    for (const auto& c : cases) {
        auto axis = factory.createCoordAxis(code, 4400, 9906, "east", "E", c.given, 1);
        ASSERT_TRUE(axis) << c.given;
        EXPECT_EQ(axis->uomCode, c.stored);
        EXPECT_EQ(axis->code, code);
        EXPECT_EQ(axis->coordSysCode, 4400);
        EXPECT_EQ(axis->axisNameCode, 9906);
        EXPECT_EQ(axis->orientation, "east");
        EXPECT_EQ(axis->abbreviation, "E");
        EXPECT_EQ(axis->order, 1);
        // The caching object owns it.
        EXPECT_EQ(axis.owned, nullptr);
        EXPECT_EQ(db.axes.cache.at(code).get(), axis.get());
        ++code;
    }
    EXPECT_EQ(db.axes.notified, std::vector<EntityType>(4, EntityType::CoordAxis));
}

// Called without an entity, storeNew creates a default one, whose code is 0. Row 4400 is ignored
// and 100004 leads to 100005. Notification comes last, so an observer that reacts finds the row
// written and the entity cached.
TEST(EPSG_EntityFactoryTest, StoreNewWithCodeZeroTakesTheNextUserCode) {
    FakeDAO<CoordAxisName> dao;
    dao.rows[4400] = "EPSG row";
    dao.rows[100004] = "user row";
    auto stored = EPSG_EntityFactory::storeNew(dao);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getCode(), 100005);
    EXPECT_EQ(dao.calls, (std::vector<std::string>{"nextUserCode", "exists 100005", "insert 100005",
                                                   "cache 100005", "resolve 100005", "notify"}));
    EXPECT_EQ(dao.notified, std::vector<EntityType>{EntityType::CoordAxisName});

    // An empty table starts at its first user code.
    FakeDAO<CoordAxisName> empty;
    empty.firstUserCode = 123456;
    auto first = EPSG_EntityFactory::storeNew(empty);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getCode(), 123456);
}

// A non-zero code is kept and not replaced by a new one. Because the row exists, the factory takes
// the update path and the table still has one row afterwards.
TEST(EPSG_EntityFactoryTest, StoreNewWithExistingCodeUpdatesThatRow) {
    FakeDAO<CoordAxisName> dao;
    dao.rows[100001] = "old";
    auto entity = std::make_unique<CoordAxisName>();
    entity->code = 100001;
    entity->name = "new";
    // Remembered before the move empties the unique_ptr, to prove that the very same object is
    // returned and not a copy.
    CoordAxisName* raw = entity.get();
    auto stored = EPSG_EntityFactory::storeNew(dao, std::move(entity));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.get(), raw);
    EXPECT_EQ(dao.rows.size(), 1u);
    EXPECT_EQ(dao.rows[100001], "new");
    EXPECT_EQ(dao.calls, (std::vector<std::string>{"exists 100001", "update 100001", "cache 100001",
                                                   "resolve 100001", "notify"}));
    // Taken into the cache, so a stale object cached under that code is replaced.
    EXPECT_EQ(dao.cache.size(), 1u);
    EXPECT_EQ(stored.owned, nullptr);
}

TEST(EPSG_EntityFactoryTest, SaveOfAnExistingCodeResolvesAndNotifiesWithoutCachingAgain) {
    FakeDAO<CoordAxisName> dao;
    auto stored = EPSG_EntityFactory::storeNew(dao);
    ASSERT_TRUE(stored);
    CoordAxisName* cached = stored.get();
    ASSERT_EQ(dao.cache.size(), 1u);
    // Drops the log of the first store, so the comparison below covers save alone.
    dao.calls.clear();

    cached->name = "edited";
    // Passing a raw pointer gives save no ownership. The cache already holds this object, and the
    // log shows an update and a resolve but no second "cache" entry.
    EXPECT_TRUE(EPSG_EntityFactory::save(dao, cached));
    EXPECT_EQ(dao.cache.size(), 1u);
    EXPECT_EQ(dao.cache.begin()->second.get(), cached);
    EXPECT_EQ(dao.calls, (std::vector<std::string>{"exists 100000", "update 100000", "resolve 100000", "notify"}));
}

// Without a cache there is no step that takes the entity over, so save leaves the caller's
// unique_ptr filled and skips resolving. Observers are still told.
TEST(EPSG_EntityFactoryTest, SaveWithoutCacheNeitherCachesNorResolves) {
    FakeDAO<CoordAxisName> dao;
    dao.cacheOn = false;
    auto entity = std::make_unique<CoordAxisName>();
    entity->code = 100007;
    EXPECT_TRUE(EPSG_EntityFactory::save(dao, entity));
    EXPECT_NE(entity, nullptr);  // still the caller's
    EXPECT_EQ(dao.calls, (std::vector<std::string>{"exists 100007", "insert 100007", "notify"}));

    auto stored = EPSG_EntityFactory::storeNew(dao);
    ASSERT_TRUE(stored);
    // storeNew has nowhere to leave the entity, so the result itself owns it. The entity then
    // lives as long as stored does, unlike the cached case where owned is null.
    EXPECT_EQ(stored.owned.get(), stored.get());
}

TEST(EPSG_EntityFactoryTest, SaveOfAnOwnedNewEntityMovesItIntoTheCache) {
    FakeDAO<CoordAxisName> dao;
    auto entity = std::make_unique<CoordAxisName>();
    entity->code = 100003;
    CoordAxisName* raw = entity.get();
    // The unique_ptr is passed as it is, without std::move, yet save empties it after a successful
    // insert into a caching DAO. Code that goes on using the entity needs the raw pointer.
    EXPECT_TRUE(EPSG_EntityFactory::save(dao, entity));
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(dao.cache.at(100003).get(), raw);
    EXPECT_EQ(dao.resolved, std::vector<CoordAxisName*>{raw});

    // An entity someone else owns is written but never taken into the cache.
    CoordAxisName onStack;
    onStack.code = 100004;
    EXPECT_TRUE(EPSG_EntityFactory::save(dao, &onStack));
    EXPECT_EQ(dao.cache.count(100004), 0u);
    EXPECT_EQ(dao.rows.count(100004), 1u);
}

// An empty unique_ptr and a plain nullptr both give false before the DAO is asked anything, as the
// empty call log shows.
TEST(EPSG_EntityFactoryTest, SaveOfNothingFails) {
    FakeDAO<CoordAxisName> dao;
    std::unique_ptr<CoordAxisName> none;
    EXPECT_FALSE(EPSG_EntityFactory::save(dao, none));
    EXPECT_FALSE(EPSG_EntityFactory::save(dao, nullptr));
    EXPECT_TRUE(dao.calls.empty());
}

// A failed insert or update gives a result that tests false and owns nothing. The write comes
// before caching and notification, so neither happens.
TEST(EPSG_EntityFactoryTest, FailedWritesGiveNullAndDestroyTheEntity) {
    FakeDB db;
    db.axes.failWrites = true;
    db.systems.failWrites = true;
    db.units.failWrites = true;
    EPSG_EntityFactory factory(db);
    EXPECT_FALSE(factory.createCoordAxis(100001, 4400, 9906, "east", "E", 9001, 1));
    EXPECT_FALSE(factory.createCoordSys(100002, "cs", 0, 2, EntityMetaData()));
    EXPECT_FALSE(factory.createUOM(100003, "unit", 0, 9001, 1.0, 1.0, EntityMetaData()));
    EXPECT_TRUE(db.axes.cache.empty());
    EXPECT_TRUE(db.axes.notified.empty());

    // Inserting fails; the entity handed over is gone, nothing else notified.
    FakeDAO<CoordAxisName> dao;
    dao.failWrites = true;
    // The counter is global, so a balance of 0 must hold before the first entity is made;
    // otherwise the later checks would prove nothing.
    ASSERT_EQ(liveNames, 0);
    // Naming CoordAxisName explicitly lets the unique_ptr to the derived class convert to one for
    // the base class that the DAO works with.
    auto stored = EPSG_EntityFactory::storeNew<CoordAxisName>(dao, std::make_unique<CountedAxisName>());
    EXPECT_FALSE(stored);
    EXPECT_EQ(stored.owned, nullptr);
    EXPECT_EQ(liveNames, 0);
    EXPECT_TRUE(dao.notified.empty());

    // Updating fails too.
    dao.rows[100009] = "existing";
    auto entity = std::make_unique<CountedAxisName>();
    entity->code = 100009;
    stored = EPSG_EntityFactory::storeNew<CoordAxisName>(dao, std::move(entity));
    EXPECT_FALSE(stored);
    EXPECT_EQ(liveNames, 0);
}

TEST(EPSG_EntityFactoryTest, StoreNewRefusesWhenNoCodeCanBeGiven) {
    FakeDAO<CoordAxisName> dao;
    // With an empty table the fake now answers 0, which stands for no code. Storing must stop
    // there, without a row and without a notification.
    dao.firstUserCode = 0;
    auto stored = EPSG_EntityFactory::storeNew(dao);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(dao.rows.empty());
    EXPECT_TRUE(dao.notified.empty());
}

// Code 0 asks for a user code here as well, giving 100000. The integrity state and errors travel
// in the metadata but are read back through the entity's own accessors. Only the system is stored:
// axis1 stays null and no axis row appears.
TEST(EPSG_EntityFactoryTest, CreateCoordSysStoresItsFieldsAndMetadata) {
    FakeDB db;
    EPSG_EntityFactory factory(db);
    EntityMetaData meta;
    meta.remarks = "from a header";
    meta.data_source = "EPSG";
    meta.revision_date = 45000.0;
    meta.change_id = "2024.001";
    meta.deprecated = true;
    meta.integrityState = 3;
    meta.integrityErrors = {"axis 1 is missing"};

    auto cs = factory.createCoordSys(0, "Cartesian 2D CS", 0, 2, meta);
    ASSERT_TRUE(cs);
    EXPECT_EQ(cs->code, 100000);
    EXPECT_EQ(cs->name, "Cartesian 2D CS");
    EXPECT_EQ(cs->coordSysType, 0);
    EXPECT_EQ(cs->dimension, 2);
    EXPECT_EQ(cs->axis1, nullptr);
    EXPECT_EQ(cs->metaData.remarks, "from a header");
    EXPECT_EQ(cs->metaData.data_source, "EPSG");
    EXPECT_EQ(cs->metaData.revision_date, 45000.0);
    EXPECT_EQ(cs->metaData.change_id, "2024.001");
    EXPECT_TRUE(cs->metaData.deprecated);
    EXPECT_EQ(cs->integrityState(), 3);
    EXPECT_EQ(cs->integrityErrors(), std::vector<std::string>{"axis 1 is missing"});
    EXPECT_EQ(db.systems.notified, std::vector<EntityType>{EntityType::CoordSys});
    EXPECT_TRUE(db.axes.rows.empty());
}

// storeNew works for every entity class: each is created by default, gets a
// user code and tells the observers its own entity type.
template <class T, EntityType E>
struct ClassAndType {
    using Class = T;
    // GoogleTest's typed tests are parameterised by types, so the expected enumerator is carried
    // as a static constant of the type.
    static constexpr EntityType type = E;
};

template <class C>
class StoreEveryClassTest : public ::testing::Test {};

using AllEntityClasses = ::testing::Types<
    ClassAndType<Area, EntityType::Area>, ClassAndType<CoordAxis, EntityType::CoordAxis>,
    ClassAndType<CoordAxisName, EntityType::CoordAxisName>, ClassAndType<CoordOp, EntityType::CoordOp>,
    ClassAndType<CoordOpMethod, EntityType::CoordOpMethod>, ClassAndType<CoordOpParm, EntityType::CoordOpParm>,
    ClassAndType<CoordRefSys, EntityType::CRS>, ClassAndType<CoordSys, EntityType::CoordSys>,
    ClassAndType<Datum, EntityType::Datum>, ClassAndType<DatumEnsembleMember, EntityType::DatumEnsembleMember>,
    ClassAndType<Ellipsoid, EntityType::Ellipsoid>, ClassAndType<Extent, EntityType::Extent>,
    ClassAndType<PrimeMeridian, EntityType::PM>, ClassAndType<Scope, EntityType::Scope>,
    ClassAndType<UOM, EntityType::UOM>, ClassAndType<Usage, EntityType::Usage>>;
// Runs the test below once for each pair in the list, so a new entity class is covered by adding
// its pair there.
TYPED_TEST_SUITE(StoreEveryClassTest, AllEntityClasses);

TYPED_TEST(StoreEveryClassTest, StoreNewGivesUserCodeAndNotifiesItsType) {
    using T = typename TypeParam::Class;
    FakeDAO<T> dao;
    auto stored = EPSG_EntityFactory::storeNew(dao);
    ASSERT_TRUE(stored);
    // The code is read through getCode because not all classes keep it in a field named code; a
    // datum ensemble member uses datumCode.
    EXPECT_EQ(stored->getCode(), 100000);
    EXPECT_EQ(dao.cache.at(100000).get(), stored.get());
    EXPECT_EQ(dao.notified, std::vector<EntityType>{TypeParam::type});
}

// A parameter value has no code of its own to set, so a new one cannot be
// given a user code and is not stored.
TEST(EPSG_EntityFactoryTest, ParameterValueWithoutCodeIsNotStored) {
    FakeDAO<CoordOpParmVal> dao;
    auto stored = EPSG_EntityFactory::storeNew(dao);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(dao.rows.empty());
}
