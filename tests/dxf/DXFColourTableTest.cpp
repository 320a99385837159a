/*
 * Checks the colour table in both directions: index to RGB against literal rows, and a packed
 * Windows colour to its nearest index, including the cache entry each lookup leaves behind.
 */
#include "dxf/DXFColourTable.h"

#include <gtest/gtest.h>

namespace {

using App::DXFColourTable;
using App::RGBcol;

TEST(DXFColourTable, TellingRowsOfTheIndexTable)
{
    const DXFColourTable table;
    // Some indices share a colour, such as 1 and 10 or 7 and 255, so the reverse lookup has to
    // choose between them.
    const struct {
        int index;
        RGBcol rgb;
    } rows[] = {
        {0, {0, 0, 0}},         {1, {255, 0, 0}},       {7, {255, 255, 255}},  {8, {65, 65, 65}},
        {9, {128, 128, 128}},   {10, {255, 0, 0}},      {11, {255, 170, 170}}, {12, {189, 0, 0}},
        {19, {79, 53, 53}},     {21, {255, 191, 170}},  {30, {255, 127, 0}},   {52, {189, 189, 0}},
        {95, {86, 129, 86}},    {140, {0, 191, 255}},   {213, {189, 126, 189}}, {245, {129, 86, 96}},
        {249, {79, 53, 59}},    {250, {51, 51, 51}},    {255, {255, 255, 255}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(table.colour(r.index), r.rgb) << "index " << r.index;
}

TEST(DXFColourTable, NearestIndexOfWindowsColours)
{
    DXFColourTable table;
    const struct {
        // Red is the low byte: 0x0000DE is red 222, which is 33 below the 255 of index 1 and 33
        // above the 189 of index 12.
        int colour;  // 0x00BBGGRR
        int index;
    } cases[] = {
        {0x000000, 0},  {0xFFFFFF, 7}, {0x808080, 9},
        {0x0000FF, 1},  // pure red: 1, not 10
        {0x00FF00, 3},  {0xFF0000, 5},
        {0x0000DE, 1},  // as far from 1 as from 12: the lower index
        {static_cast<int>(0x80000005), 0},  // top byte ignored: (5, 0, 0)
        {0x00007FFF, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.nearestColourIndex(c.colour), c.index) << std::hex << c.colour;
}

TEST(DXFColourTable, CacheKeepsTheLastColourOfAnIndex)
{
    DXFColourTable table;
    EXPECT_EQ(table.nearestColourIndex(0x0000FE), 1);
    // The entry is keyed by the index found and holds the colour asked for, not the table's own
    // (255, 0, 0).
    EXPECT_EQ(table.cache().at(1), RGBcol(254, 0, 0));
    EXPECT_EQ(table.nearestColourIndex(0x0000FD), 1);
    // Red 253 also maps to index 1, so it replaces the entry instead of adding one.
    EXPECT_EQ(table.cache().size(), 1u);
    EXPECT_EQ(table.cache().at(1), RGBcol(253, 0, 0));
    // The first colour is scanned again and gives the same index.
    EXPECT_EQ(table.nearestColourIndex(0x0000FE), 1);
    EXPECT_EQ(table.cache().at(1), RGBcol(254, 0, 0));
}

}  // namespace
