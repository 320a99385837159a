// The protocol-independent parts of the file-transfer client; transfers
// themselves are tested against local servers in net/.

#include "shellservices/FileTransfer.h"
#include "shellservices/SFTP.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using TestSupport::bytesOf;
using TestSupport::TempFolder;

// Codes 1 to 6 have a name; 0, 7 and -1 fall outside them and give an empty string, so a caller
// can pass an unknown code without checking it first.
TEST(FileTransferTest, OperationNamesAndRemoteNames)
{
    const char* names[] = {"", "Upload", "Rename", "Delete", "Get Current Directory", "Get Directory List",
                           "Create Directory", ""};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(App::ftpOperationName(code), names[code]);
    EXPECT_EQ(App::ftpOperationName(-1), "");
    EXPECT_EQ(App::FTP::remoteFileName("a\\b\\c.zip"), "a/b/c.zip");
}

TEST(FileTransferTest, OverallProgressOfThreeUploads)
{
    EXPECT_EQ(App::overallUploadProgress(0, 3, 0), 0);
    EXPECT_EQ(App::overallUploadProgress(0, 3, 100), 33);
    EXPECT_EQ(App::overallUploadProgress(1, 3, 0), 33);
    EXPECT_EQ(App::overallUploadProgress(1, 3, 100), 66);
    // Each of three uploads has a whole-number share of 33, so the end of the last one gives 2 *
    // 33 + 33 = 99 and not 100. A single upload has the full share and does reach 100.
    EXPECT_EQ(App::overallUploadProgress(2, 3, 100), 99);
    EXPECT_EQ(App::overallUploadProgress(0, 1, 100), 100);
    // With no files there is nothing to divide by, and the result is 0.
    EXPECT_EQ(App::overallUploadProgress(0, 0, 50), 0);
}

TEST(FileTransferTest, FingerprintsAreNormalisedOrRefused)
{
    const std::string key = "5wmEJVz6ETf7wXil3eKspSU7nXVmL69gL3TIUTOo7P0";
    EXPECT_EQ(App::SFTP::normaliseFingerprint(key), key);
    EXPECT_EQ(App::SFTP::normaliseFingerprint("SHA256:" + key), key);
    // Surrounding white space, the SHA256: prefix and the trailing = are all stripped, so
    // differently pasted forms compare equal to the bare key.
    EXPECT_EQ(App::SFTP::normaliseFingerprint(" SHA256:" + key + "=\n"), key);
    EXPECT_EQ(App::SFTP::normaliseFingerprint(""), "");
    EXPECT_EQ(App::SFTP::normaliseFingerprint("MD5:aa:bb"), "");
    EXPECT_EQ(App::SFTP::normaliseFingerprint(key.substr(1)), "");
    // Here the length is right again but ! is no base64 character, so both the length and the
    // alphabet must fit. A refused fingerprint comes back empty.
    EXPECT_EQ(App::SFTP::normaliseFingerprint(key.substr(1) + "!"), "");
}

TEST(FileTransferTest, AccountsKeepNoPasswordAndFillTheClient)
{
    TempFolder temp;
    const std::string ini = temp.path("marvolen.ini");
    App::FTPConnectionDetails account;
    account.accountKind = 1;
    account.host = "files.example.org";
    account.port = 2222;
    account.user = "planner";
    account.password = "secret-1";
    account.hostKey = "SHA256:abc";
    App::writeFileServerAccount(account, ini);
    EXPECT_EQ(bytesOf(ini).find("secret-1"), std::string::npos);

    const App::FTPConnectionDetails read = App::readFileServerAccount(1, ini);
    // The account was stored with accountKind 1, and the same number comes back as the protocol.
    EXPECT_EQ(read.protocol, 1);
    EXPECT_EQ(read.host, "files.example.org");
    EXPECT_EQ(read.port, 2222);
    EXPECT_EQ(read.user, "planner");
    EXPECT_EQ(read.password, "");
    EXPECT_EQ(read.hostKey, "SHA256:abc");
    // Account 0 was never written to this file, so 22 is the default port.
    EXPECT_EQ(App::readFileServerAccount(0, ini).port, 22);

    App::setSessionPassword(1, "typed-in");
    EXPECT_EQ(App::sessionPassword(1), "typed-in");
    // Session passwords are held per account kind: setting the one for 1 leaves 0 empty.
    EXPECT_EQ(App::sessionPassword(0), "");
    EXPECT_EQ(bytesOf(ini).find("typed-in"), std::string::npos);

    EXPECT_NE(App::newBuiltInFileTransferClient(1, nullptr, ini), nullptr);
    EXPECT_EQ(App::newBuiltInFileTransferClient(2, nullptr, ini), nullptr);
    App::FTPConnectionDetails other;
    other.protocol = 2;
    // A protocol without a built-in client gives a null pointer, which callers have to test for.
    EXPECT_EQ(App::newFileTransferClient(other, nullptr), nullptr);
    other.protocol = 0;
    EXPECT_NE(dynamic_cast<App::FTP*>(App::newFileTransferClient(other, nullptr).get()), nullptr);
}

TEST(FileTransferTest, SupportEmailSetting)
{
    TempFolder temp;
    EXPECT_EQ(App::readSupportEmail(temp.file("a.ini", "[FILE_SERVER]\nSupportEmail=help@example.org\n")),
              "help@example.org");
    EXPECT_EQ(App::readSupportEmail(temp.file("b.ini", "")), "");
}
