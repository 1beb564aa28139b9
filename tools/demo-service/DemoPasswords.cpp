/*
 * Hashes and checks passwords and supplies random hex text and plain digests, using OpenSSL. hash
 * and verify both go through derive, so a stored hash can be reproduced only with the salt and
 * iteration count saved beside it. Binary values travel as lower-case hex text.
 */
#include "tools/demo-service/DemoPasswords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace demo {
namespace {

std::string hex(const unsigned char* data, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Expects lower-case hex, as hex writes it: "a7" gives 10 * 16 + 7 = 167. An odd last digit is
// dropped.
std::vector<unsigned char> unhex(const std::string& text) {
    std::vector<unsigned char> out;
    auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<unsigned char>(value(text[i]) * 16 + value(text[i + 1])));
    return out;
}

std::string digestHex(const EVP_MD* md, const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // Sets n to the digest's length: 16 bytes for MD5 and 32 for SHA-256, so 32 or 64 digits.
    EVP_Digest(text.data(), text.size(), out, &n, md, nullptr);
    return hex(out, n);
}

std::string derive(const std::string& digest, const std::vector<unsigned char>& salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(digest.data(), int(digest.size()), salt.data(), int(salt.size()), iterations,
                          EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hex(out, sizeof out);
}

}  // namespace

std::string DemoPasswords::randomHex(size_t bytes) {
    std::vector<unsigned char> data(bytes);
    // A failed generator throws, so no predictable salt or token is handed out.
    if (RAND_bytes(data.data(), int(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return hex(data.data(), bytes);
}

PasswordHash DemoPasswords::hash(const std::string& digest, int iterations) {
    PasswordHash h;
    h.salt = randomHex(16);
    h.iterations = iterations;
    // The salt is stored as hex but fed in as its 16 decoded bytes; verify has to decode it the
    // same way.
    h.hash = derive(digest, unhex(h.salt), iterations);
    return h;
}

bool DemoPasswords::verify(const std::string& digest, const PasswordHash& stored) {
    // A default PasswordHash, with 0 iterations, matches nothing. The length check keeps the
    // comparison of 64 characters within the stored text.
    if (stored.iterations <= 0 || stored.hash.size() != 64)
        return false;
    const std::string computed = derive(digest, unhex(stored.salt), stored.iterations);
    return CRYPTO_memcmp(computed.data(), stored.hash.data(), computed.size()) == 0;
}

// Upper case is refused because derive works on the text itself, where "AB" and "ab" hash
// differently.
bool DemoPasswords::isDigest(const std::string& text) {
    if (text.size() != 32)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string DemoPasswords::md5Hex(const std::string& text) {
    return digestHex(EVP_md5(), text);
}

std::string DemoPasswords::sha256Hex(const std::string& text) {
    return digestHex(EVP_sha256(), text);
}

}  // namespace demo
