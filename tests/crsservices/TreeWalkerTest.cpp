#include "crsservices/TreeWalker.h"

#include "ServicesTestSupport.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Domain::EPSG;

std::string rowText(const TreeNode& row)
{
    return std::to_string(row.level) + " " + (row.isHeading ? row.name : row.label + ": " + std::to_string(row.code));
}

std::vector<TreeNode> walkCRS(EPSG_DB* reference, int code, EPSG_DB* database)
{
    std::vector<TreeNode> rows;
    CoordRefSysTreeWalker walker(reference->coordRefSysDAO().getByCode(code), "CRS", database);
    walker.walk(rows, 0);
    return rows;
}

TEST(TreeWalkerTest, NullEntitiesAddNothing)
{
    std::vector<TreeNode> rows;
    CoordRefSysTreeWalker(nullptr, "CRS", nullptr).walk(rows, 0);
    UOMTreeWalker(nullptr, "UOM").walk(rows, 0);
    CoordOpTreeWalker(nullptr, "Transformation").walk(rows, 0);
    EXPECT_TRUE(rows.empty());
}

TEST(TreeWalkerTest, ED50WithoutDatabase)
{
    REQUIRE_REFERENCE_DB(reference);
    const std::vector<TreeNode> rows = walkCRS(reference, 4230, nullptr);
    std::vector<std::string> texts;
    for (const TreeNode& row : rows)
        texts.push_back(rowText(row));
    const std::vector<std::string> expected = {
        "0 CRS: 4230",
        "1 Extent: 1296",
        "1 Coordinate System: 6422",
        "2 Axis 1: 106",
        "3 Coord Axis Name: 9901",
        "3 UOM: 9102",
        "4 Target UOM: 9101",
        "2 Axis 2: 107",
        "3 Coord Axis Name: 9902",
        "3 UOM: 9102",
        "4 Target UOM: 9101",
        "1 Datum: 6230",
        "2 Ellipsoid: 7022",
        "3 UOM: 9001",
        "2 Prime Meridian: 8901",
        "3 UOM: 9102",
        "4 Target UOM: 9101",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(rows[0].entityType, static_cast<int>(EntityType::CRS));
    EXPECT_EQ(rows[0].name, "ED50");
}

TEST(TreeWalkerTest, ED50WithDatabaseListsItsOperations)
{
    REQUIRE_REFERENCE_DB(reference);
    const std::vector<TreeNode> rows = walkCRS(reference, 4230, reference);
    EXPECT_EQ(rows.size(), 156u);
    const auto heading = std::find_if(rows.begin(), rows.end(), [](const TreeNode& r) { return r.isHeading; });
    ASSERT_NE(heading, rows.end());
    EXPECT_EQ(heading->name, "Transformations");
    EXPECT_EQ(heading->level, 1);
    EXPECT_EQ(heading->entityType, static_cast<int>(EntityType::UOM));
    EXPECT_EQ(heading - rows.begin(), 17);
    std::vector<int> operations;
    int steps = 0;
    int concatenatedMethods = 0;
    for (auto it = heading + 1; it != rows.end(); ++it) {
        ASSERT_GE(it->level, 2);
        if (it->level == 2) {
            EXPECT_EQ(it->label, "Transformation");
            operations.push_back(it->code);
            CoordOp* op = reference->coordOpDAO().getByCode(it->code);
            const bool hasMethodRow = it + 1 != rows.end() && (it + 1)->label == "Method";
            EXPECT_EQ(hasMethodRow, op->method != nullptr) << it->code;
            if (op->isConcatenated() && hasMethodRow)
                ++concatenatedMethods;
        }
        if (it->level == 3 && it->label.rfind("Concatenated Step ", 0) == 0)
            ++steps;
    }
    EXPECT_EQ(operations.size(), 63u);
    EXPECT_TRUE(std::is_sorted(operations.begin(), operations.end()));
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(concatenatedMethods, 0);
}

TEST(TreeWalkerTest, ProjectedCRSCarriesItsBaseTree)
{
    REQUIRE_REFERENCE_DB(reference);
    const std::vector<TreeNode> rows = walkCRS(reference, 23031, reference);
    EXPECT_EQ(rows.size(), 167u);
    const std::vector<TreeNode> base = walkCRS(reference, 4230, reference);
    const auto baseRow = std::find_if(rows.begin(), rows.end(),
                                      [](const TreeNode& r) { return r.label == "Base Geographic CRS"; });
    ASSERT_NE(baseRow, rows.end());
    EXPECT_EQ(baseRow->level, 1);
    ASSERT_LE(static_cast<std::size_t>(rows.end() - baseRow), rows.size());
    for (std::size_t i = 1; i < base.size(); ++i) {
        ASSERT_LT(baseRow - rows.begin() + i, rows.size());
        EXPECT_EQ(rowText(baseRow[i]), std::to_string(base[i].level + 1) + rowText(base[i]).substr(1));
    }
    // 23031 has no operation of its own: no heading at level 1.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const TreeNode& r) { return r.isHeading && r.level == 1; }),
              0);
    const auto projection = std::find_if(rows.begin(), rows.end(),
                                         [](const TreeNode& r) { return r.label == "Projection"; });
    ASSERT_NE(projection, rows.end());
    EXPECT_EQ((projection + 1)->label, "Method");
}

TEST(TreeWalkerTest, CyclesEnd)
{
    UOM a, b;
    a.code = 45000;
    a.targetUOMCode = 45001;
    a.targetUOM = &b;
    b.code = 45001;
    b.targetUOMCode = 45000;
    b.targetUOM = &a;
    std::vector<TreeNode> rows;
    UOMTreeWalker(&a, "UOM").walk(rows, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].label, "Target UOM");

    CoordOp loop;
    loop.code = 35000;
    loop.coordOpType = 2;
    CoordOp single;
    single.code = 35001;
    loop.steps = {&single, &loop};
    rows.clear();
    CoordOpTreeWalker(&loop, "Transformation").walk(rows, 0);
    std::vector<std::string> texts;
    for (const TreeNode& row : rows)
        texts.push_back(rowText(row));
    EXPECT_EQ(texts, (std::vector<std::string>{"0 Transformation: 35000", "1 Concatenated Step 1: 35001"}));
}

}  // namespace
