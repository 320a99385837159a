/*
 * Tests how datums and ensemble members are loaded from the fixture database, with their
 * references resolved to objects. An ensemble takes its ellipsoid, prime meridian and other
 * defining values from its first member by sequence, so the datum DAO depends on the member rows.
 * Members are kept under their datum code, and the tests show what follows from that for a datum
 * in two ensembles and for a newly stored one.
 */
#include "epsgdb/Datum_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "epsgdb/DatumEnsembleMember_EPSG_DAO.h"
#include "epsg/model/Datum.h"
#include "epsg/model/DatumEnsembleMember.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

TEST(Datum_EPSG_DAO, EnsembleTakesItsDefinitionFromTheFirstMember)
{
    auto db = fixtureDB();
    Datum* ensemble = db->datumDAO().getByCode(6326);
    ASSERT_NE(ensemble, nullptr);
    EXPECT_TRUE(ensemble->isEnsemble());
    // 1166 has sequence 1 although its row came second.
    const Datum* first = db->datumDAO().getByCode(1166);
    ASSERT_NE(first, nullptr);
    // The values from here on belong to member 1166. The ensemble's own row has no ellipsoid code,
    // as the row count at the end confirms.
    EXPECT_EQ(ensemble->ellipsoidCode, 7030);
    EXPECT_EQ(ensemble->primeMeridianCode, 8901);
    EXPECT_EQ(ensemble->originDescription, "Defined through Transit observations.");
    EXPECT_DOUBLE_EQ(ensemble->frameReferenceEpoch, 1984.0);
    // The publication date is not copied from the member's field of that name but is the member's
    // epoch text.
    EXPECT_EQ(ensemble->publicationDate, first->epochText(false));
    ASSERT_NE(ensemble->ellipsoid, nullptr);
    // The pointers are compared, not the contents: ensemble and member share one ellipsoid object.
    EXPECT_EQ(ensemble->ellipsoid, first->ellipsoid);
    ASSERT_NE(ensemble->primeMeridian, nullptr);
    EXPECT_EQ(ensemble->primeMeridian->name, "Greenwich");
    // In memory only.
    EXPECT_EQ(rowCount(*db, "epsg_datum", "datum_code = 6326 and ellipsoid_code is null"), 1);
}

TEST(Datum_EPSG_DAO, EnsembleWithoutMembersKeepsItsOwnCodes)
{
    auto db = fixtureDB();
    // Ensemble 6999 has no member rows in the fixture, so there is nothing to take over and the
    // codes in its own row are resolved.
    Datum* ensemble = db->datumDAO().getByCode(6999);
    ASSERT_NE(ensemble, nullptr);
    ASSERT_NE(ensemble->ellipsoid, nullptr);
    EXPECT_EQ(ensemble->ellipsoid->name, "International 1924");
    ASSERT_NE(ensemble->primeMeridian, nullptr);
    EXPECT_EQ(ensemble->primeMeridian->code, 8901);
}

TEST(Datum_EPSG_DAO, GeodeticDatumWithEllipsoidMeridianExtentAndScope)
{
    auto db = fixtureDB();
    Datum* ed50 = db->datumDAO().getByCode(6230);
    ASSERT_NE(ed50, nullptr);
    ASSERT_NE(ed50->ellipsoid, nullptr);
    EXPECT_DOUBLE_EQ(ed50->ellipsoid->inverseFlattening, 297.0);
    // The reference is followed two steps, from datum to ellipsoid to unit, so resolving has to
    // reach the ellipsoid's own references too.
    ASSERT_NE(ed50->ellipsoid->uom, nullptr);
    EXPECT_EQ(ed50->ellipsoid->uom->name, "metre");
    ASSERT_NE(ed50->extent, nullptr);
    EXPECT_EQ(ed50->extent->code, 1297);
    ASSERT_NE(ed50->scopeEntity, nullptr);
    EXPECT_EQ(ed50->scopeEntity->scope, "Geodesy.");
    // Extent and scope are set as objects here, and the area stays null.
    EXPECT_EQ(ed50->area, nullptr);

    // The Paris meridian of another datum, in degrees.
    Datum* g730 = db->datumDAO().getByCode(1152);
    ASSERT_NE(g730, nullptr);
    ASSERT_NE(g730->primeMeridian, nullptr);
    ASSERT_NE(g730->primeMeridian->uom, nullptr);
    EXPECT_EQ(g730->primeMeridian->uom->code, 9102);
    // A datum for which no extent is found keeps a null pointer, so callers must test it before
    // use.
    EXPECT_EQ(g730->extent, nullptr);
}

TEST(DatumEnsembleMember_EPSG_DAO, MembersInSequenceOrder)
{
    auto db = fixtureDB();
    DatumEnsembleMember_EPSG_DAO& members = db->datumEnsembleMemberDAO();
    std::vector<DatumEnsembleMember*> list = members.membersOf(6326);
    ASSERT_EQ(list.size(), 2u);
    // The order comes from the sequence column: 1166 is first with sequence 1, although its row
    // was stored second.
    EXPECT_EQ(list[0]->datumCode, 1166);
    EXPECT_EQ(list[0]->sequence, 1);
    EXPECT_EQ(list[1]->datumCode, 1152);
    EXPECT_TRUE(members.hasMembers(6326));
    EXPECT_TRUE(members.membersOf(6999).empty());
    EXPECT_FALSE(members.hasMembers(6999));
}

TEST(DatumEnsembleMember_EPSG_DAO, DatumInTwoEnsemblesIsOneMemberObject)
{
    auto db = fixtureDB();
    // The row is added by SQL before any member is read, so both lists below are built with it in
    // place.
    db->connection().executeStatement("insert into epsg_datumensemblemember values (6999, 1166, 5)");
    DatumEnsembleMember_EPSG_DAO& members = db->datumEnsembleMemberDAO();
    std::vector<DatumEnsembleMember*> first = members.membersOf(6326);
    std::vector<DatumEnsembleMember*> second = members.membersOf(6999);
    ASSERT_EQ(second.size(), 1u);
    // The datum code identifies a member, so both lists hold the same object. Ensemble 6326 is
    // read first, and the object keeps its ensemble code and sequence 1, not the 6999 and 5 of the
    // added row.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[0]->ensembleCode, 6326);
    EXPECT_EQ(second[0]->sequence, 1);
}

TEST(DatumEnsembleMember_EPSG_DAO, NewMemberIsStoredUnderItsDatumCode)
{
    auto db = fixtureDB();
    RecordingDBObserver observer;
    db->addObserver(&observer);
    auto member = std::make_unique<DatumEnsembleMember>();
    member->ensembleCode = 6999;
    member->datumCode = 6230;
    member->sequence = 1;
    // The member is moved in, so the local pointer is empty from here on.
    ASSERT_TRUE(db->datumEnsembleMemberDAO().store(std::move(member)));
    EXPECT_TRUE(db->datumEnsembleMemberDAO().hasMembers(6999));
    // Comparing the whole list checks that exactly one notification came, not merely that one did.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"DatumEnsembleMember"}));
    // The ensemble read now follows its member.
    Datum* ensemble = db->datumDAO().getByCode(6999);
    ASSERT_NE(ensemble, nullptr);
    // The ensemble is first loaded after the store, so it finds member 6230 and takes over that
    // datum's origin.
    EXPECT_EQ(ensemble->originDescription, "Fundamental point: Potsdam.");
    // The observer is declared after the database and so destroyed before it; it is taken off
    // while both still exist.
    db->removeObserver(&observer);
}

}  // namespace
