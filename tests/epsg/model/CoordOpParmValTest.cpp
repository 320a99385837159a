/*
 * Covers CoordOpParmVal, the value one operation gives to one parameter. It has no code or name of
 * its own: both are derived from the parameter code and the operation code. Its text is the file
 * reference if there is one, otherwise the number.
 */
#include "epsg/model/CoordOpParmVal.h"

#include <gtest/gtest.h>

#include "epsg/model/CoordOpParm.h"

using namespace Domain::EPSG;

TEST(CoordOpParmValTest, CodeAndNameComeFromParameterAndOperation) {
    CoordOpParmVal v;
    EXPECT_EQ(v.entityType(), EntityType::CoordOpParmVal);
    v.parameterCode = 8806;
    v.coordOpCode = 1311;
    // Both setters leave the object unchanged, as the checks below show, because the identity
    // follows from parameterCode and coordOpCode.
    v.setCode(99);
    v.setName("other");
    EXPECT_EQ(v.getCode(), 8806);
    EXPECT_EQ(v.parameterCode, 8806);
    EXPECT_EQ(v.coordOpCode, 1311);
    EXPECT_EQ(v.getName(), "1311");
    EXPECT_EQ(v.nameWithCode(" "), "8806 1311");
}

TEST(CoordOpParmValTest, ValueText) {
    CoordOpParmVal v;
    v.value = 0.5;
    EXPECT_EQ(v.valueText(), "0.5");
    v.value = 500000;
    EXPECT_EQ(v.valueText(), "500000");
    v.value = -0.000001;
    EXPECT_EQ(v.valueText(), "-1E-6");
    // The text keeps 15 significant digits, so the digits 5678 at the end round up to 6.
    v.value = 0.123456789012345678;
    EXPECT_EQ(v.valueText(), "0.123456789012346");
    // The number is still set, but the file reference takes precedence over it.
    v.fileRef = "ntv2_0.gsb";
    EXPECT_EQ(v.valueText(), "ntv2_0.gsb");
}

TEST(CoordOpParmValTest, DescribeAddsNothingAndCopyLeavesTheUnit) {
    CoordOpParmVal src;
    src.parameterCode = 8657;
    src.coordOpCode = 1241;
    src.methodCode = 9613;
    src.value = 2.5;
    src.fileRef = "conus.las";
    src.uomCode = 9110;
    src.signReversal = true;
    std::vector<std::string> lines;
    src.describe(lines, 1);
    EXPECT_TRUE(lines.empty());

    CoordOpParmVal dst;
    dst.copyFrom(src);
    EXPECT_EQ(dst.parameterCode, 8657);
    EXPECT_EQ(dst.coordOpCode, 1241);
    EXPECT_EQ(dst.methodCode, 9613);
    EXPECT_EQ(dst.value, 2.5);
    EXPECT_EQ(dst.fileRef, "conus.las");
    EXPECT_EQ(dst.uomCode, 9110);
    EXPECT_TRUE(dst.signReversal);
    EXPECT_EQ(dst.uom, nullptr);

    CoordOpParm parm;
    EXPECT_THROW(dst.copyFrom(parm), std::bad_cast);
}
