/*
 * Exercises a datum whose numeric type decides what it requires and where its epoch is kept. A
 * geodetic datum needs an ellipsoid and a prime meridian, and a dynamic one keeps its epoch as a
 * decimal year where the other types tested use date texts. The tests build a datum through one
 * helper, then check validation, epoch reading and writing, the order in which linked entities are
 * described and visited, and copying. Linked entities are plain pointers to locals, which have to
 * outlive the calls that follow them.
 */
#include "epsg/model/Datum.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "epsg/model/Area.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "foundation/DateTimeUtils.h"

using namespace Domain::EPSG;

namespace {

// These are the stored datumType numbers and must stay in step with the order of the datum type
// texts, where 0 is geodetic and 4 is dynamic geodetic.
constexpr int kGeodetic = 0;
constexpr int kVertical = 1;
constexpr int kEngineering = 2;
constexpr int kEnsemble = 3;
constexpr int kDynamic = 4;

// Sets code, name and type and leaves the rest at its defaults, so a test starts without linked
// entities and adds just what it is about.
Datum datumOfType(int type) {
    Datum d;
    d.code = 6326;
    d.name = "World Geodetic System 1984";
    d.datumType = type;
    return d;
}

}  // namespace

TEST(DatumTest, OnlyAGeodeticDatumNeedsEllipsoidAndPrimeMeridian) {
    const struct {
        int type;
        std::vector<std::string> errors;
    } cases[] = {
        {kGeodetic, {"ellipsoid is missing", "prime meridian is missing"}},
        {kVertical, {}},
        {kEngineering, {}},
        {kEnsemble, {}},
        {kDynamic, {}},
    };
    for (const auto& c : cases) {
        Datum d = datumOfType(c.type);
        d.validate();
        EXPECT_EQ(d.integrityErrors(), c.errors) << c.type;
    }

    // Default-built objects are enough to satisfy validate, which means it looks at whether the
    // two pointers are set and not at what they point to.
    Ellipsoid ellipsoid;
    PrimeMeridian greenwich;
    Datum d = datumOfType(kGeodetic);
    d.ellipsoid = &ellipsoid;
    d.validate();
    EXPECT_EQ(d.integrityErrors(), std::vector<std::string>{"prime meridian is missing"});
    // The error found by the first validate is removed here, so the last check sees just the
    // outcome of the second run.
    d.clearIntegrityErrors();
    d.primeMeridian = &greenwich;
    d.validate();
    EXPECT_FALSE(d.hasIntegrityErrors());
}

TEST(DatumTest, TypeTests) {
    EXPECT_TRUE(datumOfType(kGeodetic).isGeodetic());
    EXPECT_FALSE(datumOfType(kDynamic).isGeodetic());
    EXPECT_TRUE(datumOfType(kEnsemble).isEnsemble());
    EXPECT_FALSE(datumOfType(kGeodetic).isEnsemble());
    EXPECT_EQ(Datum().entityType(), EntityType::Datum);
}

// A non-dynamic datum shows its publication date and falls back to the realization epoch when that
// is empty. The full form pads a 4-character year with "-01-01" and a 7-character year and month
// with "-01"; other lengths pass unchanged. A dynamic datum ignores both texts and prints its
// frame epoch unpadded, so 0.0 gives "0".
TEST(DatumTest, EpochText) {
    const struct {
        int type;
        const char* realization;
        const char* publication;
        double frameEpoch;
        const char* plain;
        const char* full;
    } cases[] = {
        {kGeodetic, "1989", "", 0.0, "1989", "1989-01-01"},
        {kGeodetic, "1989", "2001-03", 0.0, "2001-03", "2001-03-01"},
        {kVertical, "", "2001-03-17", 0.0, "2001-03-17", "2001-03-17"},
        {kGeodetic, "1989-1", "", 0.0, "1989-1", "1989-1"},  // 6 characters: kept
        {kGeodetic, "", "", 0.0, "", ""},
        {kDynamic, "1989", "2001-03", 2010.5, "2010.5", "2010.5"},
        {kDynamic, "", "", 0.0, "0", "0"},
    };
    for (const auto& c : cases) {
        Datum d = datumOfType(c.type);
        d.realizationEpoch = c.realization;
        d.publicationDate = c.publication;
        d.frameReferenceEpoch = c.frameEpoch;
        EXPECT_EQ(d.epochText(false), c.plain);
        EXPECT_EQ(d.epochText(true), c.full);
    }
}

// The date is read from parts split at the dashes, with blanks around them tolerated. A part that
// is missing or no integer counts as 1, so "2001-x-05" becomes 5 January 2001. A dynamic epoch of
// 2015.0 reads as year 2015, but 2010.5 fails as an integer and yields year 1.
TEST(DatumTest, EpochDate) {
    const struct {
        int type;
        const char* publication;
        double frameEpoch;
        int year, month, day;
    } cases[] = {
        {kGeodetic, "2001-03-17", 0.0, 2001, 3, 17},
        {kGeodetic, "1989", 0.0, 1989, 1, 1},
        {kGeodetic, "2001 - 03", 0.0, 2001, 3, 1},
        {kGeodetic, "2001-x-05", 0.0, 2001, 1, 5},
        {kDynamic, "", 2010.5, 1, 1, 1},  // a decimal year is no integer
        {kDynamic, "", 2015.0, 2015, 1, 1},
    };
    for (const auto& c : cases) {
        Datum d = datumOfType(c.type);
        d.publicationDate = c.publication;
        d.frameReferenceEpoch = c.frameEpoch;
        EXPECT_EQ(d.epochDate(), Utils::encodeDate(c.year, c.month, c.day)) << c.publication;
    }
    // With no epoch text at all the result is 0.0, not 1 January of year 1 as for an unreadable
    // year.
    Datum none = datumOfType(kGeodetic);
    EXPECT_EQ(none.epochDate(), 0.0);

    Datum bad = datumOfType(kGeodetic);
    // Month 13 is a readable integer, so it gets no fallback to 1 and the date encoding throws
    // instead of rolling over into the next year.
    bad.publicationDate = "2001-13-01";
    EXPECT_THROW(bad.epochDate(), std::invalid_argument);
}

// Both setters choose their target by type: frameReferenceEpoch for a dynamic datum,
// publicationDate for a geodetic one. realizationEpoch is not written, so "1984" survives while
// the newer publication date hides it in epochText.
TEST(DatumTest, SetEpochWritesFrameEpochOrPublicationDate) {
    Datum dynamic = datumOfType(kDynamic);
    dynamic.setEpochText("2015");
    EXPECT_EQ(dynamic.frameReferenceEpoch, 2015.0);
    EXPECT_EQ(dynamic.publicationDate, "");
    // Unreadable text resets the epoch to 0.0; the earlier 2015 is not kept.
    dynamic.setEpochText("not a year");
    EXPECT_EQ(dynamic.frameReferenceEpoch, 0.0);
    dynamic.setEpoch(2020.25);
    EXPECT_EQ(dynamic.frameReferenceEpoch, 2020.25);

    Datum geodetic = datumOfType(kGeodetic);
    geodetic.realizationEpoch = "1984";
    // The number is turned into text without decimals, so 1989 is stored as "1989" and can be read
    // back as a plain year.
    geodetic.setEpoch(1989);
    EXPECT_EQ(geodetic.publicationDate, "1989");
    EXPECT_EQ(geodetic.epochText(false), "1989");
    geodetic.setEpochText("2005-06");
    EXPECT_EQ(geodetic.publicationDate, "2005-06");
    EXPECT_EQ(geodetic.realizationEpoch, "1984");
    EXPECT_EQ(geodetic.epochText(true), "2005-06-01");
}

TEST(DatumTest, DescribeOwnLinesThenAreaExtentEllipsoidPrimeMeridian) {
    Area area;
    area.code = 1262;
    Extent extent;
    extent.code = 1263;
    Ellipsoid ellipsoid;
    ellipsoid.setCode(7030);
    PrimeMeridian greenwich;
    greenwich.setCode(8901);
    Scope scope;
    scope.code = 1027;

    Datum d = datumOfType(kGeodetic);
    d.area = &area;
    d.extent = &extent;
    d.ellipsoid = &ellipsoid;
    d.primeMeridian = &greenwich;
    d.scopeEntity = &scope;

    std::vector<std::string> lines;
    d.describe(lines, 0);
    // The datum writes 3 lines, the area 11 and the extent 15. The area therefore starts at index
    // 3, the extent at 3 + 11 = 14, and the ellipsoid at 14 + 15 = 29. A new line in any of these
    // descriptions shifts the later indexes.
    ASSERT_GE(lines.size(), 3u + 11u + 15u);
    EXPECT_EQ(lines[0], "0,Datum,code,6326");
    EXPECT_EQ(lines[1], "0,Datum,name,World Geodetic System 1984");
    EXPECT_EQ(lines[2], "0,Datum,type,geodetic");
    EXPECT_EQ(lines[3], "1,Area,code,1262");
    EXPECT_EQ(lines[14], "1,Extent,code,1263");

    // Ellipsoid and prime meridian follow, one level deeper; the scope is
    // never described.
    std::vector<std::string> tail;
    ellipsoid.describe(tail, 1);
    greenwich.describe(tail, 1);
    // The sizes must agree before the comparison below, because this form of std::equal takes no
    // end for its second range and would read past a shorter list.
    ASSERT_EQ(lines.size(), 29u + tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), lines.begin() + 29));
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("Scope"), std::string::npos) << line;
    }

    // Null references add nothing, so a bare datum yields just its three lines, with the requested
    // depth as prefix.
    Datum vertical = datumOfType(kVertical);
    lines.clear();
    vertical.describe(lines, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"2,Datum,code,6326", "2,Datum,name,World Geodetic System 1984",
                                               "2,Datum,type,vertical"}));
}

// The codes 1 to 5 are handed out in the expected order of visiting, with the scope last. A result
// of 1, 2, 3, 4 thus proves both the order and that the scope is skipped.
TEST(DatumTest, VisitReferencesInOrderWithoutScope) {
    Area area;
    area.code = 1;
    Extent extent;
    extent.code = 2;
    Ellipsoid ellipsoid;
    ellipsoid.setCode(3);
    PrimeMeridian greenwich;
    greenwich.setCode(4);
    Scope scope;
    scope.code = 5;
    Datum d = datumOfType(kGeodetic);
    d.area = &area;
    d.extent = &extent;
    d.ellipsoid = &ellipsoid;
    d.primeMeridian = &greenwich;
    d.scopeEntity = &scope;

    std::vector<IntegrityError> list;
    d.collectIntegrityErrors(list, 0);
    std::vector<int> codes;
    for (const auto& e : list) {
        // Collection starts at depth 0 with the datum itself. Depth 1 picks out its direct
        // references and leaves out anything reached through them.
        if (e.depth == 1) {
            codes.push_back(e.summary.code);
        }
    }
    EXPECT_EQ(list[0].summary.code, 6326);
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4}));
}

TEST(DatumTest, CopyFromCopiesStoredFieldsOnly) {
    Ellipsoid ellipsoid;
    Datum src = datumOfType(kDynamic);
    src.originDescription = "origin";
    src.realizationEpoch = "2005";
    src.ellipsoidCode = 7030;
    src.primeMeridianCode = 8901;
    src.areaOfUseCode = 1262;
    src.scope = "Geodesy.";
    src.conventionalRSCode = 1024;
    src.publicationDate = "2006-01";
    src.frameReferenceEpoch = 2010.0;
    src.realizationMethodCode = 1026;
    src.anchorEpoch = 2000.5;
    // The link is set on the source to show that it stays behind: the copy receives ellipsoidCode
    // 7030, but its ellipsoid pointer remains null and has to be resolved separately.
    src.ellipsoid = &ellipsoid;

    Datum dst;
    dst.copyFrom(src);
    EXPECT_EQ(dst.code, 6326);
    EXPECT_EQ(dst.name, src.name);
    EXPECT_EQ(dst.datumType, kDynamic);
    EXPECT_EQ(dst.originDescription, "origin");
    EXPECT_EQ(dst.realizationEpoch, "2005");
    EXPECT_EQ(dst.ellipsoidCode, 7030);
    EXPECT_EQ(dst.primeMeridianCode, 8901);
    EXPECT_EQ(dst.areaOfUseCode, 1262);
    EXPECT_EQ(dst.scope, "Geodesy.");
    EXPECT_EQ(dst.conventionalRSCode, 1024);
    EXPECT_EQ(dst.publicationDate, "2006-01");
    EXPECT_EQ(dst.frameReferenceEpoch, 2010.0);
    EXPECT_EQ(dst.realizationMethodCode, 1026);
    EXPECT_EQ(dst.anchorEpoch, 2000.5);
    EXPECT_EQ(dst.ellipsoid, nullptr);

    Area area;
    // copyFrom accepts an entity of another class at compile time and rejects it at run time with
    // std::bad_cast.
    EXPECT_THROW(dst.copyFrom(area), std::bad_cast);
}
