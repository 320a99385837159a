/*
 * Fixes the state of a freshly constructed CRSOptions, including the entity sources nested in it
 * and in its projection options.
 */
#include "epsg/model/CRSOptions.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(CRSOptions, Defaults)
{
    const CRSOptions c;
    EXPECT_EQ(c.kind, 6);
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.scope, "");
    EXPECT_FALSE(c.newProjection);
    EXPECT_EQ(c.createdCRS, nullptr);
    EXPECT_EQ(c.metaData.data_source, "USER");

    struct Case {
        // Points into the object above, which has to outlive the table.
        const EntitySource* source;
        const char* label;
    };
    const Case cases[] = {
        {&c.extent, "CRS extent"},
        {&c.coordSys, "CRS coordinate system"},
        {&c.horizontalCRS, "CRS horizontal CRS"},
        {&c.verticalCRS, "CRS vertical CRS"},
        {&c.geodeticDatum, "CRS geodetic datum"},
        {&c.baseCRS, "CRS base crs"},
        {&c.projection, "CRS projection"},
        {&c.verticalDatum, "CRS vertical datum"},
        {&c.engineeringDatum, "CRS engineering datum"},
        {&c.projectionOptions.method, "projection method"},
        {&c.projectionOptions.extent, "projection extent"},
    };
    for (const auto& x : cases) {
        // The labels are given at construction and differ per member, so sources swapped by
        // mistake show up here, while code 0 and a null database are common to all.
        EXPECT_EQ(x.source->label(), x.label);
        EXPECT_EQ(x.source->code, 0) << x.label;
        EXPECT_EQ(x.source->db, nullptr) << x.label;
    }
}
