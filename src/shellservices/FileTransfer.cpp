/*
 * Keeps the accounts of the file-exchange server in an INI file and their passwords in memory, and
 * holds the part of the client that does not depend on the protocol. The factory functions pick
 * the client class from the protocol, set the observer and apply the connection details. After
 * that uploadFile checks the local file and hands over to the virtual startUpload, while
 * finishOperation, reportProgress and notify pass reports to the observer, or drop them when there
 * is none. The password map is shared by all clients and guarded by a mutex.
 */
#include "shellservices/FileTransfer.h"

#include "foundation/FileUtils.h"
#include "foundation/IniSettings.h"
#include "foundation/StringUtils.h"
#include "shellservices/BasicFTP.h"
#include "shellservices/SFTP.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace App {

namespace {

// Hold this for as long as the map from passwords() or an iterator into it is in use.
std::mutex passwordsMutex;
std::map<int, std::string>& passwords()
{
    static std::map<int, std::string> map;
    return map;
}

std::string accountSection(int accountKind)
{
    return "FILE_SERVER_" + std::to_string(accountKind);
}

}  // namespace

std::string ftpOperationName(int code)
{
    switch (code) {
    case FTPUpload:
        return "Upload";
    case FTPRename:
        return "Rename";
    case FTPDelete:
        return "Delete";
    case FTPGetCurrentDirectory:
        return "Get Current Directory";
    case FTPGetDirectoryList:
        return "Get Directory List";
    case FTPCreateDirectory:
        return "Create Directory";
    default:
        return {};
    }
}

FTPConnectionDetails readFileServerAccount(int accountKind, const std::string& settingsPath)
{
    FTPConnectionDetails details;
    details.accountKind = accountKind;
    const IniSettings ini(settingsPath, true);
    const std::string section = accountSection(accountKind);
    // Read before the port, whose default depends on it: with no stored port, protocol 0 gives 21
    // and any other value 22.
    details.protocol = ini.readInteger(section, "Protocol", 1);
    details.host = Utils::trim(ini.readString(section, "Host", ""));
    details.port = ini.readInteger(section, "Port", details.protocol == 0 ? 21 : 22);
    details.user = ini.readString(section, "User", "");
    details.hostKey = Utils::trim(ini.readString(section, "HostKey", ""));
    // The password is still empty here; applyConnection takes it from sessionPassword.
    return details;
}

void writeFileServerAccount(const FTPConnectionDetails& details, const std::string& settingsPath)
{
    IniSettings ini(settingsPath);
    const std::string section = accountSection(details.accountKind);
    ini.writeInteger(section, "Protocol", details.protocol);
    ini.writeString(section, "Host", details.host);
    ini.writeInteger(section, "Port", details.port);
    ini.writeString(section, "User", details.user);
    ini.writeString(section, "HostKey", details.hostKey);
    ini.updateFile();
}

std::string readSupportEmail(const std::string& settingsPath)
{
    const IniSettings ini(settingsPath, true);
    return Utils::trim(ini.readString("FILE_SERVER", "SupportEmail", ""));
}

std::string sessionPassword(int accountKind)
{
    const std::lock_guard<std::mutex> lock(passwordsMutex);
    // find, not [], so that asking for an unknown account adds no empty entry. The text is copied
    // out while the lock is held.
    const auto it = passwords().find(accountKind);
    return it == passwords().end() ? std::string() : it->second;
}

void setSessionPassword(int accountKind, const std::string& password)
{
    const std::lock_guard<std::mutex> lock(passwordsMutex);
    passwords()[accountKind] = password;
}

void FTP::applyConnection(FTPConnectionDetails details, const std::string& settingsPath)
{
    // Goes first, so that a running upload is ended before the connection details change under it.
    disconnect();
    // Kind 2 keeps the caller's fields. For other kinds the stored protocol is not applied,
    // because the class of this client has already fixed it; a password passed in by the caller is
    // replaced, by an empty one if none was entered.
    if (details.accountKind != 2) {
        const FTPConnectionDetails account = readFileServerAccount(details.accountKind, settingsPath);
        details.host = account.host;
        details.port = account.port;
        details.user = account.user;
        details.hostKey = account.hostKey;
        details.password = sessionPassword(details.accountKind);
    }
    setConnectionDetails(details);
}

bool FTP::uploadFile(const std::string& localPath, const std::string& remoteName)
{
    currentOperation = FTPUpload;
    clearErrors();
    const std::string remote = remoteFileName(remoteName);
    std::error_code ec;
    // With the error code a path that cannot be examined counts as missing instead of throwing.
    if (!std::filesystem::is_regular_file(localPath, ec)) {
        addError("Cannot find file: \n    " + localPath);
        finishOperation(FTPUpload, FTPFailed);
        return false;
    }
    // Set before startUpload, because the transfer may already run on another thread when that
    // call returns. A negative size counts as 0.
    totalBytes = std::max<std::int64_t>(0, Utils::fileSize(localPath));
    return startUpload(localPath, remote);
}

void FTP::finishOperation(int operation, int status)
{
    // Reset before the observer is told, so that an upload it starts from operationDone keeps its
    // own currentOperation.
    currentOperation = 0;
    if (observer)
        observer->operationDone(operation, status);
}

void FTP::reportProgress(int percent)
{
    if (observer)
        observer->transferProgress(percent);
}

void FTP::notify(const std::string& text)
{
    if (observer)
        observer->message(text);
}

// Nothing is removed from the text here, so callers must pass it without the password.
void FTP::reportError(const std::string& text)
{
    addError(text);
    notify("FTP " + text);
}

std::string FTP::remoteFileName(const std::string& name)
{
    return Utils::replaceText(name, "\\", "/", true);
}

int overallUploadProgress(std::size_t index, std::size_t count, int percent)
{
    if (count == 0)
        return 0;
    // With three files, index 1 at 50 percent gives 100 / 3 + 50 / 3 = 33 + 16 = 49. Each division
    // rounds down, so the last file ends at 66 + 33 = 99. A negative percent is raised to 0 first,
    // since it would turn into a huge unsigned number.
    const auto n = static_cast<unsigned>(count);
    return static_cast<int>(static_cast<unsigned>(index) * 100u / n + static_cast<unsigned>(std::max(0, percent)) / n);
}

std::unique_ptr<FTP> newFileTransferClient(const FTPConnectionDetails& details, FTPObserver* observer,
                                           const std::string& settingsPath)
{
    std::unique_ptr<FTP> client;
    if (details.protocol == 0)
        client = std::make_unique<BasicFTP>();
    else if (details.protocol == 1)
        client = std::make_unique<SFTP>();
    else
        return nullptr;
    // Set before applyConnection, so that a report made during the setup already finds its
    // observer.
    client->observer = observer;
    client->applyConnection(details, settingsPath);
    return client;
}

std::unique_ptr<FTP> newBuiltInFileTransferClient(int accountKind, FTPObserver* observer,
                                                  const std::string& settingsPath)
{
    if (accountKind == 2)
        return nullptr;
    // Read here for the protocol, which selects the class; applyConnection reads the account again
    // and adds the session password.
    FTPConnectionDetails details = readFileServerAccount(accountKind, settingsPath);
    details.accountKind = accountKind;
    return newFileTransferClient(details, observer, settingsPath);
}

}  // namespace App
