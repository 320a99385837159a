#pragma once

// The client of the file-exchange server: uploads of project archives, one
// file at a time, with progress, log messages and completion reports to an
// observer. Two implementations share the interface: App::SFTP (the one the
// program uses, the server's host key checked against the SHA-256
// fingerprint kept with the account) and App::BasicFTP (FTP that insists on
// TLS with a verified or pinned certificate; no password ever goes out in
// clear).
//
// Uploads run on the client's worker thread; their progress, messages and
// end reach the observer on the user-interface thread through the
// foundation's dispatcher (without one, on the worker). The other
// operations run on the calling thread and report before they return.
// Passwords never reach a message, an error text or a log.

#include "foundation/ModuleErrorHandler.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace App {

struct FTPConnectionDetails {
    int protocol = 1;     // 0 FTP over TLS (BasicFTP), 1 SFTP; others: no client
    int accountKind = 2;  // 0 and 1 the configured accounts, 2 the fields below
    std::string host;
    int port = 22;
    std::string user;
    std::string password;
    // SFTP: the server's SHA-256 host key fingerprint (as ssh-keygen -l -E
    // sha256 prints it, with or without "SHA256:"). FTP: empty to verify
    // the certificate, or "sha256//<base64>" to pin its public key.
    std::string hostKey;
};

enum FTPOperation : int {
    FTPNone = 0,
    FTPUpload = 1,
    FTPRename = 2,
    FTPDelete = 3,
    FTPGetCurrentDirectory = 4,
    FTPGetDirectoryList = 5,
    FTPCreateDirectory = 6,
};

enum FTPOperationStatus : int { FTPSucceeded = 1, FTPFailed = 2, FTPDisconnected = 4 };

// "Upload", "Rename", ...; empty for 0 and unknown codes.
std::string ftpOperationName(int code);

class FTPObserver {
public:
    virtual ~FTPObserver() = default;
    virtual void transferProgress(int percent) = 0;
    virtual void message(const std::string& text) = 0;
    virtual void operationDone(int operation, int status) = 0;
};

struct FTPDirectoryList {
    std::vector<std::string> directories;
    std::vector<std::string> files;
};

// The configured accounts, kinds 0 and 1, in the application settings file
// (or the INI file at settingsPath): sections "FILE_SERVER_0" and
// "FILE_SERVER_1" with "Protocol" (default 1), "Host", "Port" (default 22
// for SFTP, 21 for FTP), "User" and "HostKey". No password is stored.
FTPConnectionDetails readFileServerAccount(int accountKind, const std::string& settingsPath = {});
void writeFileServerAccount(const FTPConnectionDetails& details, const std::string& settingsPath = {});
// "FILE_SERVER", "SupportEmail".
std::string readSupportEmail(const std::string& settingsPath = {});

// The password of a configured account, kept in memory for the life of the
// program once the user has entered it; empty until then.
std::string sessionPassword(int accountKind);
void setSessionPassword(int accountKind, const std::string& password);

class FTP : public ModuleErrorHandler {
public:
    FTP() = default;
    FTP(const FTP&) = delete;
    FTP& operator=(const FTP&) = delete;
    virtual ~FTP() = default;

    virtual void setConnectionDetails(const FTPConnectionDetails& details) = 0;
    virtual void setNonBlocking(bool on) = 0;
    // Logs in (host key or certificate checked first).
    virtual bool connect() = 0;
    // Ends the connection; a running upload is aborted (status 4).
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;
    virtual std::string currentDirectory() = 0;
    // Appends the names of the current remote folder to directoryList.
    virtual bool openDirectory() = 0;
    virtual bool makeDirectory(const std::string& path) = 0;
    virtual bool startUpload(const std::string& localPath, const std::string& remoteName) = 0;
    virtual bool resumeUpload(const std::string& localPath, const std::string& remoteName, std::int64_t offset) = 0;
    virtual bool renameFile(const std::string& oldName, const std::string& newName, bool overwrite,
                            std::string& errorText) = 0;
    virtual bool deleteFile(const std::string& name, std::string& errorText) = 0;
    // The server refused the user name and password at the last upload.
    virtual bool loginRefused() const { return false; }

    // Disconnects; a configured account (kind 0 or 1) fills host, port,
    // user, host key and the session password from the settings; then
    // setConnectionDetails.
    void applyConnection(FTPConnectionDetails details, const std::string& settingsPath = {});
    // Starts the upload of one file, the error list emptied first; its end
    // always reaches the observer as operationDone(1, status). False when
    // it could not be started (then reported already).
    bool uploadFile(const std::string& localPath, const std::string& remoteName);
    void abortTransfer() { disconnect(); }

    void finishOperation(int operation, int status);
    void reportProgress(int percent);
    void notify(const std::string& text);
    // Adds the text to the errors and sends "FTP " + text as a message.
    void reportError(const std::string& text);
    // Every "\" becomes "/".
    static std::string remoteFileName(const std::string& name);

    std::int64_t totalBytes = 0;
    int currentOperation = 0;
    FTPDirectoryList directoryList;
    FTPObserver* observer = nullptr;
};

// The progress of a sequence of uploads when the file at index (of count)
// has reached percent: index * 100 / count + percent / count, in whole
// numbers (three files: 0..33, 33..66, 66..99).
int overallUploadProgress(std::size_t index, std::size_t count, int percent);

// BasicFTP for protocol 0, SFTP for 1, null otherwise; applyConnection
// with the details is called on the new client.
std::unique_ptr<FTP> newFileTransferClient(const FTPConnectionDetails& details, FTPObserver* observer,
                                           const std::string& settingsPath = {});
// The client of a configured account (kind 0 or 1, its stored protocol);
// null for kind 2.
std::unique_ptr<FTP> newBuiltInFileTransferClient(int accountKind, FTPObserver* observer,
                                                  const std::string& settingsPath = {});

}  // namespace App
