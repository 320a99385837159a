#include "gui/common/FileDialogPaths.h"

#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Gui {
namespace {

bool isValidPathText(const std::string& path)
{
    return path.find_first_of(std::string("*?\0", 3)) == std::string::npos;
}

bool isFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool isFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Steps 1 and 2 of both rules.
void clean(std::string& path, std::string& fallback)
{
    if (!isValidPathText(path))
        path.clear();
    if (!isValidPathText(fallback))
        fallback.clear();
    if (!fallback.empty())
        fallback = Utils::fullPath(fallback);
    path = Utils::trim(path);
    fallback = Utils::trim(fallback);
}

std::size_t lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

std::string toCase(std::string text, bool upper)
{
    for (char& c : text)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string namePart(const std::string& path)
{
    const std::size_t at = lastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string folderPart(const std::string& path)
{
    const std::size_t at = lastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

std::string initialFolder(const std::string& pathIn, const std::string& fallbackIn)
{
    try {
        std::string path = pathIn;
        std::string fallback = fallbackIn;
        clean(path, fallback);
        if (path.empty())
            return isFolder(fallback) ? fallback : std::string();
        if (isFile(path))
            return folderPart(path);
        if (isFolder(path))
            return path;
        if (const std::string folder = folderPart(path); isFolder(folder))
            return folder;
        return isFolder(fallback) ? fallback : std::string();
    } catch (...) {
        return {};
    }
}

InitialPath splitInitialPath(const std::string& pathIn, const std::string& fallbackIn)
{
    try {
        std::string path = pathIn;
        std::string fallback = fallbackIn;
        clean(path, fallback);
        if (isFolder(path))
            return {{}, path};
        const std::string name = namePart(path);
        if (const std::string folder = folderPart(path); isFolder(folder))
            return {name, folder};
        if (isFolder(fallback))
            return {name, fallback};
        return {name, {}};
    } catch (...) {
        return {};
    }
}

std::string cutEntryName(const std::string& path)
{
    const std::size_t at = path.find(" >");
    return at == std::string::npos ? path : path.substr(0, at);
}

std::vector<FileFilter> parseFileFilter(const std::string& filter)
{
    std::vector<FileFilter> result;
    const std::vector<std::string> parts = Utils::split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter entry{parts[i], {}};
        for (const std::string& pattern : Utils::split(parts[i + 1], ';', true))
            if (!pattern.empty())
                entry.patterns.push_back(pattern);
        if (!entry.description.empty() || !entry.patterns.empty())
            result.push_back(std::move(entry));
    }
    return result;
}

std::vector<std::string> nameFilters(const std::string& filter)
{
    std::vector<std::string> result;
    for (const FileFilter& entry : parseFileFilter(filter)) {
        std::string description = entry.description;
        if (!description.empty() && description.back() == ')')
            if (const std::size_t open = description.rfind(" ("); open != std::string::npos)
                description.erase(open);
        std::vector<std::string> patterns;
        for (const std::string& pattern : entry.patterns)
            for (const std::string& variant : {toCase(pattern, false), toCase(pattern, true)})
                if (std::find(patterns.begin(), patterns.end(), variant) == patterns.end())
                    patterns.push_back(variant);
        std::string text = description + " (";
        for (std::size_t i = 0; i < patterns.size(); ++i)
            text += (i ? " " : "") + patterns[i];
        result.push_back(text + ")");
    }
    return result;
}

std::string qtFileFilter(const std::string& filter)
{
    std::string result;
    for (const std::string& entry : nameFilters(filter))
        result += (result.empty() ? "" : ";;") + entry;
    return result;
}

}  // namespace Gui
