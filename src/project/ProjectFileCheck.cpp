// Opening a project file the user named: a file that is missing, empty,
// not text or cut short is refused before anything reads defaults from it
// (a default project run in its place would overwrite the project's own
// files).
//
// The rule follows from how the file is saved: a save writes every section
// of the current version and replaces the file atomically, so a whole file
// holds them all. Files of older program generations lack the sections of
// later features (OBN, survey offset, Px header, general info, import, map,
// plot edit, the shared plot-layer block), which read as defaults; the
// sections below were in every generation, so a file without one of them is
// damaged or no project file. A save writes each of them with its keys, so
// one that holds no key was cut off just after its header.

#include "project/MarvolenProjectManager.h"

#include "foundation/IniFile.h"
#include "foundation/NumberFormat.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::array kRequiredSections = {
    App::ProjectSection::General,  App::ProjectSection::Geodetic,   App::ProjectSection::BinningGrid,
    App::ProjectSection::Vessel,   App::ProjectSection::Geometry,   App::ProjectSection::ShotPoints,
    App::ProjectSection::LineName, App::ProjectSection::Output,
};

std::string refusal(const std::string& path, const std::string& reason)
{
    return "Cannot open the project file \"" + path + "\": " + reason;
}

// Control characters that no INI text holds; tab, line ends, form feed and
// the old end-of-file mark (Ctrl-Z) do occur.
bool isBinaryByte(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) || c == 0x7F;
}

// Why the bytes of the file cannot be a project file, "" when they can.
std::string checkBytes(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return "it does not exist";
    if (ec)
        return "it cannot be read (" + ec.message() + ")";
    if (!fs::is_regular_file(status))
        return fs::is_directory(status) ? "it is a folder" : "it is not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "it cannot be read (" + std::generic_category().message(errno ? errno : EACCES) + ")";
    std::array<char, 65536> buffer{};
    std::uint64_t total = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            if (isBinaryByte(static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)])))
                return "it is not a text file (damaged, or not a project file)";
        }
        total += static_cast<std::uint64_t>(n);
    }
    if (in.bad())
        return "it cannot be read";
    if (total == 0)
        return "it is empty";
    return {};
}

std::string joinSections(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += "[" + names[i] + "]";
    }
    return text;
}

// "it is damaged or incomplete: the section[s] ... is/are <state>".
std::string sectionFault(const std::vector<std::string>& names, const std::string& state)
{
    const bool many = names.size() > 1;
    return "it is damaged or incomplete: the section" + std::string(many ? "s " : " ") + joinSections(names) +
           (many ? " are " : " is ") + state;
}

}  // namespace

std::string MarvolenProjectManager::checkProjectFile(const std::string& path)
{
    if (path.empty())
        return "Cannot open a project file without a name";
    if (const std::string reason = checkBytes(path); !reason.empty())
        return refusal(path, reason);
    App::IniFile ini;
    if (std::string error; !ini.loadFromFile(path, error))
        return refusal(path, error);
    // The sections of the version the file opens on; versions are numbered
    // from 1 (a number below would open the sections of version 1 under
    // another number, and name the output folders after it).
    std::string versionText;
    const bool versionGiven = ini.tryReadString("VERSION", "current_version", versionText);
    const std::int32_t version =
        versionGiven ? Utils::strToIntDef(versionText, 0) : MarvolenProject().current_version;
    if (version < 1)
        return refusal(path, "it is damaged: its current version (\"current_version=" + versionText +
                                 "\" in [VERSION]) is no version number; versions are numbered from 1");
    std::vector<std::string> missing;
    std::vector<std::string> empty;
    for (const App::ProjectSection section : kRequiredSections) {
        const std::string name = sectionName(section, version);
        if (!ini.sectionExists(name))
            missing.push_back(name);
        else if (ini.keyNames(name).empty())
            empty.push_back(name);
    }
    if (!missing.empty())
        return refusal(path, sectionFault(missing, "missing"));
    if (!empty.empty())
        return refusal(path, sectionFault(empty, "empty"));
    return {};
}

bool MarvolenProjectManager::openExisting(const std::string& path, MarvolenProject& project, std::string& error)
{
    error = checkProjectFile(path);
    if (!error.empty())
        return false;
    // A value that is no number would read as a default or 0: the project
    // is refused rather than run with a number the file does not hold.
    MarvolenProject opened = project;
    if (!open(path, opened)) {
        error = refusal(path, "it cannot be read");
        return false;
    }
    if (const std::string unread = unreadNumberText(); !unread.empty()) {
        error = refusal(path, unread);
        return false;
    }
    project = std::move(opened);
    return true;
}
