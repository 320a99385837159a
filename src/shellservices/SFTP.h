#pragma once

// The file-transfer client over SFTP. The server is accepted only when the
// SHA-256 fingerprint of its host key equals the one kept with the account;
// an account without a fingerprint is refused before anything is sent (no
// key is trusted on first use). Paths are relative to the login folder.

#include "shellservices/CurlFTP.h"

namespace App {

class SFTP : public CurlFTP {
public:
    // The fingerprint in the form libcurl compares: "SHA256:" and blanks
    // removed, no "=" padding; empty when the text is not a SHA-256
    // fingerprint (43 base64 characters).
    static std::string normaliseFingerprint(const std::string& hostKey);

protected:
    std::string urlOf(const std::string& remotePath) const override;
    bool secureHandle(CURL* curl, std::string& reason) const override;
    void addCredentials(CURL* curl) const override;
    std::vector<std::string> renameCommands(const std::string& oldName, const std::string& newName,
                                            bool overwrite) const override;
    std::string deleteCommand(const std::string& name) const override;
    std::string makeDirectoryCommand(const std::string& path) const override;
};

}  // namespace App
