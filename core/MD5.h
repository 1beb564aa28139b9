#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The MD5 message digest of RFC 1321. Passwords leave the device only as md5(text).
//
//   MD5 digest;                          // or MD5(text), which is already finalized
//   digest.update(bytes, length);        // any number of times
//   std::string hex = digest.finalize().hexdigest();
class MD5 {
  public:
    MD5();
    explicit MD5(std::string_view text);

    // Adds bytes. Once finalized, the digest is fixed and further bytes are ignored.
    void update(const unsigned char* input, size_t length);
    void update(const char* input, size_t length);

    // Pads and closes the digest; calling it again changes nothing.
    MD5& finalize();

    // The digest as 32 lower-case hexadecimal digits, or "" before finalize.
    std::string hexdigest() const;

    friend std::ostream& operator<<(std::ostream& out, const MD5& md5);

  private:
    static constexpr size_t blocksize = 64;

    void init();
    // Digests `blockCount` whole blocks.
    void transform(const unsigned char* blocks, size_t blockCount);
    static void decode(uint32_t output[], const unsigned char input[], size_t length);
    static void encode(unsigned char output[], const uint32_t input[], size_t length);

    bool finalized_;
    unsigned char buffer_[blocksize];  // bytes that do not yet fill a block
    uint32_t count_[2];                // message length in bits, low word first
    uint32_t state_[4];
    unsigned char digest_[16];
};

// The 32 lower-case hexadecimal digits of the MD5 digest of the text's bytes, taken as they are.
std::string md5(std::string_view text);
