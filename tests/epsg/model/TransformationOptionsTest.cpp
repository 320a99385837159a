/*
 * Pins the starting state of the options for creating a transformation, above all the labels that
 * its entity sources carry from construction. A label belongs to the source object, so replacing
 * the object loses it.
 */
#include "epsg/model/TransformationOptions.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(TransformationOptions, Defaults)
{
    const TransformationOptions t;
    EXPECT_EQ(t.kind, 1);
    EXPECT_EQ(t.name, "");
    // The order of the pointers has to match that of the labels, since the loop pairs them by
    // index.
    const EntitySource* sources[] = {&t.sourceCRS, &t.targetCRS, &t.method, &t.extent};
    const char* labels[] = {"source CRS", "target CRS", "transformation method",
                            "transformation extent"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sources[i]->label(), labels[i]);
        EXPECT_EQ(sources[i]->code, 0);
        EXPECT_EQ(sources[i]->db, nullptr);
    }
    EXPECT_TRUE(t.steps.empty());
    EXPECT_EQ(t.scope, "");
    EXPECT_TRUE(t.parameters.empty());
    EXPECT_EQ(t.metaData.data_source, "USER");
    EXPECT_EQ(t.createdOperation, nullptr);
}

TEST(TransformationOptions, OverwrittenSourceCarriesNoLabel)
{
    TransformationOptions t;
    // Assigning a whole EntitySource replaces the label with the empty one of the new object; the
    // untouched target keeps its own.
    t.sourceCRS = EntitySource(4230, nullptr);
    EXPECT_EQ(t.sourceCRS.code, 4230);
    EXPECT_EQ(t.sourceCRS.label(), "");
    EXPECT_EQ(t.targetCRS.label(), "target CRS");
}
