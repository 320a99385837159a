#pragma once

// Shared by the header-mapping tests: a header text read line by line
// through the record classes, as the reader of a file gives it; the
// reference EPSG database (opened once; tests skip without it); a fresh
// in-memory working database with the built-in rows as the target.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "px/mapping/Px11ToEPSGMapper.h"
#include "foundation/AppDefinitions.h"
#include "foundation/TextEncoding.h"
#include "px/recordclasses/Px11HeaderLines.h"
#include "px/header/Px11HeaderRecords.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Px11MappingTest {

// Reads the header lines as a file reader does, the masked date of the
// golden files filled in, and stamps the groups' dataset versions as the
// checks of a read file do.
inline void readHeader(std::vector<std::string> lines, Domain::Px11Header& header)
{
    for (std::string& line : lines) {
        const std::size_t masked = line.find(",*,*,");
        if (masked != std::string::npos)
            line.replace(masked, 5, ",2024:05:17,10:20:30,");
    }
    Domain::readPx11HeaderLines(lines, header);
}

// Replaces the first occurrence of from in the lines (of the lines that
// begin with record, when given); false when none has it.
inline bool replaced(std::vector<std::string>& lines, const std::string& from, const std::string& to,
                     const std::string& record = {})
{
    for (std::string& line : lines) {
        if (!record.empty() && line.rfind(record, 0) != 0)
            continue;
        const std::size_t at = line.find(from);
        if (at != std::string::npos) {
            line.replace(at, from.size(), to);
            return true;
        }
    }
    return false;
}

inline std::string fileText(const std::string& relative)
{
    return Utils::fromAnsi(TestSupport::bytesOf(TestSupport::testDataDir() + "/" + relative));
}

// The golden header of one revision ("10", "11" or "20").
inline std::vector<std::string> goldenLines(const std::string& revision)
{
    return Domain::px11TextLines(fileText("px/ed50_utm31_rev" + revision + ".p111"));
}

// Each record error as "<record kind>|<line number>|<level>|<message>".
inline std::vector<std::string> describe(const std::vector<Domain::PxRecordErrors>& errors)
{
    std::vector<std::string> out;
    for (const auto& entry : errors)
        for (const auto& error : entry.errors)
            out.push_back(std::to_string(entry.recordKind) + "|" + std::to_string(entry.lineNumber) + "|" +
                          std::to_string(error.level) + "|" + error.text);
    return out;
}

class MappingDB : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Domain::EPSG::installBuiltInRowsPopulator();
        const std::string path = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && !reference())
            reference() = Domain::EPSG::EPSG_DB::openReferenceDB(path, "");
    }

    void SetUp() override
    {
        if (!reference() || reference()->hasError())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        ASSERT_FALSE(target->hasError()) << target->errorText();
    }

    static std::unique_ptr<Domain::EPSG::EPSG_DB>& reference()
    {
        static std::unique_ptr<Domain::EPSG::EPSG_DB> db;
        return db;
    }

    // Maps the header lines into the target; the mapper is kept.
    Domain::Px11ToEPSGMapper& map(const std::vector<std::string>& lines, bool withReference = true,
                                  bool complete3DTo2D = false)
    {
        header = std::make_unique<Domain::Px11Header>();
        readHeader(lines, *header);
        mapper = std::make_unique<Domain::Px11ToEPSGMapper>(target.get(), &header->hc,
                                                            withReference ? reference().get() : nullptr);
        mapper->mapHeader(complete3DTo2D);
        return *mapper;
    }

    int scalar(const std::string& sql) { return target->connection().executeScalar(sql); }

    std::unique_ptr<Domain::EPSG::EPSG_DB> target;
    std::unique_ptr<Domain::Px11Header> header;
    std::unique_ptr<Domain::Px11ToEPSGMapper> mapper;
};

}  // namespace Px11MappingTest
