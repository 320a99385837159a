/*
 * Finds out whether a web site offers a newer version of a product and gathers the text about it.
 * checkForUpdate probes the site, fetches the description from the address that
 * updateDescriptionUrl builds, parses it and compares versions; only a newer version leads to
 * fetching the what's-new lines. A step that fails ends the check with what is known so far. No
 * state is kept between calls; the schedule belongs to the caller.
 */
#include "gui/main/services/UpdateCheck.h"

#include "foundation/IniFile.h"
#include "foundation/IniSettings.h"
#include "foundation/StringUtils.h"
#include "gui/main/services/WebCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace App {

namespace {

// The dotted numbers; empty when the text is not of that form.
std::vector<long> versionNumbers(const std::string& version)
{
    std::vector<long> numbers;
    for (const std::string& part : Utils::split(Utils::trim(version), '.')) {
        // One bad part empties the whole result, so "1.x" is no version at all. The limit of nine
        // digits keeps std::stol from overflowing a 32-bit long and throwing.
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

}  // namespace

bool scheduledCheckDue(UpdateSchedule& schedule, TDateTime now)
{
    // Part days are dropped first: 7.9 days count as 7 and are not due weekly, 8.0 are. A
    // lastCheck in the future counts by its distance.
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
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    std::string lower = productName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return site + "/media/software/" + lower + "/" + productName + ".inf";
}

bool parseUpdateDescription(const std::string& text, const std::string& descriptionUrl,
                            UpdateDescription& description)
{
    IniFile ini;
    ini.setText(text);
    UpdateDescription parsed;
    parsed.version = Utils::trim(ini.readString("Marvolen", "Version", ""));
    if (versionNumbers(parsed.version).empty())
        return false;
    std::string whatsNew = Utils::trim(ini.readString("Marvolen", "WhatsNew", ""));
    // A relative name replaces the description's file name: "news.txt" with ".../abc/Abc.inf"
    // gives ".../abc/news.txt". Other schemes pass unchanged and are dropped by isWebPage.
    if (!whatsNew.empty() && whatsNew.find("://") == std::string::npos)
        whatsNew = descriptionUrl.substr(0, descriptionUrl.rfind('/') + 1) + whatsNew;
    parsed.whatsNew = isWebPage(whatsNew) ? whatsNew : std::string();
    const std::string download = Utils::trim(ini.readString("Marvolen", "Download", ""));
    parsed.download = isWebPage(download) ? download : std::string();
    // Written only on success, so a rejected text leaves the caller's description as it was.
    description = parsed;
    return true;
}

bool isNewerVersion(const std::string& candidate, const std::string& current)
{
    std::vector<long> a = versionNumbers(candidate);
    std::vector<long> b = versionNumbers(current);
    if (a.empty())
        return false;
    const std::size_t n = std::max(a.size(), b.size());
    // Vector comparison ranks a longer vector above its own prefix, so without the zeros 1.2.0
    // would beat 1.2. An unreadable current version becomes all zeros, which any candidate with a
    // nonzero part beats.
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
    std::size_t m = k + 1;
    while (m < lines.size() && lines[m].find("Version") != std::string::npos)
        ++m;
    if (m == lines.size() || m < 2)
        return {};
    // With "Version: 2", "a", "Version: 1", "b" and current version 1, k is 2 and m is 3, which
    // keeps the first two lines.
    return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(m - 1));
}

UpdateCheckResult checkForUpdate(const std::string& webSite, const std::string& productName,
                                 const std::string& currentVersion)
{
    UpdateCheckResult result;
    if (webSite.empty() || !isWebServerReachable(webSite))
        return result;
    result.reachable = true;
    const std::string url = updateDescriptionUrl(webSite, productName);
    std::string text;
    // reachable stays true here, which tells a missing or unreadable description from a site that
    // did not answer.
    if (!fetchWebText(url, text) || !parseUpdateDescription(text, url, result.description))
        return result;
    result.newVersion = isNewerVersion(result.description.version, currentVersion);
    if (result.newVersion && !result.description.whatsNew.empty()) {
        std::string whatsNew;
        if (fetchWebText(result.description.whatsNew, whatsNew)) {
            for (std::string line : Utils::split(whatsNew, '\n')) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                result.whatsNew.push_back(line);
            }
        }
    }
    return result;
}

}  // namespace App
