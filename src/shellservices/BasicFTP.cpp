/*
 * Supplies the FTP side of CurlFTP: the URL, the TLS settings of a handle and the raw commands for
 * rename, delete and make directory. CurlFTP calls these while it prepares a request and does the
 * transfer itself.
 */
#include "shellservices/BasicFTP.h"

#include <curl/curl.h>

namespace App {

bool BasicFTP::resumeUpload(const std::string&, const std::string&, std::int64_t)
{
    // Refuses before anything is queued, so the base class's resume at an offset is not reached.
    addError("Error: upload resume not implemented for basic FTP");
    return false;
}

std::string BasicFTP::urlOf(const std::string& remotePath) const
{
    std::string encoded;
    // Reserved characters are percent-encoded, a slash included: "a b.txt" becomes "a%20b.txt". An
    // empty path leaves the URL ending in "/", which libcurl treats as a directory; connecting and
    // listing rely on that.
    char* escaped = curl_easy_escape(nullptr, remotePath.c_str(), static_cast<int>(remotePath.size()));
    if (escaped) {
        encoded = escaped;
        curl_free(escaped);
    }
    return "ftp://" + details().host + ":" + std::to_string(details().port) + "/" + encoded;
}

bool BasicFTP::secureHandle(CURL* curl, std::string& reason) const
{
    const std::string& pin = details().hostKey;
    // libcurl would take a value without this prefix as the name of a key file, so it is refused
    // here with a readable reason.
    if (!pin.empty() && pin.rfind("sha256//", 0) != 0) {
        reason = "the certificate key kept for the file server " + details().host +
                 " must be \"sha256//\" followed by the base64 SHA-256 hash of the server's public key";
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    if (pin.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    } else {
        // The pinned key stands for the certificate chain.
        curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, pin.c_str());
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    return true;
}

std::vector<std::string> BasicFTP::renameCommands(const std::string& oldName, const std::string& newName,
                                                  bool) const
{
    // RNTO must directly follow RNFR, so the order of the two counts.
    return {"RNFR " + oldName, "RNTO " + newName};
}

std::string BasicFTP::deleteCommand(const std::string& name) const
{
    return "DELE " + name;
}

std::string BasicFTP::makeDirectoryCommand(const std::string& path) const
{
    return "MKD " + path;
}

}  // namespace App
