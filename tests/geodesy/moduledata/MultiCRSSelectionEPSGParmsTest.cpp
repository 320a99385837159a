/*
 * Exercises the ownership rules of MultiCRSSelectionEPSGParms and RelinkedOperation on small
 * objects built in the tests, with no database. The record mixes two kinds of pointer: conversion
 * and geodeticContext are shared between copies and counted, while operations holds plain
 * addresses that the record must not free. RelinkedOperation is the opposite case, a deep copy
 * that frees what it copied. The tests watch lifetimes through weak pointers and a log of
 * releases, so both a leak and an early or misordered release show up.
 */
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Domain::MultiCRSSelectionEPSGParms;
using Domain::RelinkedOperation;
using Domain::EPSG::CoordOp;
using Domain::EPSG::CoordOpParmVal;
using Domain::EPSG::CoordRefSys;
using Domain::EPSG::CustomConcatenatedOperation;

TEST(MultiCRSSelectionEPSGParmsTest, DefaultRecordIsEmptyAndReleasesNothing)
{
    MultiCRSSelectionEPSGParms parms;
    EXPECT_EQ(parms.inputCRS, nullptr);
    EXPECT_EQ(parms.outputCRS, nullptr);
    EXPECT_EQ(parms.inputProjection, nullptr);
    EXPECT_EQ(parms.conversion, nullptr);
    EXPECT_TRUE(parms.operations.empty());
    EXPECT_FALSE(parms.applyWGS84Transformation);
    EXPECT_DOUBLE_EQ(parms.outputGridUnitFactor, 1.0);
    EXPECT_TRUE(parms.referenceDBVersion.version.empty());
    EXPECT_EQ(parms.transformation(), nullptr);
    // Releasing must be harmless on an empty record and when repeated, since a holder may release
    // a record that never got a conversion.
    parms.deleteOwnedObjects();
    parms.deleteOwnedObjects();
    EXPECT_EQ(parms.conversion, nullptr);
}

// The job's copy outlives the builder's record and the builder's context:
// the conversion and the databases behind it stay alive until the last
// holder lets go, and then go in that order.
TEST(MultiCRSSelectionEPSGParmsTest, CopiesShareOwnedObjectsUntilTheLastHolderReleases)
{
    CoordRefSys crs;
    crs.code = 4230;
    std::vector<int> releaseOrder;
    // The destructor logs 2 and the conversion's deleter logs 1, so the log shows which of the two
    // went first.
    struct Context {
        std::vector<int>* order;
        ~Context() { order->push_back(2); }
    };
    std::weak_ptr<CustomConcatenatedOperation> conversionAlive;
    std::weak_ptr<const void> contextAlive;
    MultiCRSSelectionEPSGParms jobCopy;
    {
        MultiCRSSelectionEPSGParms built;
        auto context = std::make_shared<Context>();
        context->order = &releaseOrder;
        // Context is local to this test, so the record can hold it only through a type-erased
        // pointer. The shared pointer remembers how to destroy it, and ~Context still runs.
        built.geodeticContext = context;
        contextAlive = context;
        // The deleter writes to releaseOrder, which is declared before jobCopy and therefore
        // outlives every record that may run it.
        built.conversion = std::shared_ptr<CustomConcatenatedOperation>(
            new CustomConcatenatedOperation({}, &crs, &crs, "", false),
            [&releaseOrder](CustomConcatenatedOperation* c) {
                releaseOrder.push_back(1);
                delete c;
            });
        conversionAlive = built.conversion;
        // Without this reset the local pointer would keep the context alive, and contextAlive
        // would say nothing about the records until the block ends.
        context.reset();
        jobCopy = built;
        // The builder's own copy goes without deleteOwnedObjects.
    }
    EXPECT_FALSE(conversionAlive.expired());
    EXPECT_FALSE(contextAlive.expired());
    EXPECT_TRUE(releaseOrder.empty());

    MultiCRSSelectionEPSGParms second = jobCopy;
    // Gives up this record's share only; second still counts as a holder, so nothing is destroyed
    // yet.
    jobCopy.deleteOwnedObjects();
    EXPECT_FALSE(conversionAlive.expired()) << "a second holder still uses it";
    second.deleteOwnedObjects();
    EXPECT_TRUE(conversionAlive.expired());
    EXPECT_TRUE(contextAlive.expired());
    // The conversion goes before the context, because it may still need the databases the context
    // keeps open.
    EXPECT_EQ(releaseOrder, (std::vector<int>{1, 2}));
    EXPECT_EQ(second.inputCRS, nullptr);
}

TEST(MultiCRSSelectionEPSGParmsTest, TransformationIsTheSingleOperationOnly)
{
    CoordOp first;
    CoordOp second;
    MultiCRSSelectionEPSGParms parms;
    parms.operations = {&first};
    EXPECT_EQ(parms.transformation(), &first);
    parms.operations = {&first, &second};  // the WGS 84 route
    // Null comes back for two operations as well as for none, so a caller can't read it as an
    // empty list.
    EXPECT_EQ(parms.transformation(), nullptr);
}

// A re-linked copy holds its own steps and parameter values: releasing it
// leaves the database's objects alone, and changing its ends leaves the
// original untouched.
TEST(MultiCRSSelectionEPSGParmsTest, RelinkedOperationOwnsItsCopies)
{
    CoordRefSys source;
    source.code = 4230;
    CoordOp original;
    original.code = 1133;
    original.name = "ED50 to WGS 84 (1)";
    original.coordOpType = 2;
    original.methodCode = 9603;
    original.sourceCRSCode = 4230;
    original.sourceCRS = &source;
    original.accuracy = 5.0;
    CoordOpParmVal dx;
    dx.parameterCode = 8605;
    dx.value = -87.0;
    CoordOp step;
    step.code = 1311;
    // The null entry is skipped by the copy: two entries here become one parameter value below.
    original.parameterValues = {&dx, nullptr};
    original.steps = {&step};

    auto copy = std::make_unique<RelinkedOperation>(original);
    CoordOp* op = copy->operation();
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->code, 1133);
    EXPECT_EQ(op->methodCode, 9603);
    EXPECT_EQ(op->coordOpType, 2);
    ASSERT_EQ(op->parameterValues.size(), 1u);
    EXPECT_NE(op->parameterValues[0], &dx);
    EXPECT_DOUBLE_EQ(op->parameterValues[0]->value, -87.0);
    ASSERT_EQ(op->steps.size(), 1u);
    EXPECT_NE(op->steps[0], &step);
    EXPECT_EQ(op->steps[0]->code, 1311);

    op->sourceCRS = nullptr;
    op->sourceCRSCode = 25831;
    // dx and step live on the stack, so a copy that kept their addresses and deleted them would
    // corrupt memory here.
    copy.reset();
    EXPECT_EQ(original.sourceCRS, &source);
    EXPECT_EQ(original.sourceCRSCode, 4230);
    EXPECT_DOUBLE_EQ(dx.value, -87.0);
}

}  // namespace
