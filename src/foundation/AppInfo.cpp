#include "foundation/AppInfo.h"

#include "AppVersion.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Utils {

namespace {

// English (United States), Windows-1252: the translation the program's
// version information has always named.
constexpr std::uint16_t kLanguage = 0x0409;
constexpr std::uint16_t kCodePage = 0x04E4;

std::string twoPartVersion(int major, int minor)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%02d", major, minor);
    return buffer;
}

std::uint32_t highLow(int high, int low)
{
    return (static_cast<std::uint32_t>(high & 0xFFFF) << 16) | static_cast<std::uint32_t>(low & 0xFFFF);
}

}  // namespace

std::string productName()
{
    return AppVersion::kProductName;
}

std::string versionText()
{
    return twoPartVersion(AppVersion::kMajor, AppVersion::kMinor);
}

std::string productAndVersion()
{
    return productName() + " " + versionText();
}

std::string versionNumberText(const std::string& text)
{
    const std::vector<std::string> parts = split(text, '.', true);
    const int major = parts.empty() ? 0 : strToIntDef(parts[0], 0);
    const int minor = parts.size() > 1 ? strToIntDef(parts[1], 0) : 0;
    return twoPartVersion(major, minor);
}

std::string applicationTitle(const std::string& extra)
{
    std::string title = std::string(COMPANY_SHORT_NAME) + " - " + productName();
    if (!extra.empty())
        title += " " + extra;
    return title + " - " + versionText();
}

std::string applicationFolder()
{
    return programFolder();
}

VersionInfo::VersionInfo()
{
    setFileName(programFileName());
}

void VersionInfo::clear()
{
    fixedInfo_ = FixedFileInfo{};
    language_ = 0;
    codePage_ = 0;
    for (std::string* text : {&productName_, &productVersion_, &originalFilename_, &fileDescription_, &fileVersion_,
                              &companyName_, &legalCopyright_, &legalTrademarks_, &internalName_, &privateBuild_,
                              &specialBuild_, &comments_})
        text->clear();
    lastError_ = 0;
}

void VersionInfo::setFileName(const std::string& fileName)
{
    fileName_ = fileName;
    clear();
    std::error_code ec;
    if (!fs::exists(fileName, ec)) {
        lastError_ = ENOENT;
        return;
    }
    const std::string program = programFileName();
    if (program.empty() || !fs::equivalent(fileName, program, ec) || ec) {
        lastError_ = ENODATA;
        return;
    }
    fixedInfo_.fileVersionMS = highLow(AppVersion::kMajor, AppVersion::kMinor);
    fixedInfo_.fileVersionLS = highLow(AppVersion::kPatch, AppVersion::kTweak);
    fixedInfo_.productVersionMS = fixedInfo_.fileVersionMS;
    fixedInfo_.productVersionLS = fixedInfo_.fileVersionLS;
    language_ = kLanguage;
    codePage_ = kCodePage;
    productName_ = Utils::productName();
    productVersion_ = Utils::versionText();
    originalFilename_ = AppVersion::kExecutableName;
    fileDescription_ = Utils::productName();
    fileVersion_ = Utils::versionText();
    companyName_ = COMPANY_NAME;
    legalCopyright_ = std::string("Copyright \xC2\xA9 ") + COMPANY_NAME;
    internalName_ = AppVersion::kExecutableName;
}

std::string VersionInfo::versionText() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%i.%i.%i.%i", static_cast<int>(fixedInfo_.fileVersionMS >> 16),
                  static_cast<int>(fixedInfo_.fileVersionMS & 0xFFFF), static_cast<int>(fixedInfo_.fileVersionLS >> 16),
                  static_cast<int>(fixedInfo_.fileVersionLS & 0xFFFF));
    return buffer;
}

}  // namespace Utils
