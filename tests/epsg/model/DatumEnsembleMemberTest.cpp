/*
 * Exercises a record that ties one datum to a datum ensemble: its own code is the member datum's
 * code, its name stays empty, it describes itself in three lines, and copying carries over all
 * three fields.
 */
#include "epsg/model/DatumEnsembleMember.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(DatumEnsembleMemberTest, CodeIsTheMemberDatumAndNameIsEmpty) {
    DatumEnsembleMember m;
    m.ensembleCode = 6326;
    // The code set here lands in datumCode, so 1166 must come back from both the field and
    // getCode, while ensembleCode keeps 6326.
    m.setCode(1166);
    m.sequence = 2;
    EXPECT_EQ(m.entityType(), EntityType::DatumEnsembleMember);
    EXPECT_EQ(m.datumCode, 1166);
    EXPECT_EQ(m.getCode(), 1166);
    m.setName("WGS 84 (G730)");
    EXPECT_EQ(m.getName(), "");

    std::vector<std::string> lines;
    m.describe(lines, 1);
    const std::vector<std::string> expected = {
        "1,Datum Ensemble Member,datum ensemble code,6326",
        "1,Datum Ensemble Member,datum code,1166",
        "1,Datum Ensemble Member,datum sequence,2",
    };
    EXPECT_EQ(lines, expected);
    m.validate();
    EXPECT_FALSE(m.hasIntegrityErrors());
}

TEST(DatumEnsembleMemberTest, CopyFromCopiesTheThreeFields) {
    DatumEnsembleMember src;
    src.ensembleCode = 6326;
    src.datumCode = 1152;
    src.sequence = 5;
    DatumEnsembleMember dst;
    dst.copyFrom(src);
    EXPECT_EQ(dst.ensembleCode, 6326);
    EXPECT_EQ(dst.datumCode, 1152);
    EXPECT_EQ(dst.sequence, 5);
}
