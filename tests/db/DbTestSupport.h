#pragma once

// Temporary folders for the database tests.

#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace DbTestSupport {

namespace fs = std::filesystem;

// The shared temporary folder: path() is the folder, file(name) a path in it.
class TempFolder : public TestSupport::TempFolder {
public:
    const fs::path& path() const { return folder(); }
    std::string file(const std::string& name) const { return TestSupport::TempFolder::path(name); }
};

}  // namespace DbTestSupport
