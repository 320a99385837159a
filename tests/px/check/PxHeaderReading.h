#pragma once

// A header text read the way a reader reads a file: each line through the
// record factory, its references registered (which types the variant
// fields), its CRS context given, the deferred record checks run at the end
// of the header, and the entities transferred into the valid or the invalid
// header model. Shared by the tests and the benchmark of the checks.

#include "px/recordclasses/PxRecordClasses.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace PxCheckTest {

struct HeaderModels {
    Domain::Px11Header header;
    Domain::Px11Header invalid;
    Domain::PxRecordsVariantData variants;
    std::int32_t fileType = 1;
    std::int32_t revision = 2;
};

// The file type and revision of a file identification line.
inline void identify(const std::string& line, std::int32_t& fileType, std::int32_t& revision)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    if (fields.size() < 4 || (fields[0] != "IOGP" && fields[0] != "OGP"))
        return;
    fileType = fields[2] == "2" ? 2 : fields[2] == "6" ? 6 : fields[2] == "0" ? 0 : 1;
    revision = fields[3] == "1.0" ? 0 : fields[3] == "1.1" ? 1 : 2;
}

inline std::unique_ptr<HeaderModels> readHeader(const std::vector<std::string>& lines)
{
    static const bool registered = [] {
        Domain::registerPxRecordClasses();
        return true;
    }();
    (void)registered;
    auto models = std::make_unique<HeaderModels>();
    if (!lines.empty())
        identify(lines.front(), models->fileType, models->revision);
    Domain::PxRecordFactory factory(models->revision);
    Domain::PxRecordsRefData refData(models->fileType == 0 ? 1 : models->fileType);
    std::vector<std::unique_ptr<Domain::PxRecord>> records;
    std::map<std::int32_t, std::string> crsNames;
    std::int32_t lineNumber = 0;
    for (const std::string& line : lines) {
        auto record = factory.createRecord(line, ++lineNumber);
        if (record->getKind() == 0)
            continue;
        record->registerAndCheckBlanks(refData, models->variants, false);
        if (record->getKind() == 21) {
            // "HC,1,3,0,...,number,code,name": the CRS name of the context.
            std::vector<std::string> fields;
            std::stringstream in(line);
            for (std::string field; std::getline(in, field, ',');)
                fields.push_back(field);
            if (fields.size() > 7)
                crsNames[std::atoi(fields[5].c_str())] = fields[7];
        }
        if (const std::int32_t crs = record->getCRSRef(); crs > 0)
            record->applyCRSContext(crs, crsNames[crs]);
        records.push_back(std::move(record));
    }
    for (auto& record : records) {
        if (record->hasRecordChecks())
            record->runRecordChecks(refData, models->variants);
        record->transfer(record->isValid() ? models->header : models->invalid);
    }
    return models;
}

}  // namespace PxCheckTest
