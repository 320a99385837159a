#pragma once

// The file-transfer client over FTP, always with TLS (explicit AUTH TLS on
// the control and data connections): the server's certificate is verified,
// or its public key pinned by the account's host key "sha256//<base64>". A
// server that offers no TLS is refused before the user name and password
// are sent.

#include "shellservices/CurlFTP.h"

namespace App {

class BasicFTP : public CurlFTP {
public:
    bool resumeUpload(const std::string& localPath, const std::string& remoteName, std::int64_t offset) override;

protected:
    std::string urlOf(const std::string& remotePath) const override;
    bool secureHandle(CURL* curl, std::string& reason) const override;
    std::vector<std::string> renameCommands(const std::string& oldName, const std::string& newName,
                                            bool overwrite) const override;
    std::string deleteCommand(const std::string& name) const override;
    std::string makeDirectoryCommand(const std::string& path) const override;
};

}  // namespace App
