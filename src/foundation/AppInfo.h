#pragma once

// The program's own identity: product name, version text, window title,
// program folder, and the version information of an executable.
//
// The version comes from the project version at build time: the version
// text is the major version, a point and the minor version as two digits
// ("1.40").

#include <cstdint>
#include <string>

namespace Utils {

// "Marvolen".
std::string productName();
// "1.40".
std::string versionText();
// productName() + " " + versionText().
std::string productAndVersion();

// A version text normalised to "%d.%02d": the text split at "." with each
// part trimmed, the first two parts read as integers (0 when missing or not
// a number). "1.4" gives "1.04", "2" gives "2.00".
std::string versionNumberText(const std::string& text);

// "ZELK - Marvolen - 1.40", or "ZELK - Marvolen " + extra + " - 1.40" when
// extra is not empty.
std::string applicationTitle(const std::string& extra);

// The folder of the executable.
std::string applicationFolder();

// The fixed part of a version: each 32-bit word holds two 16-bit parts,
// the high one first (1.40.0.0: fileVersionMS 0x00010028, fileVersionLS 0).
struct FixedFileInfo {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;

    friend bool operator==(const FixedFileInfo&, const FixedFileInfo&) = default;
};

// The version information of an executable file. The running program's
// executable carries the program's own values; any other file has none, so
// its texts are empty and its versionText is "0.0.0.0".
class VersionInfo {
public:
    // Reads the running program's executable.
    VersionInfo();

    // Stores the name and reads the file's version information; a file
    // without any leaves every field cleared.
    void setFileName(const std::string& fileName);

    const std::string& fileName() const { return fileName_; }
    const FixedFileInfo& fixedInfo() const { return fixedInfo_; }
    std::uint16_t language() const { return language_; }
    std::uint16_t codePage() const { return codePage_; }
    // 0 after a successful read, else an errno value (ENOENT: no such file,
    // ENODATA: no version information in it).
    int lastError() const { return lastError_; }

    // The four parts of the fixed file version joined with "." ("1.40.0.0").
    std::string versionText() const;

    const std::string& productName() const { return productName_; }
    const std::string& productVersion() const { return productVersion_; }
    const std::string& originalFilename() const { return originalFilename_; }
    const std::string& fileDescription() const { return fileDescription_; }
    const std::string& fileVersion() const { return fileVersion_; }
    const std::string& companyName() const { return companyName_; }
    const std::string& legalCopyright() const { return legalCopyright_; }
    const std::string& legalTrademarks() const { return legalTrademarks_; }
    const std::string& internalName() const { return internalName_; }
    const std::string& privateBuild() const { return privateBuild_; }
    const std::string& specialBuild() const { return specialBuild_; }
    const std::string& comments() const { return comments_; }

private:
    void clear();

    std::string fileName_;
    FixedFileInfo fixedInfo_;
    std::uint16_t language_ = 0;
    std::uint16_t codePage_ = 0;
    std::string productName_;
    std::string productVersion_;
    std::string originalFilename_;
    std::string fileDescription_;
    std::string fileVersion_;
    std::string companyName_;
    std::string legalCopyright_;
    std::string legalTrademarks_;
    std::string internalName_;
    std::string privateBuild_;
    std::string specialBuild_;
    std::string comments_;
    int lastError_ = 0;
};

}  // namespace Utils
