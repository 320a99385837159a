/*
 * Covers CoordOpParm, whose code decides nearly everything about it: which kind of quantity it is,
 * how many decimals its values are shown with, and which unit is the default. The number itself
 * lives in a separate CoordOpParmVal, and formatValue brings the two together by applying the
 * parameter's rules to the value passed in. The tables below therefore pair codes with expected
 * answers, including codes just outside a group.
 */
#include "epsg/model/CoordOpParm.h"

#include <gtest/gtest.h>

#include "epsg/model/CoordOpParmVal.h"

using namespace Domain::EPSG;

namespace {

CoordOpParm parm(int code) {
    CoordOpParm p;
    p.code = code;
    return p;
}

// The file reference stays empty unless given, which makes an ordinary numeric value.
CoordOpParmVal valueOf(int parameterCode, double value, const std::string& fileRef = {}) {
    CoordOpParmVal v;
    v.parameterCode = parameterCode;
    v.value = value;
    v.fileRef = fileRef;
    return v;
}

}  // namespace

TEST(CoordOpParmTest, KindOfParameterByCode) {
    struct Case {
        int code;
        bool lat, lon, east, north, evalPoint, file;
    };
    // Each row has at most one true column, so the kinds do not overlap. The rows without one mark
    // edges: 8617 and 8622 are evaluation points while 8616 and 8623 are not, and 8658 is a file
    // parameter while 8659 is not.
    const Case cases[] = {
        {8601, true, false, false, false, false, false},
        {8801, true, false, false, false, false, false},
        {8828, true, false, false, false, false, false},
        {8602, false, true, false, false, false, false},
        {8830, false, true, false, false, false, false},
        {8735, false, false, true, false, false, false},
        {8826, false, false, true, false, false, false},
        {8736, false, false, false, true, false, false},
        {8807, false, false, false, true, false, false},
        {8617, false, false, false, false, true, false},
        {8622, false, false, false, false, true, false},
        {8667, false, false, false, false, true, false},
        {8623, false, false, false, false, false, false},  // A0
        {8616, false, false, false, false, false, false},
        {1024, false, false, false, false, false, true},
        {8657, false, false, false, false, false, true},
        {8658, false, false, false, false, false, true},
        {8732, false, false, false, false, false, true},
        {8659, false, false, false, false, false, false},
        {0, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const CoordOpParm p = parm(c.code);
        EXPECT_EQ(p.isLatitudeParameter(), c.lat) << c.code;
        EXPECT_EQ(p.isLongitudeParameter(), c.lon) << c.code;
        EXPECT_EQ(p.isEastingParameter(), c.east) << c.code;
        EXPECT_EQ(p.isNorthingParameter(), c.north) << c.code;
        EXPECT_EQ(p.isEvaluationPointParameter(), c.evalPoint) << c.code;
        EXPECT_EQ(p.isFileParameter(), c.file) << c.code;
    }
}

TEST(CoordOpParmTest, DecimalsByCode) {
    // Zero does not mean rounding to a whole number. In the formatting test 8805 and 8740 have 0
    // decimals here and still print 0.9996 and 0.5 in full.
    const std::pair<int, int> cases[] = {
        {8801, 8}, {8802, 8}, {8823, 8}, {8806, 1}, {8817, 1}, {8735, 1}, {8605, 3},
        {8610, 3}, {8614, 3}, {8616, 3}, {8611, 7}, {8738, 1}, {8739, 1}, {8740, 0},
        {8805, 0}, {8612, 0}, {8623, 0}, {8604, 0},
    };
    for (const auto& [code, decimals] : cases) {
        EXPECT_EQ(parm(code).parameterDecimals(), decimals) << code;
    }
}

TEST(CoordOpParmTest, FormatValue) {
    struct Case {
        int code;
        double value;
        const char* expected;
    };
    // The parameter code picks the decimals: 500000 under 8806 gets one, and 0.0000012 under 8611
    // gets seven. Plain printf rounding would fail two of the rows, since it usually turns the
    // exact tie 0.25 into 0.2 and keeps the minus sign of -0.0004 as -0.000.
    const Case cases[] = {
        {8801, 52.5, "52.50000000"},
        {8806, 500000, "500000.0"},
        {8605, -87, "-87.000"},
        {8611, 0.0000012, "0.0000012"},
        {8805, 0.9996, "0.9996"},
        {8740, 0.5, "0.5"},
        {8623, 1e-6, "1E-6"},
        // Halves round up and a rounded zero has no minus sign.
        {8806, 0.25, "0.3"},
        {8605, -0.0004, "0.000"},
        {8802, -2.5e-9, "0.00000000"},
    };
    for (const Case& c : cases) {
        const CoordOpParmVal v = valueOf(c.code, c.value);
        EXPECT_EQ(parm(c.code).formatValue(&v), c.expected) << c.code;
    }
}

TEST(CoordOpParmTest, FormatValueOfFileParameterAndOfNoValue) {
    const CoordOpParmVal grid = valueOf(8657, 12.5, "alaska.las");
    EXPECT_EQ(parm(8657).formatValue(&grid), "alaska.las");
    // A file parameter without a file name gives empty text; the number 1.0 is not used as a
    // substitute.
    const CoordOpParmVal noFile = valueOf(8656, 1.0);
    EXPECT_EQ(parm(8656).formatValue(&noFile), "");
    // Null means that no value exists, and it is accepted and shown as empty text.
    EXPECT_EQ(parm(8801).formatValue(nullptr), "");
    // A file reference on a number parameter is not used by formatValue.
    const CoordOpParmVal odd = valueOf(8806, 100.0, "x.gsb");
    EXPECT_EQ(parm(8806).formatValue(&odd), "100.0");
}

TEST(CoordOpParmTest, DefaultUnitCodeFollowsTheParameterCode) {
    EXPECT_EQ(parm(8623).defaultUnitCode(), 9203);
    EXPECT_EQ(parm(8653).defaultUnitCode(), 9203);
}

TEST(CoordOpParmTest, DescribeAddsNothingAndCopyTakesAllFields) {
    CoordOpParm src;
    src.code = 8805;
    src.name = "Scale factor at natural origin";
    src.description = "d";
    src.signReversal = true;
    std::vector<std::string> lines;
    src.describe(lines, 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(src.entityType(), EntityType::CoordOpParm);

    CoordOpParm dst;
    dst.copyFrom(src);
    EXPECT_EQ(dst.code, 8805);
    EXPECT_EQ(dst.name, src.name);
    EXPECT_EQ(dst.description, "d");
    EXPECT_TRUE(dst.signReversal);
}
