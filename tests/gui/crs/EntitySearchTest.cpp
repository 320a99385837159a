/*
 * Tests the searches behind the dialog without any widgets. A search object is built for a filter
 * kind and a database, typeNames() then fixes the type list and its RECENTLY USED and ALL
 * positions, and search() combines the current type, an extent code and a text. Recent codes are
 * stored outside the search object, per database, so separate objects on one database see the same
 * list. Operation searches can instead work on a list of candidates held in memory.
 */
#include "gui/crs/EntitySearch.h"

#include "CrsTestSupport.h"
#include "epsgdb/RecentCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

using CrsTest::EntityType;
using Domain::EPSG::EntitySummary;
using Strings = std::vector<std::string>;

// Keeps the order of the rows, so comparisons with it also check sorting and recency.
std::vector<int> codesOf(const std::vector<EntitySummary>& rows)
{
    std::vector<int> codes;
    for (const EntitySummary& row : rows)
        codes.push_back(row.code);
    return codes;
}

bool holds(const std::vector<EntitySummary>& rows, int code)
{
    const auto codes = codesOf(rows);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TEST(EntitySearchTypeItemsTest, EveryFilterKind)
{
    // The position in the array is the filter kind: entry 2 is the projected-only search, and
    // entry 5 offers no types of its own.
    const Strings crs[] = {
        {"GEOGRAPHIC 2D", "GEOGRAPHIC 3D", "PROJECTED", "COMPOUND", "VERTICAL", "ENGINEERING"},
        {"GEOGRAPHIC 2D", "GEOGRAPHIC 3D"},
        {"PROJECTED"},
        {"GEOGRAPHIC 2D", "PROJECTED"},
        {"GEOGRAPHIC 2D", "GEOGRAPHIC 3D", "PROJECTED"},
        {},
        {"VERTICAL"},
        {"ENGINEERING"},
    };
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(Gui::crsTypeItems(kind), crs[kind]) << "CRS kind " << kind;
    // Kinds 1 to 3 have no type items for operations; just 0 and 4 do.
    const Strings ops[] = {
        {"CONVERSION", "TRANSFORMATION", "CONCATENATED"}, {}, {}, {},
        {"TRANSFORMATION", "CONCATENATED"}};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(Gui::coordOpTypeItems(kind), ops[kind]) << "operation kind " << kind;
}

TEST(EntitySearchTypeItemsTest, TypeNamesEndWithRecentAndAllAndChooseRecent)
{
    // Kind 5 has no type items, which leaves the two fixed entries at positions 0 and 1. No
    // database is needed to build the names.
    Gui::CRSEntitySearch search(5, nullptr, false);
    EXPECT_EQ(search.currentType(), 0);
    // The position is unknown (-1) until typeNames() has run, so callers must call it before they
    // use recentIndex() or allIndex().
    EXPECT_EQ(search.recentIndex(), -1);
    EXPECT_EQ(search.typeNames(), (Strings{"RECENTLY USED", "ALL"}));
    EXPECT_EQ(search.recentIndex(), 0);
    EXPECT_EQ(search.allIndex(), 1);
    EXPECT_EQ(search.currentType(), 0);
    Gui::CoordOpEntitySearch ops(4, nullptr, false);
    // Two type items plus the two fixed entries make 4, which puts RECENTLY USED at position 2,
    // the type chosen at the start.
    EXPECT_EQ(ops.typeNames().size(), 4u);
    EXPECT_EQ(ops.currentType(), 2);
    EXPECT_EQ(ops.title(), "Coordinate Operation");
    EXPECT_EQ(search.title(), "Coordinate Reference System");
}

class EntitySearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        reference = data.openReference();
        // A fatal failure in SetUp stops the test body from running on an unusable database.
        ASSERT_FALSE(reference->hasError());
    }

    CrsTest::DataFolder data;
    std::unique_ptr<Domain::EPSG::EPSG_DB> reference;
};

TEST_F(EntitySearchTest, TextMatchesCodeOrNameWithoutCase)
{
    Gui::CRSEntitySearch search(0, reference.get(), true);
    // Called for its effect, not its result: it sets the position that allIndex() returns on the
    // next line.
    search.typeNames();
    search.setCurrentType(search.allIndex());
    // The text may stand anywhere in the code: "432" is at the start of 4326 and at the end of
    // 28432. Extent 0 means no restriction by extent.
    const auto byCode = search.search(0, "432");
    EXPECT_TRUE(holds(byCode, 4326));
    EXPECT_TRUE(holds(byCode, 28432));
    EXPECT_TRUE(holds(byCode, 26432)) << "deprecated ones are shown here";
    const std::vector<int> codes = codesOf(byCode);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(codesOf(search.search(0, "ED50 / UTM ZONE 31N")),
              codesOf(search.search(0, "ed50 / utm zone 31n")));
    // Two empty lists would also compare equal above, so one known hit is checked as well.
    EXPECT_TRUE(holds(search.search(0, "ed50 / utm zone 31n"), 23031));
}

// Search texts reach SQL only as literals.
TEST_F(EntitySearchTest, QuotesAreSearchedForLikeAnyCharacter)
{
    Gui::CRSEntitySearch search(0, reference.get(), true);
    search.typeNames();
    search.setCurrentType(search.allIndex());
    EXPECT_TRUE(holds(search.search(0, "d'Ivoire"), 4226));
    // No entity contains this text, so the list must be empty. If the quote ended the SQL string,
    // the condition '1'='1' would hold and rows would come back.
    EXPECT_TRUE(search.search(0, "x' OR '1'='1").empty());
    Gui::CoordOpEntitySearch ops(0, reference.get(), true);
    ops.typeNames();
    ops.setCurrentType(ops.allIndex());
    EXPECT_TRUE(ops.search(0, "x' OR '1'='1").empty());
}

TEST_F(EntitySearchTest, KindItemsAndDeprecatedFilter)
{
    Gui::CRSEntitySearch search(0, reference.get(), false);
    const Strings items = search.typeNames();
    // Looks a type up by its text, because its position in typeNames() is the number
    // setCurrentType takes.
    const auto index = [&](const char* text) {
        return static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin());
    };
    search.setCurrentType(index("PROJECTED"));
    // 23031 and 4230 both match "ed50", so the type alone decides which of them is listed.
    const auto projected = search.search(0, "ed50");
    EXPECT_TRUE(holds(projected, 23031));
    EXPECT_FALSE(holds(projected, 4230));
    search.setCurrentType(index("GEOGRAPHIC 2D"));
    EXPECT_TRUE(holds(search.search(0, "ed50"), 4230));
    // Cote d'Ivoire (4226) is deprecated: hidden here.
    search.setCurrentType(search.allIndex());
    EXPECT_FALSE(holds(search.search(0, "ivoire"), 4226));

    // A projected-only search never returns another kind, even under ALL.
    Gui::CRSEntitySearch projectedOnly(2, reference.get(), true);
    projectedOnly.typeNames();
    projectedOnly.setCurrentType(projectedOnly.allIndex());
    // 4230 is searched by its own code, so the text matches and the filter kind is what keeps it
    // out.
    EXPECT_FALSE(holds(projectedOnly.search(0, "4230"), 4230));

    // Transformations and concatenated operations only.
    Gui::CoordOpEntitySearch ops(4, reference.get(), true);
    ops.typeNames();
    ops.setCurrentType(ops.allIndex());
    const auto found = ops.search(0, "ed50");
    EXPECT_TRUE(holds(found, 1133));
    EXPECT_FALSE(holds(ops.search(0, "UTM zone 31N"), 16031)) << "a conversion";
}

TEST_F(EntitySearchTest, ExtentRestrictsByTheEntitysExtent)
{
    Gui::CRSEntitySearch search(2, reference.get(), false);
    search.typeNames();
    search.setCurrentType(search.allIndex());
    const int extent = search.extentCodeOf(23031);
    // Needed before the search: extent 0 would lift the restriction and 23032 would then be
    // expected to be missing for no reason.
    ASSERT_NE(extent, 0);
    const auto inExtent = search.search(extent, "");
    EXPECT_TRUE(holds(inExtent, 23031));
    // 23032 is projected too and the text is empty, so the extent is what excludes it.
    EXPECT_FALSE(holds(inExtent, 23032));
    EXPECT_EQ(search.extentCodeOf(99999999), 0);
}

TEST_F(EntitySearchTest, RecentlyUsedHidesDeprecatedKeepsThemAndDropsMissingOnes)
{
    Gui::CRSEntitySearch search(2, reference.get(), false);
    search.typeNames();
    EXPECT_TRUE(search.search(0, "").empty()) << "no recent codes yet";
    // Each code goes to the front, which gives 23032, 4326, 2008, 99999, 23031 before the first
    // search.
    for (const int code : {23031, 99999, 2008, 4326, 23032})
        search.addRecentCode(code);
    // Most recent first; 4326 is not projected, 2008 is deprecated, 99999
    // does not exist.
    EXPECT_EQ(codesOf(search.search(0, "")), (std::vector<int>{23032, 23031}));
    EXPECT_EQ(codesOf(search.search(0, "32")), (std::vector<int>{23032}));
    // The search removed 99999 for good, as it is not in the database. 4326 and 2008 are merely
    // hidden by kind and deprecation and keep their places, so another search can still show them.
    EXPECT_EQ(search.recentCodes(), (std::vector<int>{23032, 4326, 2008, 23031}));
    const auto row = search.search(0, "zone 32");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].kindText, "projected");

    // A second object on the same database reads the same stored list. Showing deprecated entries
    // brings back 2008, while 4326 stays out because it is not projected.
    Gui::CRSEntitySearch withDeprecated(2, reference.get(), true);
    withDeprecated.typeNames();
    EXPECT_EQ(codesOf(withDeprecated.search(0, "")), (std::vector<int>{23032, 2008, 23031}));
}

// A project's working database lists the recent codes of its own file, the
// one beside it: the picks made in another database stay there; reading
// writes no file, and a code the database lacks leaves the list.
TEST_F(EntitySearchTest, AWorkingDatabaseListsItsOwnRecentCodes)
{
    namespace fs = std::filesystem;
    const fs::path project = data.folder.path("project");
    fs::create_directories(project);
    auto working = Domain::EPSG::EPSG_DB::openWorkingDB((project / "project.gpf").string(), data.path(), false);
    ASSERT_FALSE(working->hasError());
    {
        Domain::EPSG::Importer importer(reference.get(), working.get());
        // 32631 is imported as well so that it exists in both databases. Were the recent lists
        // shared, the pick of it made in the reference database would show up in the project.
        for (const int code : {23031, 32631})
            ASSERT_EQ(importer.importEntity(code, EntityType::CRS), code);
    }
    const std::string own = (project / "recent_codes.ini").string();
    ASSERT_EQ(working->recentCodesPath(), own);

    Gui::CRSEntitySearch search(2, working.get(), false);
    search.typeNames();
    EXPECT_TRUE(search.search(0, "").empty());
    // Has to be checked before the first addRecentCode on this database, which creates the file.
    EXPECT_FALSE(fs::exists(own)) << "reading the recent codes writes no file";

    Gui::CRSEntitySearch program(2, reference.get(), false);
    program.typeNames();
    for (const int code : {23032, 32631})
        program.addRecentCode(code);
    EXPECT_TRUE(search.search(0, "").empty()) << "the reference database's picks are its own";
    EXPECT_FALSE(fs::exists(own));

    search.addRecentCode(23031);
    // The project has no entity 40000. Adding does not check that, so the code is in the list
    // until the next search drops it.
    search.addRecentCode(40000);
    EXPECT_EQ(search.recentCodes(), (std::vector<int>{40000, 23031}));
    EXPECT_EQ(program.recentCodes(), (std::vector<int>{32631, 23032})) << "the project's picks stay in the project";
    EXPECT_EQ(codesOf(search.search(0, "")), (std::vector<int>{23031}));
    // Reads the file through a new object, so the removal is proved on disk and not just in the
    // search's own state.
    EXPECT_EQ(Domain::EPSG::RecentCodes(own, EntityType::CRS).codes(), (std::vector<std::int32_t>{23031}))
        << "the missing user code left the project's list";
}

TEST_F(EntitySearchTest, CandidatesAreSearchedInMemory)
{
    Gui::CoordOpEntitySearch search(0, reference.get(), false);
    const Strings items = search.typeNames();
    EntitySummary a;
    a.code = 1133;
    a.name = "ED50 to WGS 84 (1)";
    EntitySummary b;
    b.code = 1311;
    b.name = "ED50 to WGS 84 (18)";
    b.deprecated = true;
    // From here on the search runs over these two rows instead of the database.
    search.setCandidates({a, b});
    EXPECT_TRUE(search.search(0, "").empty()) << "recently used: none yet";
    search.setCurrentType(0);  // CONVERSION restricts nothing here
    // The deprecated 1311 is listed although the search was built to hide such entries: candidates
    // are not filtered by deprecation or by type.
    EXPECT_EQ(codesOf(search.search(0, "")), (std::vector<int>{1133, 1311}));
    EXPECT_EQ(codesOf(search.search(0, "(18)")), (std::vector<int>{1311}));
    EXPECT_EQ(codesOf(search.search(0, "WGS")), (std::vector<int>{1133, 1311}));
    search.setCurrentType(search.recentIndex());
    search.addRecentCode(1311);
    search.addRecentCode(99999);
    // Of the two recent codes just 1311 is among the candidates, so 99999 is left out of the
    // result.
    EXPECT_EQ(codesOf(search.search(0, "")), (std::vector<int>{1311}));
    // A code absent from the candidates may still exist in the database, so unlike a database
    // search this one must not drop it.
    EXPECT_EQ(search.recentCodes().size(), 2u) << "the candidate search removes nothing";
}

}  // namespace
