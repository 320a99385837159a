// marvolen_refdb: builds the reference EPSG database from PROJ's proj.db.
//
//   marvolen_refdb [--proj-db FILE] [--output FILE] [--if-outdated | --check]
//
// Without --output the database goes to <databases folder>/EPSG/epsg.db.
// --if-outdated builds only when that file is missing or was built by an
// earlier version of this tool or from other data; a file the tool did not
// build is kept, and so is any file when proj.db cannot be read (with a
// warning). --check only tells (exit 0 when current, 1 when not) and writes
// nothing.
//
// Exit codes: 0 done or current, 1 failed or (with --check) not current,
// 2 bad arguments.

#include "tools/refdb/ReferenceDbBuilder.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kToolName = "marvolen_refdb";

void printUsage(std::ostream& out)
{
    out << "Usage: " << kToolName << " [--proj-db FILE] [--output FILE] [--if-outdated | --check]\n"
        << "Builds the reference EPSG database from the EPSG dataset in PROJ's proj.db.\n"
        << "  --proj-db FILE   proj.db to read (default: the first found of";
    for (const std::string& candidate : Tools::RefDB::projDbCandidates())
        out << " " << candidate;
    out << ")\n"
        << "  --output FILE    database to write (default: " << Tools::RefDB::defaultOutputPath() << ")\n"
        << "  --if-outdated    build only when the database is missing or was built by another version\n"
        << "                   of this tool or from other data; keep a database this tool did not build\n"
        << "  --check          exit 0 when the database is current, 1 when not; write nothing\n";
}

int fail(const std::string& message)
{
    std::cerr << kToolName << ": error: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string projDb;
    std::string output;
    bool ifOutdated = false;
    bool checkOnly = false;

    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if ((arg == "--proj-db" || arg == "--output") && i + 1 < args.size()) {
            (arg == "--proj-db" ? projDb : output) = args[++i];
        } else if (arg == "--if-outdated") {
            ifOutdated = true;
        } else if (arg == "--check") {
            checkOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            printUsage(std::cout);
            return 0;
        } else {
            std::cerr << kToolName << ": unknown or incomplete argument \"" << arg << "\"\n";
            printUsage(std::cerr);
            return 2;
        }
    }

    if (output.empty())
        output = Tools::RefDB::defaultOutputPath();
    Tools::RefDB::ProjDbInfo source;
    try {
        if (projDb.empty()) {
            projDb = Tools::RefDB::locateProjDb();
            if (projDb.empty()) {
                std::string places;
                for (const std::string& candidate : Tools::RefDB::projDbCandidates())
                    places += "\n  " + candidate;
                throw Tools::RefDB::BuildError(
                    "PROJ's database proj.db was found in none of these places:" + places +
                    "\nInstall the package proj-data, set PROJ_DATA, or name the file with --proj-db.");
            }
        }
        source = Tools::RefDB::readProjDbInfo(projDb);
    } catch (const Tools::RefDB::BuildError& e) {
        // Without a source a database built earlier still serves.
        std::error_code ec;
        if (ifOutdated && std::filesystem::is_regular_file(output, ec)) {
            std::cerr << kToolName << ": warning: " << e.what() << "\nKeeping the existing " << output << "\n";
            return 0;
        }
        return fail(e.what());
    }

    try {
        if (ifOutdated || checkOnly) {
            const Tools::RefDB::Freshness freshness = Tools::RefDB::checkReferenceDb(output, source);
            if (freshness.current) {
                std::cout << "Reference EPSG database is up to date: " << output << " (EPSG "
                          << freshness.epsgVersion << ")\n";
                return 0;
            }
            if (checkOnly) {
                std::cout << "Reference EPSG database must be built: " << freshness.reason << "\n";
                return 1;
            }
            if (freshness.foreign) {
                std::cout << "Keeping the reference EPSG database " << output
                          << ": it was not built by this tool (remove it to have it built from " << projDb
                          << ")\n";
                return 0;
            }
            std::cout << "Building the reference EPSG database: " << freshness.reason << "\n";
        }

        const Tools::RefDB::BuildReport report = Tools::RefDB::buildReferenceDb(projDb, output);
        std::cout << Tools::RefDB::formatReport(report);
        return 0;
    } catch (const Tools::RefDB::BuildError& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
