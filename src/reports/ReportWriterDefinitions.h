#pragma once

// A named text style of the report writers.

#include <string>

namespace App {

struct Style {
    std::string fontName = "Arial";
    int size = 10;  // points
    bool bold = false;
    bool italic = false;
    int colour = 0;  // 0x00BBGGRR: 0xFF0000 is blue
    int level = 0;   // kept with the style, read by no writer

    bool operator==(const Style&) const = default;
};

}  // namespace App
