/*
 * Sends one prime meridian through insert, read, update and read again, with expectRoundTrip
 * comparing stored texts and entity fields after each write.
 */
#include "epsgdb/PrimeMeridian_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

TEST(PrimeMeridian_DBMapperTest, RoundTrip)
{
    auto db = schemaDb();
    PrimeMeridian_DBMapper mapper(*db, DBMapper::CurrentLayout);

    PrimeMeridian first;
    first.code = 8903;
    first.name = "Paris";
    first.greenwichLongitude = 2.5969213;
    first.uomCode = 9105;
    first.metaData = sampleMeta(0);
    PrimeMeridian second;
    // Same code as first, because the update must hit the row just inserted.
    second.code = 8903;
    second.name = quotedName;
    second.greenwichLongitude = -17.25;
    second.uomCode = 9110;
    second.metaData = sampleMeta(1);

    // The select takes all columns, so the expected texts must follow the column order of the
    // table, metadata last.
    expectRoundTrip(*db, mapper, "select * from epsg_primemeridian where prime_meridian_code = 8903",
                    first, joined({"8903", "Paris", "2.5969213", "9105"}, sampleMetaTexts(0)),
                    second, joined({"8903", quotedName, "-17.25", "9110"}, sampleMetaTexts(1)),
                    [](const PrimeMeridian& p) {
                        // The tuple holds references into p, so p must outlive the comparison.
                        return std::tuple_cat(
                            std::tie(p.code, p.name, p.greenwichLongitude, p.uomCode),
                            metaFields(p.metaData));
                    });
}

}  // namespace
