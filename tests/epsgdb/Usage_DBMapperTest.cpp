/*
 * Checks that a usage keeps its code, object table, object code, extent code and scope code when
 * it is written, updated and read back through its mapper.
 */
#include "epsgdb/Usage_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

TEST(Usage_DBMapperTest, RoundTrip)
{
    auto db = schemaDb();
    Usage_DBMapper mapper(*db, DBMapper::CurrentLayout);

    Usage first;
    first.code = 7466;
    first.objectTableName = "epsg_coordinatereferencesystem";
    first.objectCode = 4326;
    first.extentCode = 1262;
    first.scopeCode = 1183;
    // Apart from the code, which names the row, each value differs from first, so a column missing
    // from the update would show.
    Usage second;
    second.code = 7466;
    second.objectTableName = "epsg_datum";
    second.objectCode = 6326;
    second.extentCode = 2830;
    second.scopeCode = 1024;

    expectRoundTrip(
        *db, mapper, "select * from epsg_usage where usage_code = 7466", first,
        {"7466", "epsg_coordinatereferencesystem", "4326", "1262", "1183"}, second,
        {"7466", "epsg_datum", "6326", "2830", "1024"}, [](const Usage& u) {
            return std::tie(u.code, u.objectTableName, u.objectCode, u.extentCode, u.scopeCode);
        });
}

}  // namespace
