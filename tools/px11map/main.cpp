// marvolen_px11map HEADER_FILE TARGET_DB [REFERENCE_DB]
//
// Reads the common header of a P1/11, P2/11 or P6/11 file, maps its
// geodetic records into a new working EPSG database written to TARGET_DB
// (which must not exist yet), and compares them with the reference EPSG
// database (by default the one of the databases folder). Prints every
// finding against its header record, the general messages, the notices of
// the mapping and the EPSG code each CRS of the header received.
// Exit code 0 without findings, 1 with findings, 2 when the mapping cannot
// run.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "px/mapping/Px11ToEPSGMapper.h"
#include "foundation/AppDefinitions.h"
#include "foundation/TextEncoding.h"
#include "px/recordclasses/Px11HeaderLines.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The file identification line and the common-header records; the file's
// bytes are read as the format's ANSI text.
bool headerLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> all = Domain::px11TextLines(Utils::fromAnsi(bytes));
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i == 0 || all[i].rfind("HC,", 0) == 0)
            lines.push_back(all[i]);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: marvolen_px11map HEADER_FILE TARGET_DB [REFERENCE_DB]\n";
        return 2;
    }
    std::vector<std::string> lines;
    if (!headerLines(argv[1], lines)) {
        std::cerr << "Cannot read header file: " << argv[1] << '\n';
        return 2;
    }
    std::error_code ec;
    if (std::filesystem::exists(argv[2], ec)) {
        std::cerr << "Target database exists already: " << argv[2] << '\n';
        return 2;
    }
    const std::string referencePath =
        argc == 4 ? std::string(argv[3]) : Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());

    Domain::EPSG::installBuiltInRowsPopulator();
    auto reference = Domain::EPSG::EPSG_DB::openReferenceDB(referencePath, "");
    if (reference->hasError()) {
        std::cerr << "Cannot open reference database: " << reference->errorText() << '\n';
        return 2;
    }
    auto target = Domain::EPSG::EPSG_DB::openWorkingDB(argv[2], "", false);
    if (target->hasError()) {
        std::cerr << "Cannot create target database: " << target->errorText() << '\n';
        return 2;
    }

    Domain::Px11Header header;
    Domain::readPx11HeaderLines(lines, header);
    Domain::Px11ToEPSGMapper mapper(target.get(), &header.hc, reference.get());
    try {
        mapper.mapHeader(false);
    } catch (const std::exception& e) {
        std::cerr << "Mapping failed: " << e.what() << '\n';
        return 2;
    }

    for (const auto& entry : mapper.getRecordErrors()) {
        std::cout << "line " << entry.lineNumber << ": " << entry.lineText << '\n';
        for (const auto& error : entry.errors) {
            std::cout << "  level " << error.level << ": ";
            for (const char c : error.text) {
                std::cout << c;
                if (c == '\n')
                    std::cout << "  ";
            }
            std::cout << '\n';
        }
    }
    for (const std::string& message : mapper.getMessages())
        std::cout << "EPSG: " << message << '\n';
    for (const std::string& warning : mapper.getWarnings())
        std::cout << "notice: " << warning << '\n';
    for (const auto& [number, code] : mapper.getRefCodeMap())
        std::cout << "CRS " << number << ": EPSG code " << code << '\n';
    if (mapper.firstProjectedCRSCode() != 0)
        std::cout << "first projected CRS: " << mapper.firstProjectedCRSCode() << '\n';
    std::cout << "EPSG dataset versions checked: " << mapper.acceptedDatasetVersionsText() << '\n';
    return mapper.hasRecordErrors() || mapper.hasMessages() ? 1 : 0;
}
