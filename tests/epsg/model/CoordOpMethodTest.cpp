/*
 * Covers CoordOpMethod: its defaults, its four describe lines, the two ways of copying it, and the
 * sorting of methods into families by code. The parameters are a list of pointers to CoordOpParm
 * objects held elsewhere, and neither describe nor copying follows them. The families matter to
 * CoordOp, which reads parameter values into a numeric record when the method belongs to the
 * matching family.
 */
#include "epsg/model/CoordOpMethod.h"

#include <gtest/gtest.h>

#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"

using namespace Domain::EPSG;

namespace {

// Starts from an empty vector and returns everything describe appended, so a test can compare the
// complete output, including the order of the lines.
std::vector<std::string> describeOf(const Entity& e, int depth = 0) {
    std::vector<std::string> lines;
    e.describe(lines, depth);
    return lines;
}

}  // namespace

TEST(CoordOpMethodTest, NewMethodIsNotReversibleAndHasNoParameters) {
    CoordOpMethod m;
    EXPECT_EQ(m.entityType(), EntityType::CoordOpMethod);
    EXPECT_FALSE(m.reverseOp);
    EXPECT_TRUE(m.parameters.empty());
    // Empty fields still get their line: the unset code prints as 0 and the unset name leaves
    // nothing after the comma.
    EXPECT_EQ(describeOf(m), (std::vector<std::string>{
                                 "0,Coordinate Operation Method,code,0",
                                 "0,Coordinate Operation Method,name,",
                                 "0,Coordinate Operation Method,is reversible,No",
                                 "0,Coordinate Operation Method,number of parameters,0",
                             }));
}

TEST(CoordOpMethodTest, DescribeCountsParametersAndDescribesNothingDeeper) {
    CoordOpParm lat;
    CoordOpParm lon;
    CoordOpMethod m;
    m.code = 9807;
    m.name = "Transverse Mercator";
    m.reverseOp = true;
    // The count is the plain length of the list, so the null entry is included and the result is
    // 3.
    m.parameters = {&lat, &lon, nullptr};
    EXPECT_EQ(describeOf(m, 2), (std::vector<std::string>{
                                    "2,Coordinate Operation Method,code,9807",
                                    "2,Coordinate Operation Method,name,Transverse Mercator",
                                    "2,Coordinate Operation Method,is reversible,Yes",
                                    "2,Coordinate Operation Method,number of parameters,3",
                                }));
}

TEST(CoordOpMethodTest, CopyTakesStoredColumnsButNotTheParameterList) {
    CoordOpParm p;
    CoordOpMethod src;
    src.code = 9651;
    src.name = "Reversible polynomial of degree 4";
    src.reverseOp = true;
    src.formula = "f";
    src.example = "e";
    src.parameters = {&p};
    src.metaData.remarks = "r";

    CoordOpMethod dst;
    dst.assign(src);
    EXPECT_EQ(dst.code, 9651);
    EXPECT_EQ(dst.name, src.name);
    EXPECT_TRUE(dst.reverseOp);
    EXPECT_EQ(dst.formula, "f");
    EXPECT_EQ(dst.example, "e");
    EXPECT_EQ(dst.metaData.remarks, "r");
    // The parameter list is not taken over, so the source's one entry leaves the target's list
    // empty.
    EXPECT_TRUE(dst.parameters.empty());

    // Another class: metadata taken, own fields kept, nothing thrown.
    CoordOpParm other;
    other.code = 8801;
    other.metaData.remarks = "from parm";
    // assign accepts another entity class and then takes just the shared metadata: the code stays
    // 9651, not 8801, while the remarks change. copyFrom on the same pair throws instead.
    EXPECT_NO_THROW(dst.assign(other));
    EXPECT_EQ(dst.code, 9651);
    EXPECT_EQ(dst.metaData.remarks, "from parm");
    EXPECT_THROW(dst.copyFrom(other), std::bad_cast);
}

TEST(CoordOpMethodTest, MethodFamiliesByCode) {
    struct Case {
        int code;
        bool geocentric;
        bool polynomial;
        bool binGrid;
    };
    // No row belongs to two families. Codes that lie between or beside members, such as 1034
    // between 1031 and 1035 or 1050 after 1049, are in none, so the families are sets of single
    // codes and not ranges.
    const Case cases[] = {
        {1031, true, false, false}, {1035, true, false, false}, {1037, true, false, false},
        {1038, true, false, false}, {9603, true, false, false}, {9606, true, false, false},
        {9607, true, false, false}, {9651, false, true, false}, {9666, false, false, true},
        {1049, false, false, true}, {9615, false, false, false}, {1034, false, false, false},
        {9636, false, false, false}, {1053, false, false, false}, {9624, false, false, false},
        {1050, false, false, false}, {0, false, false, false},
    };
    for (const Case& c : cases) {
        CoordOpMethod m;
        m.code = c.code;
        EXPECT_EQ(m.isGeocentricMethod(), c.geocentric) << c.code;
        EXPECT_EQ(m.isPolynomial4(), c.polynomial) << c.code;
        EXPECT_EQ(m.isBinGridMethod(), c.binGrid) << c.code;
    }
}
