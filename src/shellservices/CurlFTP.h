#pragma once

// The libcurl machinery shared by App::SFTP and App::BasicFTP: one handle
// per request; uploads on a worker thread that lives as long as the client
// (it lets go of a running transfer when the client goes); rename, delete
// and make-directory as quote commands; a low-speed limit of 180 s.
//
// Reports of the worker pass through App::synchronize and are dropped
// once the client is gone. libcurl's verbose output is never turned on, so
// nothing of a login reaches a log.

#include "shellservices/FileTransfer.h"

#include <memory>
#include <string>
#include <vector>

typedef void CURL;

namespace App {

// curl_global_init, once per process; call before any other libcurl use.
void initialiseCurl();

class CurlFTP : public FTP {
public:
    CurlFTP();
    ~CurlFTP() override;

    void setConnectionDetails(const FTPConnectionDetails& details) override;
    void setNonBlocking(bool) override {}
    bool connect() override;
    void disconnect() override;
    bool isConnected() const override;
    std::string currentDirectory() override { return "/"; }
    bool openDirectory() override;
    bool makeDirectory(const std::string& path) override;
    bool startUpload(const std::string& localPath, const std::string& remoteName) override;
    bool resumeUpload(const std::string& localPath, const std::string& remoteName, std::int64_t offset) override;
    bool renameFile(const std::string& oldName, const std::string& newName, bool overwrite,
                    std::string& errorText) override;
    bool deleteFile(const std::string& name, std::string& errorText) override;
    bool loginRefused() const override { return loginRefused_; }

    // Uploads have ended and the worker is idle (for tests and shutdown).
    bool isIdle() const;

    struct Shared;

protected:
    const FTPConnectionDetails& details() const { return details_; }

    // The address of a remote path (relative to the login folder).
    virtual std::string urlOf(const std::string& remotePath) const = 0;
    // Sets the protocol and the server checks on the handle; false, with the
    // reason, when the account cannot be connected to safely.
    virtual bool secureHandle(CURL* curl, std::string& reason) const = 0;
    // The login; by default the account's user name and password.
    virtual void addCredentials(CURL* curl) const;
    virtual std::vector<std::string> renameCommands(const std::string& oldName, const std::string& newName,
                                                    bool overwrite) const = 0;
    virtual std::string deleteCommand(const std::string& name) const = 0;
    virtual std::string makeDirectoryCommand(const std::string& path) const = 0;

    // A handle with the account, the checks and the time limits set; null
    // with the reason when the account cannot be used.
    CURL* newHandle(const std::string& url, std::string& reason) const;
    // Runs the request; false with the reason (the password removed).
    bool perform(CURL* curl, std::string& reason) const;
    // Runs quote commands after logging in, on the calling thread.
    bool runCommands(const std::vector<std::string>& commands, std::string& reason);
    // Rename or delete: the commands, then the report of the operation.
    bool runFileCommands(int operation, const std::vector<std::string>& commands, std::string& errorText,
                         const std::string& doneText, const std::string& failedText);
    bool upload(const std::string& localPath, const std::string& remoteName, std::int64_t offset);
    // The text without the password.
    std::string scrub(const std::string& text) const;

private:
    FTPConnectionDetails details_;
    bool connected_ = false;
    bool loginRefused_ = false;
    std::shared_ptr<Shared> shared_;
};

}  // namespace App
