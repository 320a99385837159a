/*
 * Decides when an update check is due and carries it out. checkForUpdate tests the web site,
 * builds the description's address, fetches and parses the text, compares versions and, for a
 * newer one, fetches the what's-new lines. Each stage needs the one before it, and a failure
 * returns the result as filled so far. The parsing and comparing functions work on plain strings
 * and use no network.
 */
#include "shellservices/UpdateCheck.h"

#include "foundation/IniFile.h"
#include "foundation/IniSettings.h"
#include "foundation/StringUtils.h"
#include "shellservices/Sha256.h"
#include "shellservices/WebCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace App {

namespace {

// The dotted numbers; empty when the text is not of that form.
std::vector<long> versionNumbers(const std::string& version)
{
    std::vector<long> numbers;
    for (const std::string& part : Utils::split(Utils::trim(version), '.')) {
        // Nine digits at most keep std::stol in range even where long has 32 bits (999999999 is
        // below 2147483647). One bad part rejects the whole version: "1.4b" gives no numbers.
        if (part.empty() || part.size() > 9 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
            return {};
        numbers.push_back(std::stol(part));
    }
    return numbers;
}

bool isWebPage(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool parseSize(const std::string& text, long long& value)
{
    // The number must fill the whole text: "12x" fails, as do a leading blank and "+". A minus
    // sign passes, so callers test for negative values themselves. value may have changed even
    // when the result is false.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool parseCount(const std::string& text, int& value)
{
    long long n = 0;
    // The upper bound of 100 limits how many sections a description can make the parser read;
    // value is left alone on failure.
    if (!parseSize(text, n) || n < 0 || n > 100)
        return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

bool scheduledCheckDue(UpdateSchedule& schedule, TDateTime now)
{
    // Only whole days count: 1.9 days become 1, which is not more than 1, so frequency 1 is due
    // from 2.0 days on. The absolute value lets a lastCheck that lies after now count as a
    // distance too.
    const double days = std::trunc(std::fabs(now - schedule.lastCheck));
    bool due = false;
    switch (schedule.frequency) {
    case 0:
        due = true;
        break;
    case 1:
        due = days > 1;
        break;
    case 2:
        due = days > 7;
        break;
    case 3:
        due = days > 30;
        break;
    default:
        break;
    }
    schedule.lastCheck = now;
    return due;
}

std::string readUpdateWebSite(const std::string& settingsPath)
{
    const IniSettings ini(settingsPath, true);
    return Utils::trim(ini.readString("APPLICATION", "UpdateWebSite", ""));
}

std::string updateDescriptionUrl(const std::string& webSite, const std::string& productName)
{
    std::string site = webSite;
    // Trailing slashes go first, since the path added below begins with one. For the product "Abc"
    // the address ends in "/abc/Abc.inf": the folder is in lower case, the file name is not.
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    std::string lower = productName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return site + "/media/software/" + lower + "/" + productName + ".inf";
}

std::string updateFileName(const std::string& url)
{
    // The query and fragment are cut before the last "/" is sought, because they may contain
    // slashes: "a/setup.exe?p=x/y" gives "setup.exe".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = path.find("://");
    // An address with nothing after its host has no path; without this test the host itself would
    // be taken for the file name.
    if (scheme != std::string::npos && path.find('/', scheme + 3) == std::string::npos)
        return {};
    // Without any "/", rfind gives npos and npos + 1 wraps to 0, so the whole text is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty() || name.size() > 200 || name.front() == '.')
        return {};
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return {};
    return name;
}

bool parseUpdateDescription(const std::string& text, const std::string& descriptionUrl,
                            UpdateDescription& description)
{
    IniFile ini;
    ini.setText(text);
    UpdateDescription parsed;
    parsed.version = Utils::trim(ini.readString("update", "newversion", ""));
    if (versionNumbers(parsed.version).empty())
        return false;
    // The folder keeps its final "/", so a relative "whatsnew.txt" can simply be appended. A
    // relative file address thereby takes on the scheme of the description.
    const std::string folder = descriptionUrl.substr(0, descriptionUrl.rfind('/') + 1);
    const auto absolute = [&](std::string url) {
        url = Utils::trim(url);
        if (!url.empty() && url.find("://") == std::string::npos)
            url = folder + url;
        return url;
    };
    const std::string whatsNew = absolute(ini.readString("whatsnew", "url", ""));
    parsed.whatsNew = isWebPage(whatsNew) ? whatsNew : std::string();

    const std::string countText = Utils::trim(ini.readString("files", "count", "0"));
    int count = 0;
    if (!parseCount(countText, count)) {
        // A problem with the files does not fail the parse: the version and what's-new address are
        // still delivered, with the reason alongside.
        parsed.filesProblem = "The file count of the update description is invalid: " + countText;
        count = 0;
    } else if (count == 0) {
        parsed.filesProblem = "The update description lists no file to download.";
    }
    const bool secureDescription = descriptionUrl.rfind("https://", 0) == 0;
    // Sections are numbered from 1, and the loop ends at the first file with a problem, so
    // filesProblem names that one.
    for (int i = 1; i <= count && parsed.filesProblem.empty(); ++i) {
        const std::string section = "file" + std::to_string(i);
        UpdateFile file;
        file.url = absolute(ini.readString(section, "url", ""));
        file.name = updateFileName(file.url);
        file.sha256 = Utils::trim(ini.readString(section, "sha256", ""));
        std::transform(file.sha256.begin(), file.sha256.end(), file.sha256.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string size = Utils::trim(ini.readString(section, "size", ""));
        // -1 stands for a size not given. A size written as "-1" is refused, so the two can't be
        // confused.
        long long bytes = -1;
        if (!size.empty() && (!parseSize(size, bytes) || bytes < 0))
            parsed.filesProblem = "File " + std::to_string(i) + " of the update description has an invalid size.";
        else if (!secureDescription || file.url.rfind("https://", 0) != 0)
            parsed.filesProblem = "The update files are offered only over https.";
        else if (file.name.empty())
            parsed.filesProblem = "File " + std::to_string(i) + " of the update description has no plain file name.";
        else if (!isSha256Hex(file.sha256))
            parsed.filesProblem = "File " + std::to_string(i) + " of the update description has no SHA-256 digest.";
        file.size = bytes;
        parsed.files.push_back(file);
    }
    // The faulty file and the good ones before it were already added; clearing the list keeps the
    // rule of all files or none.
    if (!parsed.filesProblem.empty())
        parsed.files.clear();
    // The caller's description is replaced only here, so a false result leaves it untouched.
    description = parsed;
    return true;
}

bool isNewerVersion(const std::string& candidate, const std::string& current)
{
    std::vector<long> a = versionNumbers(candidate);
    std::vector<long> b = versionNumbers(current);
    if (a.empty())
        return false;
    // Padding with zeros makes 1.4 equal to 1.4.0, and comparing numbers instead of text puts 1.10
    // above 1.9. An unreadable current version becomes all zeros, so a candidate with a part above
    // 0 counts as newer.
    const std::size_t n = std::max(a.size(), b.size());
    a.resize(n, 0);
    b.resize(n, 0);
    return a > b;
}

std::vector<std::string> whatsNewSelection(const std::vector<std::string>& lines, const std::string& currentVersion)
{
    const std::string heading = "Version: " + currentVersion;
    std::size_t k = 0;
    while (k < lines.size() && lines[k].rfind(heading, 0) != 0)
        ++k;
    if (k == lines.size())
        return lines;
    // With the lines "Version: 1.41", "change", "Version: 1.40", "change" and current 1.40, k is 2
    // and m stays 3, so the first m - 1 = 2 lines are returned. With current 1.41, k is 0 and m is
    // 1: nothing lies above the heading and the result is empty.
    std::size_t m = k + 1;
    while (m < lines.size() && lines[m].find("Version") != std::string::npos)
        ++m;
    if (m == lines.size() || m < 2)
        return {};
    return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(m - 1));
}

UpdateCheckResult checkForUpdate(const std::string& webSite, const std::string& productName,
                                 const std::string& currentVersion, const std::atomic<bool>* stop)
{
    UpdateCheckResult result;
    if (webSite.empty() || !isWebServerReachable(webSite, stop))
        return result;
    // Set before the description is fetched, so a caller can tell an unreachable site from one
    // whose description could not be read.
    result.reachable = true;
    const std::string url = updateDescriptionUrl(webSite, productName);
    std::string text;
    if (!fetchWebText(url, text, 1 << 20, stop) || !parseUpdateDescription(text, url, result.description))
        return result;
    result.newVersion = isNewerVersion(result.description.version, currentVersion);
    if (result.newVersion && !result.description.whatsNew.empty()) {
        std::string whatsNew;
        // A failed fetch only leaves whatsNew empty; newVersion stays true.
        if (fetchWebText(result.description.whatsNew, whatsNew, 1 << 20, stop)) {
            for (std::string line : Utils::split(whatsNew, '\n')) {
                // Splitting at "\n" leaves a "\r" at the end of each line of a text with Windows
                // line ends.
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                result.whatsNew.push_back(line);
            }
        }
    }
    return result;
}

}  // namespace App
