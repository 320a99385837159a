/*
 * Computes SHA-256 digests through an OpenSSL context hidden in Context. Data enters through
 * update in pieces of any size, then hexDigest closes the sum and writes it as text. sha256OfFile
 * sends a whole file along this path in blocks of 64 KiB.
 */
#include "shellservices/Sha256.h"

#include "foundation/FileUtils.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace App {

struct Sha256::Context {
    EVP_MD_CTX* md = nullptr;
};

Sha256::Sha256() : context_(std::make_unique<Context>())
{
    context_->md = EVP_MD_CTX_new();
    if (!context_->md || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(context_->md);
}

void Sha256::update(const void* data, std::size_t size)
{
    if (size > 0)
        EVP_DigestUpdate(context_->md, data, size);
}

std::string Sha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->md, digest, &length);
    // A finalised context takes no further data until it is initialised again; this call makes the
    // object reusable.
    EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: the byte 0xA7 gives "a7".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

std::string sha256OfFile(const std::string& path)
{
    std::FILE* file = Utils::openFile(path, "rb");
    if (!file)
        return {};
    Sha256 sha;
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        sha.update(buffer, n);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // must be asked before closing. An empty file still has a digest, that of no bytes.
    const bool failed = std::ferror(file) != 0;
    Utils::closeFile(file);
    return failed ? std::string() : sha.hexDigest();
}

bool isSha256Hex(std::string_view text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace App
