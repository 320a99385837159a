#pragma once

// SHA-256 digests (FIPS 180-4) through OpenSSL's libcrypto, used to check a
// downloaded file against the digest that its update description gives.
// Digests are written as 64 lower-case hexadecimal digits.

#include <memory>
#include <string>
#include <string_view>

namespace App {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, std::size_t size);
    // The digest of everything added; the object then starts afresh.
    std::string hexDigest();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// The digest of the file's bytes; empty when it cannot be read.
std::string sha256OfFile(const std::string& path);

// 64 hexadecimal digits of either case.
bool isSha256Hex(std::string_view text);

}  // namespace App
