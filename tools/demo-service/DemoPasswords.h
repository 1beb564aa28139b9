#pragma once
// Password storage of the demo service. The app sends the password only as its MD5 digest; the service
// keeps a salted PBKDF2-HMAC-SHA256 hash of that digest, never the digest itself. Tokens are random and
// kept only as their SHA-256.
#include <string>

namespace demo {

struct PasswordHash {
    std::string salt;  // 16 random bytes, hex
    std::string hash;  // 32 bytes, hex
    int iterations = 0;
};

class DemoPasswords {
  public:
    static PasswordHash hash(const std::string& digest, int iterations);
    // Compares in constant time.
    static bool verify(const std::string& digest, const PasswordHash& stored);
    // 32 lower-case hexadecimal digits, as the app's digests are.
    static bool isDigest(const std::string& text);
    static std::string md5Hex(const std::string& text);
    static std::string sha256Hex(const std::string& text);
    static std::string randomHex(size_t bytes);
};

}  // namespace demo
