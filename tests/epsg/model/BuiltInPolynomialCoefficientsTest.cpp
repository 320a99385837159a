/*
 * Checks the 30 polynomial coefficients that addBuiltInPolynomialCoefficients appends to a list of
 * parameter values: their order and codes, the sign change for the reversed direction, and that
 * entries already in the list stay in front. Each test collects them in a Values object, which
 * frees them at the end.
 */
#include "epsg/model/BuiltInPolynomialCoefficients.h"

#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/ParameterNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Owns what the function hands out.
struct Values {
    // Raw pointers owned by this struct, so it must not be copied: two copies would delete the
    // same objects.
    std::vector<Domain::EPSG::CoordOpParmVal*> items;
    ~Values()
    {
        for (auto* v : items)
            delete v;
    }
};

TEST(BuiltInPolynomialCoefficients, ThirtyTermsInTableOrder)
{
    Values v;
    Domain::EPSG::addBuiltInPolynomialCoefficients(v.items, false);
    ASSERT_EQ(v.items.size(), 30u);

    // The names of the codes, in hand-out order, spell the A terms then the
    // B terms by degree.
    const char* const names[] = {
        "A0",    "Au1v0", "Au0v1", "Au2v0", "Au1v1", "Au0v2", "Au3v0", "Au2v1",
        "Au1v2", "Au0v3", "Au4v0", "Au3v1", "Au2v2", "Au1v3", "Au0v4", "B0",
        "Bu1v0", "Bu0v1", "Bu2v0", "Bu1v1", "Bu0v2", "Bu3v0", "Bu2v1", "Bu1v2",
        "Bu0v3", "Bu4v0", "Bu3v1", "Bu2v2", "Bu1v3", "Bu0v4"};
    // Degrees 0 to 4 have 1 + 2 + 3 + 4 + 5 = 15 terms, so A fills indices 0 to 14 and B 15 to 29.
    for (std::size_t i = 0; i < 30; ++i) {
        const auto* p = v.items[i];
        EXPECT_EQ(Domain::EPSG::parameterName(p->parameterCode), names[i]) << i;
        EXPECT_EQ(p->uomCode, 9203) << i;
        EXPECT_EQ(p->coordOpCode, 0) << i;
        EXPECT_EQ(p->methodCode, 0) << i;
        EXPECT_TRUE(p->fileRef.empty()) << i;
        EXPECT_EQ(p->uom, nullptr) << i;
    }

    struct Spot {
        std::size_t index;
        int code;
        double value;
    };
    // The codes do not simply count up with the index: 18 has 8726 but 19 has 8643. A code can
    // therefore not be computed from its position.
    const Spot spots[] = {{0, 8623, -5.56098e-06}, {9, 8632, 5.68797e-08},
                          {15, 8639, 1.48944e-05}, {18, 8726, 2.944e-07},
                          {19, 8643, 1.5226e-06},  {29, 8653, 7.62236e-09}};
    for (const auto& s : spots) {
        EXPECT_EQ(v.items[s.index]->parameterCode, s.code);
        EXPECT_EQ(v.items[s.index]->value, s.value);
    }
}

TEST(BuiltInPolynomialCoefficients, ReversedChangesEverySign)
{
    Values forward, reverse;
    Domain::EPSG::addBuiltInPolynomialCoefficients(forward.items, false);
    Domain::EPSG::addBuiltInPolynomialCoefficients(reverse.items, true);
    ASSERT_EQ(reverse.items.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(reverse.items[i]->parameterCode, forward.items[i]->parameterCode);
        // Negating a double never rounds, so exact equality is right here.
        EXPECT_EQ(reverse.items[i]->value, -forward.items[i]->value);
    }
    EXPECT_EQ(reverse.items[0]->value, 5.56098e-06);
    EXPECT_EQ(reverse.items[15]->value, -1.48944e-05);
}

TEST(BuiltInPolynomialCoefficients, AppendsAfterTheValuesAlreadyThere)
{
    Values v;
    for (int code : {8617, 8618, 8619, 8620, 8621, 8622}) {  // evaluation point, scaling
        // Must come from new, because the destructor of Values deletes it with the rest.
        auto* p = new Domain::EPSG::CoordOpParmVal;
        p->parameterCode = code;
        v.items.push_back(p);
    }
    Domain::EPSG::addBuiltInPolynomialCoefficients(v.items, false);
    ASSERT_EQ(v.items.size(), 36u);
    EXPECT_EQ(v.items[0]->parameterCode, 8617);
    EXPECT_EQ(v.items[5]->parameterCode, 8622);
    // The six earlier values keep indices 0 to 5; the new ones run from 6 to 6 + 30 - 1 = 35.
    EXPECT_EQ(v.items[6]->parameterCode, 8623);
    EXPECT_EQ(v.items[35]->parameterCode, 8653);
}

}  // namespace
