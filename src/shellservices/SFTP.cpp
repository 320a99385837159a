/*
 * Fills in the SFTP side of CurlFTP: addresses, the host key check, the login methods and the
 * commands that rename, delete and make folders. A remote path takes one of two forms:
 * percent-encoded in an address, quoted in a command. The host key text passes through
 * normaliseFingerprint before libcurl gets it.
 */
#include "shellservices/SFTP.h"

#include "foundation/StringUtils.h"

#include <curl/curl.h>

#include <cctype>

namespace App {

namespace {

// A path for a quote command: in double quotes when it holds a blank.
std::string quoted(const std::string& path)
{
    // A blank outside quotes would end the argument early. A double quote also forces quoting and
    // is escaped, so a"b becomes "a\"b".
    if (path.find_first_of(" \t\"") == std::string::npos)
        return path;
    return "\"" + Utils::replaceText(path, "\"", "\\\"", true) + "\"";
}

// Percent-encodes everything but unreserved characters and "/".
std::string encodePath(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15: a blank (0x20) gives
    // %20, the byte 0xC3 gives %C3.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string SFTP::normaliseFingerprint(const std::string& hostKey)
{
    std::string key;
    for (const char c : hostKey) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            key += c;
    }
    if (key.rfind("SHA256:", 0) == 0)
        key.erase(0, 7);
    while (!key.empty() && key.back() == '=')
        key.pop_back();
    // A SHA-256 digest has 32 bytes, which base64 writes as 43 characters and one "="; with the
    // padding gone, 43 is the only valid length.
    if (key.size() != 43)
        return {};
    for (const char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/')
            return {};
    }
    return key;
}

std::string SFTP::urlOf(const std::string& remotePath) const
{
    // "/~/" is the login folder.
    return "sftp://" + details().host + ":" + std::to_string(details().port) + "/~/" + encodePath(remotePath);
}

bool SFTP::secureHandle(CURL* curl, std::string& reason) const
{
    // A missing key and a malformed one get different reasons, and both return before any option
    // is set on the handle.
    if (Utils::trim(details().hostKey).empty()) {
        reason = "no host key is kept for the file server " + details().host +
                 ": enter the SHA-256 fingerprint of its host key (ssh-keygen -l -E sha256 -f key.pub) with "
                 "the file server account in the options";
        return false;
    }
    const std::string fingerprint = normaliseFingerprint(details().hostKey);
    if (fingerprint.empty()) {
        reason = "the host key kept for the file server " + details().host +
                 " is not a SHA-256 fingerprint: enter it as ssh-keygen -l -E sha256 prints it";
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "sftp");
    // libcurl copies string options, so the local fingerprint need not outlive this call.
    curl_easy_setopt(curl, CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, fingerprint.c_str());
    return true;
}

void SFTP::addCredentials(CURL* curl) const
{
    CurlFTP::addCredentials(curl);
    // Login is limited to password and keyboard-interactive; key files and agents are not tried.
    curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
}

std::vector<std::string> SFTP::renameCommands(const std::string& oldName, const std::string& newName,
                                              bool overwrite) const
{
    // The order matters: the file at the new name is removed before the rename takes that name.
    std::vector<std::string> commands;
    if (overwrite)
        commands.push_back("*rm " + quoted(newName));  // "*": may fail (no such file)
    commands.push_back("rename " + quoted(oldName) + " " + quoted(newName));
    return commands;
}

std::string SFTP::deleteCommand(const std::string& name) const
{
    return "rm " + quoted(name);
}

std::string SFTP::makeDirectoryCommand(const std::string& path) const
{
    return "mkdir " + quoted(path);
}

}  // namespace App
