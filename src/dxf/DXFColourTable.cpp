/*
 * Fills the 256 colours once in the constructor: fixed entries 0 to 9, a computed wheel of 24 hues
 * with ten shades each from 10 to 249, and greys from 250. Lookups then try the cache first and
 * scan the table only when the colour is not there.
 */
#include "dxf/DXFColourTable.h"

namespace App {

namespace {

// Component levels of the ten shades of a hue group: smallest, three
// intermediate, largest. Even shades are saturated, odd ones pale.
constexpr int kShadeLevels[10][5] = {
    {0, 63, 127, 191, 255}, {170, 191, 212, 234, 255}, {0, 46, 94, 141, 189},  {126, 141, 157, 173, 189},
    {0, 31, 64, 96, 129},   {86, 96, 107, 118, 129},   {0, 25, 52, 78, 104},   {69, 78, 86, 95, 104},
    {0, 19, 39, 59, 79},    {53, 59, 66, 73, 79},
};

constexpr int kGreys[6] = {51, 80, 105, 130, 190, 255};

}  // namespace

DXFColourTable::DXFColourTable()
{
    colours_[0] = RGBcol(0, 0, 0);
    const RGBcol basic[7] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},    {0, 255, 255},
                             {0, 0, 255},   {255, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 7; ++i)
        colours_[static_cast<std::size_t>(i + 1)] = basic[i];
    colours_[8] = RGBcol(65, 65, 65);
    colours_[9] = RGBcol(128, 128, 128);
    for (int i = 10; i < 250; ++i) {
        const int k = (i - 10) / 10;  // hue group, 15 degrees apart
        const int* m = kShadeLevels[(i - 10) % 10];
        const int f = k % 4;
        RGBcol c;
        // In each sector of four hues one channel stays at the largest level and one at the
        // smallest, while the third rises with f or falls with 4 - f. Index 30 has k = 2, f = 2
        // and gives (255, 127, 0); index 60 has k = 5, f = 1 and gives (191, 255, 0).
        switch (k / 4) {
        case 0: c = RGBcol(m[4], m[f], m[0]); break;
        case 1: c = RGBcol(m[4 - f], m[4], m[0]); break;
        case 2: c = RGBcol(m[0], m[4], m[f]); break;
        case 3: c = RGBcol(m[0], m[4 - f], m[4]); break;
        case 4: c = RGBcol(m[f], m[0], m[4]); break;
        default: c = RGBcol(m[4], m[0], m[4 - f]); break;
        }
        colours_[static_cast<std::size_t>(i)] = c;
    }
    for (int i = 0; i < 6; ++i)
        colours_[static_cast<std::size_t>(250 + i)] = RGBcol(kGreys[i], kGreys[i], kGreys[i]);
}

int DXFColourTable::nearestColourIndex(int windowsColour)
{
    const RGBcol wanted(windowsColour);
    for (const auto& [index, rgb] : cache_)
        if (rgb == wanted)
            return index;

    int best = 0;
    int bestDistance = colours_[0].distanceSquared(wanted);
    // Distance 0 ends the scan early: black never enters the loop, pure red leaves it after index
    // 1.
    for (int i = 0; i < 256 && bestDistance > 0; ++i) {
        const int d = colours_[static_cast<std::size_t>(i)].distanceSquared(wanted);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // Replaces any other colour cached for this index, so the cache never grows past 256 entries.
    cache_[best] = wanted;
    return best;
}

}  // namespace App
