#pragma once

// What the about box shows, beside the version information of
// Utils::VersionInfo: the title (the product name) and the day the program
// was built.

#include <cstdint>
#include <string>

namespace App {

struct AboutInfo {
    std::string title;
    // Days since 30 December 1899; 0 or less: no build date.
    std::int32_t buildDate = 0;
};

}  // namespace App
