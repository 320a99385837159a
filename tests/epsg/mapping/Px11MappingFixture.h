#pragma once

// Shared by the header-mapping tests: a header text read line by line
// through the record classes, as the reader of a file gives it; the
// reference EPSG database (opened once; tests skip without it); a fresh
// in-memory working database with the built-in rows as the target.

#include "epsg/builtin/EPSG_DB_Populator.h"
#include "epsg/db/EPSGDataPaths.h"
#include "epsg/db/EPSG_DB.h"
#include "epsg/mapping/Px11ToEPSGMapper.h"
#include "foundation/AppDefinitions.h"
#include "foundation/TextEncoding.h"
#include "px/generated/PxRecordClasses.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Px11MappingTest {

// The format revision a header's file identification line names (0 for
// 1.0, 1 for 1.1, 2 for 2.0).
inline std::int32_t revisionOf(const std::string& firstLine)
{
    if (firstLine.rfind("IOGP", 0) == 0)
        return 2;
    return firstLine.find(",1.0,") != std::string::npos ? 0 : 1;
}

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// The CRS of each record of a CRS group: its number and the name its
// implicit identification gives.
inline void setCRSContexts(Domain::Px11HeaderRecordsHC& hc)
{
    std::map<std::int32_t, std::string> names;
    for (const auto& r : hc.coordinateReferenceSystemImplicitIdentification)
        names.emplace(r.crsNumber, r.crsName);
    const auto set = [&](auto& list) {
        for (auto& r : list) {
            r.crsContextRef = r.crsNumber;
            r.crsContextName = names[r.crsNumber];
        }
    };
    set(hc.coordinateReferenceSystemImplicitIdentification);
    set(hc.coordinateReferenceSystemDetails_ExplicitDefinition);
    set(hc.baseCRSDetails);
    set(hc.geodeticDatumDetails);
    set(hc.primeMeridianDetails);
    set(hc.ellipsoidDetails);
    set(hc.verticalDatumDetails);
    set(hc.engineeringDatumDetails);
    set(hc.projectionConversionDetails);
    set(hc.projectionConversionMethodDetails);
    set(hc.projectionConversionParameterDetails);
    set(hc.coordinateSystemDetails);
    set(hc.coordinateAxisDetails);
}

inline void stampVersions(Domain::Px11HeaderRecordsHC& hc);

// Reads the header lines into the header as the reader does: each record
// parsed, its references registered (which types the variant fields by
// their units), its entities handed over.
inline void readHeader(const std::vector<std::string>& lines, Domain::Px11Header& header)
{
    static const bool registered = [] {
        Domain::registerPxRecordClasses();
        return true;
    }();
    (void)registered;
    if (lines.empty())
        return;
    const std::int32_t revision = revisionOf(lines.front());
    Domain::PxRecordFactory factory(revision);
    Domain::PxRecordsRefData refs(1);
    refs.setFormatVersion(revision == 2 ? 2.0 : (revision == 1 ? 1.1 : 1.0));
    Domain::PxRecordsVariantData variants;
    std::int32_t lineNumber = 0;
    for (std::string line : lines) {
        ++lineNumber;
        const std::size_t masked = line.find(",*,*,");
        if (masked != std::string::npos)
            line.replace(masked, 5, ",2024:05:17,10:20:30,");
        auto record = factory.createRecord(line, lineNumber, true);
        if (!record)
            continue;
        record->registerAndCheckBlanks(refs, variants, false);
        record->transferEntities(header);
    }
    setCRSContexts(header.hc);
    stampVersions(header.hc);
}

// Each record of a CRS group and of a transformation group stamped with
// the dataset version of the group's implicit identification, as the
// integrity checks do before the mapping.
inline void stampVersions(Domain::Px11HeaderRecordsHC& hc)
{
    std::map<std::int32_t, std::string> crsVersions;
    for (const auto& r : hc.coordinateReferenceSystemImplicitIdentification)
        crsVersions[r.crsNumber] = r.versionOfEPSGCompliantDatabaseReferenced;
    const auto crs = [&](auto& list) {
        for (auto& r : list)
            r.setEPSGVersion(crsVersions[r.crsNumber]);
    };
    crs(hc.coordinateReferenceSystemImplicitIdentification);
    crs(hc.coordinateReferenceSystemDetails_ExplicitDefinition);
    crs(hc.baseCRSDetails);
    crs(hc.geodeticDatumDetails);
    crs(hc.primeMeridianDetails);
    crs(hc.ellipsoidDetails);
    crs(hc.verticalDatumDetails);
    crs(hc.engineeringDatumDetails);
    crs(hc.projectionConversionDetails);
    crs(hc.projectionConversionMethodDetails);
    crs(hc.projectionConversionParameterDetails);
    crs(hc.coordinateSystemDetails);
    crs(hc.coordinateAxisDetails);
    std::map<std::int32_t, std::string> transformationVersions;
    for (const auto& r : hc.coordinateTransformationImplicitIdentification)
        transformationVersions[r.coordinateTransformationNumber] = r.versionOfEPSGCompliantDatabaseReferenced;
    const auto transformation = [&](auto& list) {
        for (auto& r : list)
            r.setEPSGVersion(transformationVersions[r.coordinateTransformationNumber]);
    };
    transformation(hc.coordinateTransformationImplicitIdentification);
    transformation(hc.coordinateTransformationName);
    transformation(hc.coordinateTransformationDetails);
    transformation(hc.coordinateTransformationMethodDetails);
    transformation(hc.transformationParameterFileDetails);
    transformation(hc.transformationParameterDetails);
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
    return splitLines(fileText("px/ed50_utm31_rev" + revision + ".p111"));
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
        const std::string path = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && !reference())
            reference() = Domain::EPSG::EPSG_DB::openReferenceDB(path, "");
    }

    void SetUp() override
    {
        if (!reference() || reference()->hasError())
            GTEST_SKIP() << "no reference EPSG database (run scripts/build-reference-db.sh)";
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
