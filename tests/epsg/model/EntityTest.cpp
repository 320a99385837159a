/*
 * Tests the behaviour that entities share through their base class, using two small classes
 * defined here. One can point to other entities, which lets the tests build small graphs and
 * follow the integrity walk through them; the other has no references. Further tests cover the
 * code labels, copying within and between classes, and the call to the observer when a repair is
 * requested.
 */
#include "epsg/model/Entity.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "epsg/model/EntityObserver.h"

using namespace Domain::EPSG;

namespace {

// Minimal entities of two different classes; the first refers to others.
class NodeEntity : public Entity {
public:
    NodeEntity() : Entity(EntityType::CRS) {}
    int code = 0;
    std::string name;
    int extra = 0;
    // Plain pointers that own nothing. The entities they point to must outlive any walk that
    // starts here.
    const Entity* first = nullptr;
    const Entity* second = nullptr;

    int getCode() const override { return code; }
    void setCode(int c) override { code = c; }
    std::string getName() const override { return name; }
    void setName(const std::string& n) override { name = n; }
    void describe(std::vector<std::string>& lines, int depth) const override {
        lines.push_back(describeLine(depth, "Node", "code,", codeText()));
    }
    void copyFrom(const Entity& other) override {
        // Casting to a reference throws std::bad_cast when the other entity is of a different
        // class, before any field has changed.
        const auto& o = dynamic_cast<const NodeEntity&>(other);
        code = o.code;
        name = o.name;
        extra = o.extra;
    }
    // Visits first before second, which fixes the order of the records that the tests expect.
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override {
        visitReference(first, list, depth);
        visitReference(second, list, depth);
    }
};

class LeafEntity : public Entity {
public:
    // Uses a different entity type from the node, and leaves validate and visitReferences to the
    // base class.
    LeafEntity() : Entity(EntityType::UOM) {}
    int code = 0;
    std::string name;
    int getCode() const override { return code; }
    void setCode(int c) override { code = c; }
    std::string getName() const override { return name; }
    void setName(const std::string& n) override { name = n; }
    void describe(std::vector<std::string>&, int) const override {}
    void copyFrom(const Entity& other) override {
        const auto& o = dynamic_cast<const LeafEntity&>(other);
        code = o.code;
        name = o.name;
    }
};

NodeEntity node(int code, const std::string& name) {
    NodeEntity e;
    e.code = code;
    e.name = name;
    return e;
}

}  // namespace

TEST(EntityTest, EPSGCodeLabelsFollowTheCodeRange) {
    struct Case {
        int code;
        std::string label;   // labelWithEPSGCode(" - ")
        std::string suffix;  // nameWithEPSGSuffix(" ")
    };
    // The rows sit on the edges of the ranges. The code is shown for 32999 and for 60000001 to
    // 69999999, but not for 33000, 60000000 or 70000000. Negative codes are shown, while 0 is not.
    const Case cases[] = {
        {4326, "4326 - WGS 84", "WGS 84 (4326)"},
        {32999, "32999 - WGS 84", "WGS 84 (32999)"},
        {-5, "-5 - WGS 84", "WGS 84 (-5)"},
        {60000001, "60000001 - WGS 84", "WGS 84 (60000001)"},
        {69999999, "69999999 - WGS 84", "WGS 84 (69999999)"},
        {0, "WGS 84", "WGS 84"},
        {33000, "WGS 84", "WGS 84"},
        {100001, "WGS 84", "WGS 84"},
        {60000000, "WGS 84", "WGS 84"},
        {70000000, "WGS 84", "WGS 84"},
    };
    for (const auto& c : cases) {
        NodeEntity e = node(c.code, "WGS 84");
        EXPECT_EQ(e.labelWithEPSGCode(" - "), c.label) << c.code;
        EXPECT_EQ(e.nameWithEPSGSuffix(" "), c.suffix) << c.code;
        // This form writes the code whatever its range, so code 0 gives "0: WGS 84".
        EXPECT_EQ(e.nameWithCode(": "), std::to_string(c.code) + ": WGS 84");
    }
}

TEST(EntityTest, TypeAndTypeName) {
    NodeEntity crs;
    LeafEntity uom;
    EXPECT_EQ(crs.entityType(), EntityType::CRS);
    EXPECT_EQ(crs.typeName(), "Coordinate Reference System");
    EXPECT_EQ(uom.typeName(), "Unit of Measure");
    EXPECT_EQ(crs.codeText(), "0");
}

TEST(EntityTest, IntegrityErrorsAndClear) {
    NodeEntity e;
    EXPECT_FALSE(e.hasIntegrityErrors());
    EXPECT_EQ(e.integrityState(), 0);
    e.addIntegrityError("datum is missing");
    e.addIntegrityError("UOM is missing");
    e.setIntegrityState(3);
    EXPECT_TRUE(e.hasIntegrityErrors());
    EXPECT_EQ(e.integrityErrors(), (std::vector<std::string>{"datum is missing", "UOM is missing"}));

    // The list handed out is a copy.
    auto copy = e.integrityErrors();
    copy.clear();
    EXPECT_EQ(e.integrityErrors().size(), 2u);

    e.clearIntegrityErrors();
    EXPECT_FALSE(e.hasIntegrityErrors());
    // Clearing resets the state from 3 to 0 along with emptying the list.
    EXPECT_EQ(e.integrityState(), 0);
}

TEST(EntityTest, CollectIntegrityErrorsWalksPreOrderWithDepths) {
    NodeEntity root = node(1, "root");
    NodeEntity mid = node(2, "mid");
    NodeEntity leafA = node(3, "a");
    NodeEntity leafB = node(4, "b");
    // The graph is root to mid and b, and mid to a. Starting at depth 5, the walk lists root at 5,
    // mid at 6, a at 7 and then b back at 6, because mid's references are finished before root's
    // second one begins.
    root.first = &mid;
    root.second = &leafB;
    mid.second = &leafA;  // first stays null and is skipped
    leafA.addIntegrityError("axis 1 is missing");

    std::vector<IntegrityError> list;
    root.collectIntegrityErrors(list, 5);
    ASSERT_EQ(list.size(), 4u);
    const int codes[] = {1, 2, 3, 4};
    const int depths[] = {5, 6, 7, 6};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].summary.code, codes[i]);
        EXPECT_EQ(list[i].depth, depths[i]);
    }
    EXPECT_EQ(list[1].summary.name, "mid");
    // Entities without errors get a record too, with an empty list, so the number of records is
    // not the number of faulty entities.
    EXPECT_TRUE(list[0].errors.empty());
    EXPECT_EQ(list[2].errors, std::vector<std::string>{"axis 1 is missing"});
}

TEST(EntityTest, CollectOnEntityWithoutReferencesGivesOneRecord) {
    LeafEntity e;
    e.code = 9001;
    std::vector<IntegrityError> list;
    e.collectIntegrityErrors(list, 2);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].summary.code, 9001);
    EXPECT_EQ(list[0].depth, 2);
    EXPECT_TRUE(list[0].errors.empty());
}

// The walk does not remember where it has been, so a shared entity gets one record for each path
// that leads to it. A cycle of references would therefore have no natural end.
TEST(EntityTest, EntityReachedTwiceIsListedTwice) {
    NodeEntity root = node(1, "root");
    NodeEntity shared = node(2, "shared");
    root.first = &shared;
    root.second = &shared;
    std::vector<IntegrityError> list;
    root.collectIntegrityErrors(list, 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].summary.code, 2);
    EXPECT_EQ(list[2].summary.code, 2);
}

TEST(EntityTest, AssignCopiesMetadataAndClassFields) {
    NodeEntity src = node(4326, "WGS 84");
    src.extra = 7;
    // Pointing at itself gives src a non-null reference, so a null dst.first shows that the
    // pointer was left out. The entity is not walked here, so the cycle does no harm.
    src.first = &src;  // references are never copied
    src.metaData.remarks = "r";
    src.metaData.information_source = "i";
    src.metaData.data_source = "EPSG";
    src.metaData.revision_date = 43000.0;
    src.metaData.change_id = "c";
    src.metaData.deprecated = true;
    src.metaData.integrityState = 3;
    src.metaData.integrityErrors = {"e1"};

    NodeEntity dst;
    dst.assign(src);
    EXPECT_EQ(dst.code, 4326);
    EXPECT_EQ(dst.name, "WGS 84");
    EXPECT_EQ(dst.extra, 7);
    EXPECT_EQ(dst.first, nullptr);
    EXPECT_EQ(dst.metaData.remarks, "r");
    EXPECT_EQ(dst.metaData.information_source, "i");
    EXPECT_EQ(dst.metaData.data_source, "EPSG");
    EXPECT_EQ(dst.metaData.revision_date, 43000.0);
    EXPECT_EQ(dst.metaData.change_id, "c");
    EXPECT_TRUE(dst.metaData.deprecated);
    EXPECT_EQ(dst.integrityState(), 3);
    EXPECT_EQ(dst.integrityErrors(), std::vector<std::string>{"e1"});

    // Assigning to itself keeps everything.
    dst.assign(dst);
    // The error list is the field most at risk in a self-assignment, since emptying the target
    // first would also empty the source.
    EXPECT_EQ(dst.integrityErrors(), std::vector<std::string>{"e1"});
    EXPECT_EQ(dst.code, 4326);
}

TEST(EntityTest, AssignFromOtherClassCopiesMetadataOnly) {
    LeafEntity src;
    src.code = 9001;
    src.name = "metre";
    src.metaData.remarks = "from a unit";
    src.metaData.deprecated = true;

    NodeEntity dst = node(4326, "WGS 84");
    EXPECT_NO_THROW(dst.assign(src));
    // The unit's code 9001 and its name must not reach the node, although its remarks and
    // deprecated flag do.
    EXPECT_EQ(dst.code, 4326);
    EXPECT_EQ(dst.name, "WGS 84");
    EXPECT_EQ(dst.entityType(), EntityType::CRS);
    EXPECT_EQ(dst.metaData.remarks, "from a unit");
    EXPECT_TRUE(dst.metaData.deprecated);

    // copyFrom itself does not swallow the mismatch.
    EXPECT_THROW(dst.copyFrom(src), std::bad_cast);
}

TEST(EntityTest, RequestRepairCallsTheObserver) {
    // Records the pointers it receives, so the test can check both the number of calls and which
    // entity was passed.
    struct Recorder : EntityObserver {
        std::vector<Entity*> seen;
        void repairEntity(Entity* entity) override { seen.push_back(entity); }
    } recorder;

    NodeEntity e;
    e.requestRepair();  // no observer: nothing happens
    // The entity is given only the observer's address, so the recorder is declared first and
    // outlives it.
    e.setObserver(&recorder);
    EXPECT_EQ(e.observer(), &recorder);
    e.requestRepair();
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0], &e);
}

// A class that does not override these two methods reports no errors and adds no records of its
// own accord. The record for the entity itself comes from collectIntegrityErrors, not from
// visitReferences.
TEST(EntityTest, BaseVisitAndValidateDoNothing) {
    LeafEntity e;
    e.validate();
    EXPECT_FALSE(e.hasIntegrityErrors());
    std::vector<IntegrityError> list;
    e.visitReferences(list, 0);
    EXPECT_TRUE(list.empty());
}
