/*
 * Pins the limits and matching rules of the UKOOA header values. The datum cases set name, axis
 * and flattening, then ask which known datum the three together describe. Other cases pin
 * new-record defaults, what the setters store after cutting or converting, and lookups by number.
 * The checks are EXPECT ones, so a failed value does not stop those after it.
 */
#include "project/DomainValueTypes.h"
#include "ukooa/DigitChar.h"
#include "ukooa/UkooaHeaderEntities.h"

#include <gtest/gtest.h>

namespace {

using Domain::datum_struct;

datum_struct definition(const char* name, double a, double invF)
{
    datum_struct d;
    d.setName(name);
    d.semiMajorAxis = a;
    d.inverseFlattening = invF;
    return d;
}

TEST(UkooaHeaderEntities, DatumTests)
{
    // Each row gives the name and both ellipsoid numbers, because a match needs all three. An
    // inner blank or a backslash does not prevent a match, but lower case does. An axis just 0.001
    // too long is enough to lose NAD83.
    struct Case {
        const char* name;
        double a;
        double invF;
        bool wgs84;
        bool nad83;
    } cases[] = {
        {"WGS 84", 6378137.0, 298.257223563, true, false},
        {" WGS84 ", 6378137.0, 298.257223563, true, false},  // trimmed
        {"wgs84", 6378137.0, 298.257223563, false, false},   // case counts
        {"WGS84", 6378137.0, 298.257222101, false, false},   // 298.257222 is 2e-6 away
        {"WGS\\84", 6378137.0, 298.257223563, true, false},
        {"NAD83", 6378137.0, 298.257222101, false, true},
        {"NAD 83", 6378137.0, 298.257223563, false, true},  // both round to 298.25722
        {"NAD83", 6378137.001, 298.257222101, false, false},
    };
    for (const Case& c : cases) {
        const datum_struct d = definition(c.name, c.a, c.invF);
        EXPECT_EQ(d.isWGS84(), c.wgs84) << c.name << " " << c.invF;
        EXPECT_EQ(d.isNAD83(), c.nad83) << c.name << " " << c.invF;
    }
}

TEST(UkooaHeaderEntities, NewRecordsAndSetters)
{
    datum_struct d;
    EXPECT_EQ(d.scale, 1.0);
    EXPECT_EQ(d.unitFactor, 1.0);
    EXPECT_EQ(d.semiMajorAxis, 0.0);
    EXPECT_TRUE(d.name.empty());
    // One arc second in radians. The constant has eight significant digits; a factor computed from
    // full-precision pi gives 4.84813681e-6 and fails this comparison.
    d.setRotationX(1.0);
    EXPECT_DOUBLE_EQ(d.rX, 4.8481368e-6);
    // Parts per million become a multiplier: 1 + (-2.5 / 1,000,000) = 0.9999975.
    d.setScalePpm(-2.5);
    EXPECT_DOUBLE_EQ(d.scale, 0.9999975);
    d.setName("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(d.name, "ABCDEFGHIJKLMNOPQR");
    // The cut falls after 19 characters, and the blank it leaves at the end is kept.
    d.setEllipsoidName("International 1924 ellipsoid");
    EXPECT_EQ(d.ellipsoidName, "International 1924 ");
    d.setName("Ω datum");  // not in Windows-1252
    EXPECT_EQ(d.name, "? datum");

    // The ellipsoid name also carries the kind of system. Only the exact upper-case words count,
    // so "Vertical" below is still horizontal.
    for (const char* kind : {"COMPOUND", "VERTICAL", "ENGINEERING", "GEOCENTRIC"}) {
        d.setEllipsoidName(kind);
        EXPECT_FALSE(d.isHorizontalKind()) << kind;
    }
    d.setEllipsoidName("Vertical");
    EXPECT_TRUE(d.isHorizontalKind());

    Domain::UkooaProjection p;
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.scaleFactor, 1.0);
    // Unlike a datum's unit factor, this one starts at zero, not 1.
    EXPECT_EQ(p.linearUnitFactor, 0.0);
    p.setName(std::string(70, 'x'));
    EXPECT_EQ(p.name.size(), 59u);

    Domain::UkooaField f;
    EXPECT_TRUE(f.text.empty());
    EXPECT_EQ(f.value, 0);
    Domain::setUkooaFieldText(f, std::string(30, 'y'));
    EXPECT_EQ(f.text.size(), 24u);
    EXPECT_EQ(Domain::ukooaText("\t ED50 \r"), "ED50");
}

TEST(UkooaHeaderEntities, ProjectionTypeNamesAndConstants)
{
    EXPECT_EQ(Domain::ukooaProjectionTypeName(1), "UTM North");
    EXPECT_EQ(Domain::ukooaProjectionTypeName(9), "Skew Orthomorphic");
    EXPECT_EQ(Domain::ukooaProjectionTypeName(13), "American Polyconic");
    // Numbers just outside 1 to 13 give an empty name.
    EXPECT_EQ(Domain::ukooaProjectionTypeName(0), "");
    EXPECT_EQ(Domain::ukooaProjectionTypeName(14), "");
    // The threshold and its printed text are separate constants, so both must change together.
    EXPECT_EQ(Domain::kUkooaNorthingThreshold, 9999999.9);
    EXPECT_STREQ(Domain::kUkooaNorthingThresholdText, "9,999,999.9");
}

TEST(UkooaHeaderEntities, SeismicSourceCodes)
{
    // Code and description must agree, ignoring case: 37 accepts the air gun text, 38 refuses it.
    EXPECT_TRUE(Domain::isSeismicSourceCode(37, "Air Gun Source"));
    EXPECT_FALSE(Domain::isSeismicSourceCode(38, "air gun source"));
    EXPECT_TRUE(Domain::isSeismicSourceCode(38, "sparker source"));
    EXPECT_TRUE(Domain::isSeismicSourceCode(39, "BOOMER SOURCE"));
}

TEST(UkooaHeaderEntities, DigitChar)
{
    // The pairs sit at the edges of each run: digits 0-9, capitals 10-35, small letters 36-61. An
    // index outside gives a blank.
    const std::pair<int, char> cases[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {35, 'Z'}, {36, 'a'},
                                          {61, 'z'}, {62, ' '}, {-1, ' '}};
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(App::digitChar(index), expected) << index;
}

}  // namespace
