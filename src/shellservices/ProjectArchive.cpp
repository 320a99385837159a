/*
 * Packs a project into a zip archive and unpacks one again. Packing copies each wanted file into a
 * temporary staging folder laid out like the archive, collects the entry names and the total size,
 * and zips that folder; a guard object removes it on every way out. Unpacking extracts first, then
 * looks through the written entries for the project file and has its references relinked.
 * filesReplacedByArchive works out the target paths without writing, so it can be asked before
 * unpacking.
 */
#include "shellservices/ProjectArchive.h"

#include "foundation/FileUtils.h"
#include "foundation/PathUtils.h"
#include "project/MarvolenProjectManager.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace App {

namespace fs = std::filesystem;

namespace {

// A new empty folder beside the archive; removed with its contents when the
// guard goes.
class StagingFolder {
public:
    // mkdtemp needs an existing parent and writes the final name over the X characters, hence the
    // modifiable string. If it fails, path_ stays empty, which callers must check.
    explicit StagingFolder(const std::string& parent)
    {
        std::string pattern = (fs::path(parent) / ".marvolen_staging_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~StagingFolder()
    {
        // The error code keeps remove_all from throwing out of the destructor; an empty path means
        // no folder was made.
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other guard still uses
    // it.
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// False for an empty path, a folder or a path that cannot be examined, so callers pass over all of
// these without an error.
bool isFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The entry's path below the folder; empty for a name the extractor skips
// (absolute, a drive letter, a ".." step, a NUL byte).
std::string entryTarget(const std::string& folder, const std::string& entry)
{
    std::string name = entry;
    // Done before the checks, so that "..\x" and "\x" are caught in the same way as "../x" and
    // "/x".
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos ||
        (name.size() > 1 && name[1] == ':'))
        return {};
    // Compares whole path steps: "a/../b" is refused, while a name such as "a..b.txt" passes.
    for (const auto& part : fs::path(name)) {
        if (part == "..")
            return {};
    }
    return (fs::path(folder) / name).string();
}

}  // namespace

std::string companyFileName(const std::string& company)
{
    return Utils::validFileName(company, "_");
}

std::string projectArchiveName(const std::string& company, const std::string& projectName)
{
    // Only the company part is made fit for a file name; the project name goes in unchanged.
    return companyFileName(company) + "_" + projectName + ".zip";
}

bool ProjectArchiver::compress(const ProjectArchiveParms& parms, const std::string& archivePath,
                               ZlibObserver* observer)
{
    clearErrors();
    // Lives until compress returns, so the staged copies are still there when zipFolder reads
    // them.
    StagingFolder staging(parms.uploadFolder);
    if (staging.path().empty()) {
        addError("Unable to create directory:\n\n" + parms.uploadFolder);
        return false;
    }
    std::vector<std::string> entries;
    std::int64_t total = 0;
    // Copies the file to the entry's place in the staging folder.
    auto stage = [&](const std::string& source, const std::string& entry) {
        std::error_code ec;
        const fs::path target = fs::path(staging.path()) / entry;
        fs::create_directories(target.parent_path(), ec);
        // A folder that could not be created above shows up here as a failed copy, so one message
        // covers both.
        if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec) {
            addError("Unable to copy file:\n\n" + source);
            return false;
        }
        entries.push_back(entry);
        // Measured on the copy, so that the total matches what gets zipped even if the source
        // changes meanwhile.
        total += std::max<std::int64_t>(0, Utils::fileSize(target.string()));
        return true;
    };

    for (const std::string& file : parms.files.projectFiles) {
        if (isFile(file) && !stage(file, Utils::fileName(file)))
            return false;
    }
    for (const std::string& file : parms.files.dataFiles) {
        // Only the file name is kept: "/data/a/wells.csv" becomes "Input/wells.csv".
        if (isFile(file) && !stage(file, "Input/" + Utils::fileName(file)))
            return false;
    }
    // stage comes last in the condition, so the database is copied only when it is wanted and
    // exists.
    if (parms.includeDatabase && isFile(parms.files.databasePath) &&
        !stage(parms.files.databasePath, Utils::fileName(parms.files.databasePath)))
        return false;
    if (parms.includeOutput) {
        for (const std::string& folder : parms.versionOutputFolders) {
            fs::path versionFolder(folder);
            // A trailing separator leaves no file name: "/p/v1/" is cut to "/p/v1", which gives
            // the version "v1". Without this step the version would be empty.
            if (!versionFolder.has_filename())
                versionFolder = versionFolder.parent_path();
            const std::string version = versionFolder.filename().string();
            for (const std::string& name : Utils::listFiles(folder, "*.*")) {
                const std::string file = Utils::combinePaths(folder, name);
                if (isFile(file) && !stage(file, "Output/" + version + "/" + name))
                    return false;
            }
        }
    }
    // The entries are relative to the staging folder, which is why its path is passed along with
    // them.
    if (!zipFolder(observer, archivePath, entries, total, staging.path())) {
        addError("Unable to create zipfile.");
        return false;
    }
    return true;
}

std::vector<std::string> filesReplacedByArchive(const std::string& archivePath, const std::string& targetFolder)
{
    std::vector<std::string> replaced;
    for (const std::string& entry : listZipEntries(archivePath)) {
        const std::string target = entryTarget(targetFolder, entry);
        std::error_code ec;
        // symlink_status looks at a link itself, so a link whose target is gone still counts as
        // existing.
        if (!target.empty() && fs::exists(fs::symlink_status(target, ec)))
            replaced.push_back(target);
    }
    return replaced;
}

UnpackedProject unpackProjectArchive(const std::string& archivePath, const std::string& targetFolder,
                                     ZlibObserver* observer)
{
    UnpackedProject result;
    ZLibExtractor extractor(observer);
    result.extracted = extractor.extract(archivePath, targetFolder);
    result.error = extractor.error();
    result.entries = extractor.entries();
    result.failed = extractor.failed();
    result.skipped = extractor.skipped();
    // Searches the entries actually written, not the archive's whole list, and the first match
    // wins. The extracted flag is not consulted, so a project file written before a failure is
    // still found.
    for (const std::string& entry : result.entries) {
        if (Utils::extensionWithoutDot(entry) == "mvprj") {
            result.projectFile = Utils::combinePaths(targetFolder, entry);
            break;
        }
    }
    // Must follow the extraction, as it works on the unpacked project file; an archive without one
    // is left as extracted.
    if (!result.projectFile.empty())
        MarvolenProjectManager().relinkExtractedFiles(result.projectFile, result.entries);
    return result;
}

std::vector<std::string> unpackProblemLines(const UnpackedProject& unpacked)
{
    // Failed entries come before skipped ones, for example "Skipped: ../a.txt (reason)".
    std::vector<std::string> lines;
    for (const ZipEntryProblem& problem : unpacked.failed)
        lines.push_back("Not extracted: " + problem.entry + " (" + problem.reason + ")");
    for (const ZipEntryProblem& problem : unpacked.skipped)
        lines.push_back("Skipped: " + problem.entry + " (" + problem.reason + ")");
    return lines;
}

}  // namespace App
