/*
 * Tests the mapper of ensemble members, whose rows are found by the datum code and not by the
 * ensemble code. Two members of one ensemble are inserted, one is updated, and both rows are then
 * compared with their expected texts.
 */
#include "epsgdb/DatumEnsembleMember_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

DatumEnsembleMember member(int ensemble, int datum, int sequence)
{
    DatumEnsembleMember m;
    m.ensembleCode = ensemble;
    m.datumCode = datum;
    m.sequence = sequence;
    return m;
}

TEST(DatumEnsembleMember_DBMapperTest, UpdateFindsTheRowByTheMemberDatum)
{
    auto db = schemaDb();
    DatumEnsembleMember_DBMapper mapper(*db, DBMapper::CurrentLayout);
    ASSERT_TRUE(mapper.insert(member(6326, 1166, 1)));
    ASSERT_TRUE(mapper.insert(member(6326, 1152, 2)));

    // The texts follow the column order: ensemble, datum, sequence.
    EXPECT_EQ(storedRow(*db, "select * from epsg_datumensemblemember where datum_code = 1152"),
              (std::vector<std::string>{"6326", "1152", "2"}));

    // A new ensemble code and sequence go to the row of datum 1166 only.
    ASSERT_TRUE(mapper.update(member(6258, 1166, 7)));
    EXPECT_EQ(storedRow(*db, "select * from epsg_datumensemblemember where datum_code = 1166"),
              (std::vector<std::string>{"6258", "1166", "7"}));
    EXPECT_EQ(storedRow(*db, "select * from epsg_datumensemblemember where datum_code = 1152"),
              (std::vector<std::string>{"6326", "1152", "2"}));

    // The entity's own code is the datum code, which is why the update above could change the
    // ensemble code from 6326 to 6258 and still find its row.
    DatumEnsembleMember read = readOne<DatumEnsembleMember>(
        *db, mapper, "select * from epsg_datumensemblemember where datum_code = 1166");
    EXPECT_EQ(read.getCode(), 1166);
    EXPECT_EQ(std::tie(read.ensembleCode, read.datumCode, read.sequence),
              std::make_tuple(6258, 1166, 7));

    for (bool forUpdate : {false, true}) {
        const BindCount count = bindCount(*db, mapper, read, forUpdate);
        // An insert binds three columns; an update binds two new values and then the datum code
        // for its condition.
        EXPECT_EQ(count.bound, 3);
        EXPECT_EQ(count.placeholders, 3);
    }
}

}  // namespace
