/*
 * Checks the metadata record that entities carry: its defaults, the version text that sourceText
 * extracts from data_source, and copying. It also checks that an IntegrityError keeps the values
 * it was built from. The expected default revision date is worked out here on its own, as a day
 * count taken from the local calendar.
 */
#include "epsg/model/EntityMetaData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

using namespace Domain::EPSG;

namespace {

// Returns today's local date as whole days from 1899-12-30, which itself counts as 0. The std::tm
// fields count years from 1900 and months from 0, hence the two additions.
double localTodayForTest()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Days since 1899-12-30 by the civil calendar.
    const std::chrono::sys_days day = std::chrono::year(local.tm_year + 1900) /
                                      static_cast<unsigned>(local.tm_mon + 1) /
                                      static_cast<unsigned>(local.tm_mday);
    const std::chrono::sys_days epoch = std::chrono::year(1899) / 12 / 30;
    return static_cast<double>((day - epoch).count());
}

}  // namespace

TEST(EntityMetaData, NewMetadataIsAUserEntityOfToday)
{
    const double before = localTodayForTest();
    const EntityMetaData m;
    const double after = localTodayForTest();
    EXPECT_EQ(m.remarks, "");
    EXPECT_EQ(m.information_source, "");
    EXPECT_EQ(m.data_source, "USER");
    EXPECT_EQ(m.change_id, "");
    EXPECT_FALSE(m.deprecated);
    EXPECT_EQ(m.integrityState, 0);
    EXPECT_TRUE(m.integrityErrors.empty());
    // Midnight of the local date (a run across midnight may see either day).
    EXPECT_EQ(m.revision_date, std::floor(m.revision_date));
    EXPECT_TRUE(m.revision_date == before || m.revision_date == after);
    EXPECT_EQ(m.sourceText(), "");
}

TEST(EntityMetaData, SourceTextIsTheDatasetVersion)
{
    struct Case {
        const char* dataSource;
        const char* version;
    };
    // The agency names are removed wherever they occur, but only in upper case, and so are
    // parentheses and surrounding white space. IOGP has to be handled as a whole word, because it
    // contains OGP. USER yields an empty text, while an unknown source such as Shell passes
    // unchanged.
    const Case cases[] = {
        {"EPSG 12.047", "12.047"},
        {"EPSG (12.047)", "12.047"},
        {"IOGP 12.047", "12.047"},   // no stray "I" from removing "OGP"
        {"OGP 8.9", "8.9"},
        {"epsg 12.047", "epsg 12.047"},
        {"USER", ""},
        {"EPSG", ""},
        {"IOGP", ""},
        {"OGP", ""},
        {"", ""},
        {" EPSG\t9.8.15\r\n", "9.8.15"},
        {"EPSG EPSG 10.076", "10.076"},
        {"Shell", "Shell"},
    };
    for (const auto& c : cases) {
        EntityMetaData m;
        m.data_source = c.dataSource;
        EXPECT_EQ(m.sourceText(), c.version) << c.dataSource;
    }
}

TEST(EntityMetaData, CopiesMemberByMember)
{
    EntityMetaData a;
    a.remarks = "r";
    a.revision_date = 43669.0;
    a.integrityState = 3;
    a.integrityErrors = {"datum is missing"};
    EntityMetaData b = a;
    // Changing the original after the copy shows that the two error lists are separate.
    a.integrityErrors.push_back("UOM is missing");
    EXPECT_EQ(b.remarks, "r");
    EXPECT_EQ(b.revision_date, 43669.0);
    EXPECT_EQ(b.integrityState, 3);
    EXPECT_EQ(b.integrityErrors, std::vector<std::string>{"datum is missing"});
}

TEST(IntegrityError, KeepsSummaryErrorsAndDepth)
{
    const IntegrityError e(4326, "WGS 84", {"datum is missing", "axis 1 is missing"}, 2);
    EXPECT_EQ(e.summary.code, 4326);
    EXPECT_EQ(e.summary.name, "WGS 84");
    // The constructor takes only a code and a name for the summary, so its other fields keep their
    // defaults.
    EXPECT_EQ(e.summary.kindText, "");
    EXPECT_FALSE(e.summary.deprecated);
    EXPECT_EQ(e.summary.number, 0);
    EXPECT_EQ(e.summary.integrityState, 0);
    ASSERT_EQ(e.errors.size(), 2u);
    EXPECT_EQ(e.errors[0], "datum is missing");
    EXPECT_EQ(e.errors[1], "axis 1 is missing");
    EXPECT_EQ(e.depth, 2);
}
