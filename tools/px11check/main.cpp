// marvolen_px11check FILE [--databases FOLDER] [--switch N=on|off ...]
//
// Reads a P1/11, P2/11 or P6/11 file (or "archive.zip>entry") with the
// program's reader and prints one block per reported record, in line
// order: line number, record label, CRS context, the record's messages and
// the integrity findings tied to it; findings tied to no record come first
// under "General". Then the counts: records with integrity findings, and
// apart from them those with notices only. Exit code 0 when no record has a
// message and no finding was made (notices of checks that could not be
// made, such as a units dictionary that is not installed, are printed but
// are no fault), 1 otherwise, 2 for bad arguments or an input that cannot
// be opened.

#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"
#include "px/values/Px11RecordDefinitions.h"

#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Block {
    std::int32_t kind = 0;
    std::string label;
    std::string crs;
    std::vector<std::string> lines;
};

class Collector : public Domain::Px11ReaderObserver {
public:
    void progressChanged(const Domain::Px11ReaderProgressStats&) override {}
    void readingFinished(std::array<bool, 6>, std::int32_t, std::int32_t,
                         const Domain::Px11ReaderProgressStats& stats) override
    {
        final = stats;
    }
    void recordReported(const Domain::PxRecord& record) override
    {
        Block& block = blockFor(record.getLineNumber(), record.getKind(), record.getCRSRefNumber(),
                                record.getCRSName());
        faults = true;
        if (!record.isValid()) {
            block.lines.push_back(record.getKind() == 0
                                      ? "Unknown record: " + record.getLine().substr(0, 80)
                                      : "Invalid record (status " + std::to_string(record.getStatus())
                                            + "): " + record.getLine().substr(0, 80));
            return;
        }
        for (const auto& list : {record.newMandatoryMessages(), record.newReferenceMessages(),
                                 record.newVariantMessages()})
            for (const std::string& message : list)
                block.lines.push_back(message);
        if (record.getHasFieldNote())
            block.lines.push_back(record.getFieldNote());
    }
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>& errors) override
    {
        for (const Domain::PxRecordErrors& entry : errors) {
            Block& block = blockFor(entry.lineNumber, entry.recordKind, entry.crsContextRef, entry.crsContextName);
            bool finding = false;
            for (const Domain::PxRecordError& error : entry.errors) {
                block.lines.push_back((error.level == 2 ? "Notice: " : "Finding: ") + error.text);
                finding = finding || error.level != 2;
            }
            faults = faults || finding;
            ++(finding ? findingRecords : noticeRecords);
        }
    }
    bool canCancel() override { return true; }

    Block& blockFor(std::int32_t line, std::int32_t kind, std::int32_t crsRef, const std::string& crsName)
    {
        Block& block = blocks[line];
        if (block.label.empty()) {
            block.kind = kind;
            block.label = line > 0 ? Domain::recordLabel(kind) : "General";
            if (crsRef > 0)
                block.crs = std::to_string(crsRef) + " " + crsName;
        }
        return block;
    }

    std::map<std::int32_t, Block> blocks;
    bool faults = false;
    // Records with integrity findings, and those with notices only.
    std::int32_t findingRecords = 0;
    std::int32_t noticeRecords = 0;
    Domain::Px11ReaderProgressStats final;
};

int usage()
{
    std::cerr << "usage: marvolen_px11check FILE [--databases FOLDER] [--switch N=on|off ...]\n";
    return 2;
}

bool setSwitch(Domain::Px11CheckSwitches& switches, const std::string& text)
{
    const auto eq = text.find('=');
    if (eq == std::string::npos)
        return false;
    const std::string number = text.substr(0, eq);
    const std::string value = text.substr(eq + 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || (value != "on" && value != "off"))
        return false;
    const int index = std::stoi(number);
    if (index >= Domain::Px11CheckSwitches::SWITCH_COUNT)
        return false;
    using S = Domain::Px11CheckSwitches;
    static constexpr bool S::*members[S::SWITCH_COUNT] = {
        &S::checkBlankFields,       &S::checkMandatoryRecords,        &S::checkDefinedCounts,
        &S::checkUnitSources,       &S::checkUnits,                   &S::checkReverseUnitConversions,
        &S::checkTimeReferenceSystems, &S::checkExampleTimeConversions, &S::checkCRSRecordSets,
        &S::checkWGS84,             &S::checkTransformationPresence,  &S::checkGeodetics,
        &S::compareWithEPSG,        &S::checkExamplePointConversions, &S::rankExampleBaseCRS,
        &S::checkBinGridExamples,   &S::checkTowedObjectCounts,       &S::checkM1Perimeters,
        &S::checkB6Positions,       &S::checkM6Perimeters,            &S::checkX1Relations,
        &S::checkP1Positions,       &S::rankPositionBaseCRS,          &S::checkFirstOnly,
    };
    switches.*members[index] = value == "on";
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string file;
    std::string databases;
    Domain::Px11CheckSwitches switches;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--databases" && i + 1 < argc)
            databases = argv[++i];
        else if (arg == "--switch" && i + 1 < argc) {
            if (!setSwitch(switches, argv[++i]))
                return usage();
        } else if (!arg.empty() && arg[0] != '-' && file.empty())
            file = arg;
        else
            return usage();
    }
    if (file.empty())
        return usage();

    Collector collector;
    Domain::Px11Reader reader(file, switches, databases, &collector);
    reader.start();
    if (reader.hasErrors()) {
        std::cerr << reader.errorsText();
        return 2;
    }
    while (!reader.isFinished())
        reader.step();
    reader.finish();

    for (const auto& [line, block] : collector.blocks) {
        if (line > 0)
            std::cout << "Line " << line << ": " << block.label << "\n";
        else
            std::cout << block.label << "\n";
        if (!block.crs.empty())
            std::cout << "  CRS: " << block.crs << "\n";
        for (const std::string& text : block.lines)
            std::cout << "  " << text << "\n";
        std::cout << "\n";
    }
    const Domain::Px11ReaderProgressStats& s = collector.final;
    std::cout << "Lines read: " << s.linesRead << "\n"
              << "Valid records: " << s.validRecords << "\n"
              << "Invalid records: " << s.invalidRecords << "\n"
              << "Unknown records: " << s.unmatchedLines << "\n"
              << "Records with messages: " << s.recordsWithMessages << "\n"
              << "Integrity errors: " << collector.findingRecords << "\n";
    if (collector.noticeRecords > 0)
        std::cout << "Integrity notices: " << collector.noticeRecords << "\n";
    return collector.faults ? 1 : 0;
}
