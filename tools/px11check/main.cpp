// marvolen_px11check [-h|--help] FILE [--databases FOLDER] [--switch N=on|off ...]
//
// Reads a P1/11, P2/11 or P6/11 file (or "archive.zip>entry") with the
// program's reader and prints one block per reported record, in line
// order: line number, record label, CRS context, the record's messages and
// the integrity findings tied to it; findings tied to no record come first
// under "General". Then the counts: records with integrity findings, and
// apart from them those with notices only. Exit code 0 when no record has a
// message and no finding was made (notices of checks that could not be
// made, such as a units dictionary that is not installed, are printed but
// are no fault), 1 otherwise, 2 for bad arguments, an input that cannot be
// opened, an empty file or a file of another format (said once, instead of
// a block per line or a finding per missing record). An invalid record's
// block says what is wrong with it, naming the field where one is at fault.
// Without --databases the geodetic and position checks cannot be made: a
// notice after the counts says so.

#include "foundation/StreamSource.h"
#include "foundation/StringUtils.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"
#include "px/values/Px11RecordDefinitions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <iostream>
#include <map>
#include <string>
#include <utility>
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
            if (record.getKind() == 0) {
                block.lines.push_back("Unknown record: " + std::string(record.getLine().substr(0, 80)));
                return;
            }
            block.lines.push_back("Invalid record (status " + std::to_string(record.getStatus()) + "): " +
                                  std::string(record.getLine().substr(0, 80)));
            if (const std::string why = record.statusText(); !why.empty())
                block.lines.push_back("  " + why);
            return;
        }
        // The new messages of each list, copied once from the record's.
        const auto take = [&block](std::span<const std::string> list) {
            block.lines.insert(block.lines.end(), list.begin(), list.end());
        };
        take(record.newMandatoryMessages());
        take(record.newReferenceMessages());
        take(record.newVariantMessages());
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

constexpr const char* USAGE = "Usage: marvolen_px11check FILE [--databases FOLDER] [--switch N=on|off ...]\n";

// The integrity check switches by index, with what each turns on and its
// default.
struct SwitchHelp {
    const char* meaning;
    bool on;
};
constexpr SwitchHelp SWITCH_HELP[Domain::Px11CheckSwitches::SWITCH_COUNT] = {
    {"blank mandatory fields of the records read in the general way", true},
    {"mandatory records of the file type are present", true},
    {"header count fields agree with the records", true},
    {"unit definitions against the POSC and Energistics dictionaries", true},
    {"unit definitions, example unit conversions, the source separation against the sources' offsets", true},
    {"spare: no check consults it", false},
    {"an example time conversion when several time references are defined", true},
    {"example time conversions", true},
    {"record sets of the explicit CRS definitions", true},
    {"WGS 84 CRSs and the transformations to them are present", true},
    {"a transformation record when several geographic CRSs are defined", true},
    {"EPSG mapping of the geodetic definitions (switches 9, 13, 15 act inside it)", true},
    {"compare the header's names and values with the reference EPSG dataset", true},
    {"example point conversions", true},
    {"example points from their highest-ranking CRS", true},
    {"bin grid definition against its example points", true},
    {"\"Number of Objects Towed by\" values", true},
    {"M1 survey perimeters and their positions", true},
    {"positions of every B6 record", true},
    {"M6 survey perimeters and positions, every M6 record", true},
    {"X1,0 and X1,1 relations against the R1 and S1 records", true},
    {"positions of the P1, S1 and R1 records", true},
    {"position checks from the highest-ranking of CRSs A, B, C", false},
    {"position checks for the first point number and first M1 record only", false},
};

void printHelp()
{
    std::cout << USAGE
              << "\n"
                 "Reads a P1/11, P2/11 or P6/11 file (or \"archive.zip>entry\") and prints each\n"
                 "reported record with its messages and the findings of the integrity checks,\n"
                 "then the counts.\n"
                 "\n"
                 "  --databases FOLDER  the folder of the EPSG databases for the geodetic checks;\n"
                 "                      without it the geodetic definitions, example points and\n"
                 "                      positions are not checked (a notice says so)\n"
                 "  --switch N=on|off   turns integrity check N on or off (may be repeated):\n";
    for (int i = 0; i < Domain::Px11CheckSwitches::SWITCH_COUNT; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, 4 - number.size(), ' ');
        std::cout << number << "  " << SWITCH_HELP[i].meaning << " [" << (SWITCH_HELP[i].on ? "on" : "off")
                  << "]\n";
    }
    std::cout << "  -h, --help          print this help and exit\n"
                 "\n"
                 "A record's own messages (references, fields, layout) are counted under\n"
                 "\"Records with messages\". Records with a \"Finding:\" of the integrity checks\n"
                 "count as \"Integrity errors\"; records with \"Notice:\" lines only (checks\n"
                 "that could not be made) as \"Integrity notices\".\n"
                 "Exit status: 0 no record message and no finding (notices of checks that could\n"
                 "not be made are no fault); 1 otherwise; 2 bad arguments, an input that cannot\n"
                 "be opened, an empty file, or a file of another format.\n";
}

int usage()
{
    std::cerr << USAGE << "Try 'marvolen_px11check --help' for the switches.\n";
    return 2;
}

// Control bytes of a line shown as "\xNN", so that a message shows them.
std::string printable(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// A P1/11-family file starts with its file header record ("IOGP,..." or
// "OGP,...") or, cut short, with another record: a code, then a comma.
// Fixed-column formats (P1/90, SPS, P6/98) start with "H0100" and the like.
// "" when the file looks like one, else why it is none: what its first line
// is, or that it holds no line at all.
std::string notAPx11File(const std::string& file)
{
    const std::unique_ptr<App::StreamSource> source = App::newStreamSource(file);
    if (!source || !source->isOpen())
        return {};  // the reader says why
    source->stripByteOrderMark();
    while (!source->atEnd()) {
        bool cut = false;
        const std::string raw = source->readLineBounded(4096, cut);
        // Only blanks make a line empty; NUL and other control bytes are
        // content (a file zeroed when its writer was cut off is not empty).
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
        if (std::all_of(raw.begin(), raw.end(), blank))
            continue;
        if (std::all_of(raw.begin(), raw.end(), [&blank](char c) { return c == '\0' || blank(c); }))
            return "not a P1/11, P2/11 or P6/11 file: its first line is " +
                   std::to_string(std::count(raw.begin(), raw.end(), '\0')) + (cut ? " or more" : "") +
                   " NUL bytes, not a record";
        const std::string line = Utils::trim(printable(raw));
        const std::string code = line.substr(0, line.find(','));
        const bool header = code == "IOGP" || code == "OGP";
        const bool record = code.size() == 2 && code.size() < line.size() &&
                            std::isalnum(static_cast<unsigned char>(code[0])) &&
                            std::isalnum(static_cast<unsigned char>(code[1]));
        if (header || record)
            return {};
        return "not a P1/11, P2/11 or P6/11 file (its first line reads \"" + line.substr(0, 40) + "\")";
    }
    // Checked, an empty file would give a finding for every record it lacks.
    return "empty: it holds no record to check";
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
    // Only the streams write: the report of a file with a message on every
    // line goes out through the stream's own buffer.
    std::ios::sync_with_stdio(false);
    std::string file;
    std::string databases;
    Domain::Px11CheckSwitches switches;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            printHelp();
            return 0;
        }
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
    if (const std::string refused = notAPx11File(file); !refused.empty()) {
        std::cerr << file << ": " << refused << "\n";
        return 2;
    }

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
              << "Integrity errors: " << collector.findingRecords << " (records with a \"Finding:\")\n";
    if (collector.noticeRecords > 0)
        std::cout << "Integrity notices: " << collector.noticeRecords << " (records with \"Notice:\" lines only)\n";
    // Every check that maps the header to EPSG needs the databases.
    if (databases.empty() && (switches.checkGeodetics || switches.checkM1Perimeters || switches.checkB6Positions ||
                              switches.checkM6Perimeters || switches.checkP1Positions))
        std::cout << "Notice: no databases folder was given: the geodetic definitions, example points and "
                     "positions were not checked (--databases FOLDER)\n";
    return collector.faults ? 1 : 0;
}
