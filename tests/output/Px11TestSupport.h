#pragma once

// Reading written P1/11 and P6/11 files back through the record factory and
// record classes: every line must be a known record of the revision that
// reads with status 0. The header records land in a Px11Header, the data
// records (M1, N1,0, N1,1, M6) are kept as entity copies.

#include "OutputTestSupport.h"

#include "foundation/TextEncoding.h"
#include "px/recordclasses/PxRecordClasses.h"
#include "px/recordclasses/PxEntityRecord.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxRecordFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Px11Test {

struct ReadFile {
    std::vector<std::string> lines;  // UTF-8, without line ends
    Domain::Px11Header header;
    std::vector<Domain::Px11::P1_SurveyPerimeterPositions> m1;
    std::vector<Domain::Px11::P1_PreplotLineDetails> n10;
    std::vector<Domain::Px11::P1_PreplotLine_SinglePositionRecord> n11;
    std::vector<Domain::Px11::P6_SurveyPerimeterPositions> m6;
};

inline void registerRecordClassesOnce()
{
    static const bool done = [] {
        Domain::registerPxRecordClasses();
        return true;
    }();
    (void)done;
}

// Every line through the factory under the revision; failures name the line.
inline ReadFile readPx11File(const std::string& path, std::int32_t revision)
{
    registerRecordClassesOnce();
    ReadFile file;
    const Domain::PxRecordFactory factory(revision);
    std::int32_t number = 0;
    for (const std::string& bytes : OutputTest::readLines(path)) {
        std::string line = Utils::fromAnsi(bytes);
        file.lines.push_back(line);
        std::unique_ptr<Domain::PxRecord> record = factory.createRecord(line, ++number);
        EXPECT_NE(record->getKind(), 0) << path << ": " << line;
        EXPECT_EQ(record->getStatus(), 0) << path << ": " << line;
        const auto* read = dynamic_cast<const Domain::PxLayoutRecord*>(record.get());
        if (!read || read->entityCount() == 0) {
            ADD_FAILURE() << "no entity: " << line;
            continue;
        }
        const Domain::Px11::Px11Entity& entity = read->entityAt(0);
        if (const auto* m1 = dynamic_cast<const Domain::Px11::P1_SurveyPerimeterPositions*>(&entity))
            file.m1.push_back(*m1);
        else if (const auto* n10 = dynamic_cast<const Domain::Px11::P1_PreplotLineDetails*>(&entity))
            file.n10.push_back(*n10);
        else if (const auto* n11 = dynamic_cast<const Domain::Px11::P1_PreplotLine_SinglePositionRecord*>(&entity))
            file.n11.push_back(*n11);
        else if (const auto* m6 = dynamic_cast<const Domain::Px11::P6_SurveyPerimeterPositions*>(&entity))
            file.m6.push_back(*m6);
        else
            record->transfer(file.header);
    }
    return file;
}

// The lines that start with the record identifier, e.g. "N1,1,".
inline std::vector<std::string> linesStarting(const ReadFile& file, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : file.lines)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

}  // namespace Px11Test
