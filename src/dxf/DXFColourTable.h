#pragma once

// The AutoCAD colour index (ACI): the RGB value of each index 0 to 255, and
// the nearest index of a Windows colour value (0x00BBGGRR).
//
// Nearest is the least squared RGB distance; ties go to the lower index, so
// an exact match is the lowest index with that RGB (pure red gives 1, not
// 10; white 7, not 255). The last colour resolved to each index is cached:
// asking for it again costs one ordered walk of the cache, not the 256-entry
// scan. One table per written file; one thread at a time.

#include <array>
#include <map>

namespace App {

struct RGBcol {
    int red = 0;
    int green = 0;
    int blue = 0;

    RGBcol() = default;
    RGBcol(int r, int g, int b) : red(r), green(g), blue(b) {}
    // From a Windows colour value; the top byte is ignored.
    explicit RGBcol(int windowsColour)
        : red(windowsColour & 0xFF), green((windowsColour >> 8) & 0xFF), blue((windowsColour >> 16) & 0xFF)
    {
    }

    bool operator==(const RGBcol& other) const = default;
    int distanceSquared(const RGBcol& other) const
    {
        const int dr = red - other.red;
        const int dg = green - other.green;
        const int db = blue - other.blue;
        return dr * dr + dg * dg + db * db;
    }
};

class DXFColourTable {
public:
    DXFColourTable();

    // The index 0 to 255 nearest to a Windows colour value.
    int nearestColourIndex(int windowsColour);

    const RGBcol& colour(int index) const { return colours_.at(static_cast<std::size_t>(index)); }
    const std::map<int, RGBcol>& cache() const { return cache_; }

private:
    std::array<RGBcol, 256> colours_;
    std::map<int, RGBcol> cache_;
};

}  // namespace App
