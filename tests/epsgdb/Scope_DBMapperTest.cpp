/*
 * Checks that a scope written, updated and read back through its mapper keeps its code, text and
 * metadata, and that the update statement assigns the scope text before its other columns.
 */
#include "epsgdb/Scope_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

TEST(Scope_DBMapperTest, RoundTripWithTheScopeTextFirst)
{
    auto db = schemaDb();
    Scope_DBMapper mapper(*db, DBMapper::CurrentLayout);
    // The scope text is the first assignment of the update.
    EXPECT_EQ(mapper.updateSql().rfind("update epsg_scope set scope = ?, ", 0), 0u);

    Scope first;
    first.code = 1024;
    first.scope = "Not known.";
    first.metaData = sampleMeta(0);
    // Copying first keeps code 1024, so the select by scope_code fits the row before and after the
    // change.
    Scope second = first;
    second.scope = quotedName;
    second.metaData = sampleMeta(1);

    expectRoundTrip(*db, mapper, "select * from epsg_scope where scope_code = 1024", first,
                    joined({"1024", "Not known."}, sampleMetaTexts(0)), second,
                    joined({"1024", quotedName}, sampleMetaTexts(1)), [](const Scope& s) {
                        return std::tuple_cat(std::tie(s.code, s.scope), metaFields(s.metaData));
                    });
}

}  // namespace
