/*
 * Handles paths mainly as text and turns to the system for absolute paths, folder creation, link
 * checks and the program's and user's folders. Splitting rests on two positions, the start of the
 * file name and the dot of its extension, and the functions that change an extension or a number
 * are composed from those pieces. The link checks first place a folder below a base by its text,
 * then compare resolved paths. Where std::filesystem is handed an error code, a failure becomes
 * part of the result instead of an exception.
 */
#include "foundation/PathUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "foundation/StringUtils.h"

namespace fs = std::filesystem;

namespace Utils {

namespace {

constexpr char kSep = '/';

// Position where the file name starts (after the last separator).
std::size_t nameStart(const std::string& path)
{
    const auto p = path.rfind(kSep);
    // A path ending in a separator gives its own length, so that substr yields an empty name.
    return p == std::string::npos ? 0 : p + 1;
}

// Position of the extension's dot inside the file name, or npos.
std::size_t extensionDot(const std::string& path)
{
    const auto p = path.rfind('.');
    // In "a.b/file" the dot at 1 lies before the name's start at 4 and is no extension. A leading
    // dot does count: ".profile" has an empty name and the extension "profile".
    if (p == std::string::npos || p < nameStart(path))
        return std::string::npos;
    return p;
}

// Joins a folder and a name with exactly one separator between them.
std::string joinFolderAndName(const std::string& folder, const std::string& name)
{
    // Without this case a bare name would gain a leading separator and turn into a path from the
    // root.
    if (folder.empty())
        return name;
    if (folder.back() == kSep)
        return folder + name;
    return folder + kSep + name;
}

char upperAscii(char c)
{
    // Only ASCII letters change, whatever the locale, so the bytes of multi-byte UTF-8 characters
    // stay intact.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Count of decimal digits at the end of text.
std::size_t trailingDigitCount(const std::string& text)
{
    std::size_t i = text.size();
    while (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9')
        --i;
    return text.size() - i;
}

std::string homeFolder()
{
    // A HOME that is set but empty counts as missing, and the user database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested.
    // pw_dir points into buf; the returned string copies it before buf is released.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

std::string withoutTrailingSeparators(std::string s)
{
    // The size test preserves the root: "//" shrinks to "/" and never to an empty text.
    while (s.size() > 1 && s.back() == kSep)
        s.pop_back();
    return s;
}

}  // namespace

std::string fileName(const std::string& path)
{
    return path.substr(nameStart(path));
}

std::string fileNameWithoutExtension(const std::string& path)
{
    const std::size_t start = nameStart(path);
    const std::size_t dot = extensionDot(path);
    if (dot == std::string::npos)
        return path.substr(start);
    // extensionDot never returns a dot before the name's start, so the length cannot wrap.
    // "archive.tar.gz" gives "archive.tar".
    return path.substr(start, dot - start);
}

std::string directoryName(const std::string& path)
{
    const auto p = path.rfind(kSep);
    if (p == std::string::npos)
        return {};
    if (p == 0)
        return std::string(1, kSep);
    // Doubled separators leave one behind after the cut: "a//b" yields "a/", then "a".
    return withoutTrailingSeparators(path.substr(0, p));
}

std::string fullPath(const std::string& path)
{
    if (path.empty())
        return {};
    // Normalizing works on the text alone, so ".." cancels the step before it even if that step is
    // a link. This form of absolute throws when the system call behind it fails.
    return fs::absolute(fs::path(path)).lexically_normal().string();
}

std::string pathWithoutExtension(const std::string& path)
{
    if (path.empty())
        return {};
    return fullPath(joinFolderAndName(directoryName(path), fileNameWithoutExtension(path)));
}

std::string combinePaths(const std::string& base, const std::string& relative)
{
    if (base.empty())
        return relative;
    if (relative.empty())
        return base;
    if (relative.front() == kSep)
        return relative;
    return joinFolderAndName(base, relative);
}

bool plainFileInFolder(const std::string& folder, const std::string& fileName, std::string& path)
{
    // Cleared first so that each refusal below leaves path empty.
    path.clear();
    const std::size_t first = fileName.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    // The search for first has succeeded, so a last character exists too.
    const std::size_t last = fileName.find_last_not_of(" \t");
    const std::string name = fileName.substr(first, last - first + 1);
    if (name == "." || name == "..")
        return false;
    for (const char ch : name) {
        // As a signed char, UTF-8 bytes from 128 up would be negative and fail the test for values
        // below 32.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':')
            return false;
    }
    // The name holds no separator by now, so the result lies directly in folder. An empty folder
    // gives the name alone.
    path = joinFolderAndName(folder, name);
    return true;
}

std::string extensionWithoutDot(const std::string& path)
{
    const std::size_t dot = extensionDot(path);
    if (dot == std::string::npos)
        return {};
    return path.substr(dot + 1);
}

std::string removeExtension(const std::string& path)
{
    if (path.empty())
        return {};
    // Rejoining also reduces repeated separators before the name: "a//b.txt" gives "a/b".
    return joinFolderAndName(directoryName(path), fileNameWithoutExtension(path));
}

std::string changeExtension(const std::string& path, const std::string& extension)
{
    if (path.empty())
        return {};
    if (extension.empty())
        return removeExtension(path);
    return removeExtension(path) + "." + extension;
}

std::string ensureExtension(const std::string& path, const std::string& extension)
{
    if (path.empty())
        return {};
    if (extension.empty() || extension == extensionWithoutDot(path))
        return path;
    // Appends where changeExtension would replace: "map.txt" with "log" becomes "map.txt.log".
    return path + "." + extension;
}

std::string validFileName(const std::string& name, const std::string& replacement)
{
    static const std::array<const char*, 5> kNamed = {"CON", "PRN", "AUX", "CLOCK$", "NUL"};

    // The upper-case copy serves only the comparisons; the result keeps the original letters, so
    // "con" becomes "_con_".
    std::string upper;
    upper.reserve(name.size());
    for (char c : name)
        upper += upperAscii(c);

    bool reserved = false;
    for (const char* r : kNamed)
        reserved = reserved || upper == r;
    // The length test makes upper[3] readable and lets "COM10" through. The whole name is
    // compared, so "COM1.txt" is not reserved either.
    if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
        upper[3] <= '9')
        reserved = true;

    const std::string source = reserved ? "_" + name + "_" : name;

    // One pass, so that a replacement text is never itself replaced.
    static const std::string kBad = "\\/:*?\"<>|";
    std::string out;
    out.reserve(source.size());
    for (char c : source) {
        if (kBad.find(c) != std::string::npos)
            out += replacement;
        else
            out += c;
    }
    return out;
}

std::string fileNameProblem(const std::string& name, std::size_t suffixBytes)
{
    // The first rule broken supplies the sentence. This one also excludes an empty name, which
    // front() below relies on.
    if (name.find_first_not_of(" \t") == std::string::npos)
        return "Enter a name.";
    if (name.front() == '.')
        return "A name cannot begin with \".\": its files would be hidden.";
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return "A name cannot hold a control character.";
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return std::string("A name cannot hold the character ") + c + ".";
    }
    // Forbidden characters have been refused above, so a difference here can only come from the
    // device names. Moving this test up would give them the wrong message.
    if (validFileName(name, "_") != name)
        return "\"" + name + "\" is the name of a device.";
    // The limit counts bytes, not characters: a name of 250 bytes with a suffix of 6 makes 256 and
    // is refused.
    if (name.size() + suffixBytes > 255)
        return "The name is too long for a file name.";
    return {};
}

std::string stepNumberedFileName(const std::string& path, int step)
{
    if (path.empty())
        return {};
    // Only a dot in the name counts; a dot in a folder name is no number.
    if (extensionDot(path) == std::string::npos)
        return path;

    // For "log.0009.txt" and step 1, ext is "txt", stem "log.0009" and tag "0009"; width is 4 and
    // the result "log.0010.txt".
    const std::string ext = extensionWithoutDot(path);
    const std::string stem = removeExtension(path);
    const std::string tag = extensionWithoutDot(stem);
    const long long n = trailingNumber(tag);

    // Width by the tag's length, but never narrower than the old number, so
    // that log.0009 is followed by log.0010.
    std::size_t width = tag.size() == 1 ? 1 : tag.size() == 2 ? 2 : 3;
    if (n >= 0)
        width = std::max(width, trailingDigitCount(tag));
    const long long next = n + step;
    // Stepping back from 0 ends here and leaves the path as it was.
    if (next < 0)
        return path;

    std::string digits = std::to_string(next);
    // The width is a minimum: 999 moves on to 1000 and the name grows by a digit.
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return removeExtension(stem) + "." + digits + "." + ext;
}

std::string nextNumberedFileName(const std::string& path)
{
    return stepNumberedFileName(path, 1);
}

std::string previousNumberedFileName(const std::string& path)
{
    return stepNumberedFileName(path, -1);
}

bool ensureFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    const fs::path p(folder);
    // The outcome of the creation is not read, because the final test decides. A folder made
    // meanwhile by another process counts as success, a plain file of that name as failure.
    if (!fs::exists(p, ec))
        fs::create_directories(p, ec);
    return fs::is_directory(p, ec);
}

namespace {

// base with its links resolved, and the way from it down to folder; false
// when folder does not lie below base or base does not exist.
bool baseOver(const std::string& base, const std::string& folder, fs::path& root, fs::path& relative)
{
    std::error_code ec;
    const fs::path top = fs::path(base).lexically_normal();
    // Only the text is compared here. A first step of ".." means folder lies elsewhere, an empty
    // result that no relation exists, and "." that both are the same folder.
    relative = fs::path(folder).lexically_normal().lexically_relative(top);
    // canonical demands an existing path, so a missing base shows up in ec.
    root = fs::canonical(top, ec);
    return !base.empty() && !ec && !relative.empty() && *relative.begin() != "..";
}

bool within(const fs::path& root, const fs::path& p)
{
    // Whole path steps are compared, not characters, so "/data/base2" is not within "/data/base"
    // although the text begins alike.
    const auto [end, rest] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return end == root.end();
}

}  // namespace

bool resolvedOutOf(const std::string& base, const std::string& folder, const std::string& resolved)
{
    fs::path root;
    fs::path relative;
    // baseOver has to come before within, since it fills root.
    return !resolved.empty() && baseOver(base, folder, root, relative) && !within(root, fs::path(resolved));
}

bool findLinkOutOf(const std::string& base, const std::string& folder, std::string& link, std::string& target)
{
    std::error_code ec;
    fs::path root;
    fs::path relative;
    if (!baseOver(base, folder, root, relative))
        return false;
    const auto inside = [&root](const fs::path& p) { return within(root, p); };
    // The walk starts from base as given, not from its resolved form, so a link found is reported
    // in the caller's spelling.
    fs::path step = fs::path(base).lexically_normal();
    for (const fs::path& part : relative) {
        if (part == ".")
            continue;
        step /= part;
        // symlink_status describes the link itself; status would follow it and hide that it is
        // one.
        const fs::file_status status = fs::symlink_status(step, ec);
        if (ec || !fs::exists(status))
            return false;  // the rest is made here as plain folders
        if (!fs::is_symlink(status))
            continue;
        fs::path to = fs::read_symlink(step, ec);
        if (ec)
            return false;
        // A relative link target counts from the folder that holds the link, not from the current
        // folder.
        if (to.is_relative())
            to = step.parent_path() / to;
        // weakly_canonical resolves the part that exists and tidies the rest as text, so a link to
        // a missing folder can be judged as well.
        to = fs::weakly_canonical(to, ec);
        // A target that cannot be resolved, as in a loop of links, counts as leading outside and
        // is reported with the link's raw text.
        if (ec || !inside(to)) {
            link = step.string();
            target = ec ? fs::read_symlink(step, ec).string() : to.string();
            return true;
        }
    }
    return false;
}

std::string programFileName()
{
    std::error_code ec;
    // On Linux this link leads to the running executable. If it cannot be read the result is
    // empty, and so are programBaseName and programFolder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return fullPath(exe.string());
}

std::string programBaseName()
{
    return fileNameWithoutExtension(programFileName());
}

std::string programFolder()
{
    return directoryName(programFileName());
}

namespace {

// An XDG base folder: the variable when it holds an absolute path (a
// relative one is invalid and ignored), else the home folder's sub-folder.
// The root folder gives "", so that appending "/name" stays one separator.
std::string xdgBaseFolder(const char* variable, const char* underHome)
{
    std::string folder;
    // Testing the first character also rejects an empty variable, whose first character is the
    // terminator.
    if (const char* xdg = std::getenv(variable); xdg && *xdg == kSep) {
        folder = withoutTrailingSeparators(xdg);
    } else {
        const std::string home = homeFolder();
        if (home.empty())
            return {};
        // A home of "/home/user/" with ".config" gives "/home/user/.config".
        folder = joinFolderAndName(withoutTrailingSeparators(home), underHome);
    }
    return folder == std::string(1, kSep) ? std::string() : folder;
}

}  // namespace

std::string userAppDataFolder()
{
    return xdgBaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string userDataFolder()
{
    return xdgBaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string makerDataFolder(const std::string& subFolder)
{
    // The folder never ends in a separator and is "" for the root, so the literal's leading one is
    // not doubled.
    return userAppDataFolder() + "/ZELK/" + subFolder;
}

}  // namespace Utils
