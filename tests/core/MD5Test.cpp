/*
 * Compares md5 with the digests of RFC 1321 and with OpenSSL as an independent reference, for
 * input given whole, in pieces and at random. The random generators have fixed seeds, so a failing
 * input comes back on the next run.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <sstream>
#include <string>

#include "core/MD5.h"

namespace {

std::string opensslMd5(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits with a leading zero, so a byte of 5 gives "05" and the text keeps 32
        // characters; the buffer's third place is for the closing zero.
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

}  // namespace

TEST(MD5, GivesTheRfc1321Digests) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& [text, digest] : suite) EXPECT_EQ(md5(text), digest);
    EXPECT_NE(md5("Password"), md5("password"));
    // The length is passed because a plain C string would end at the zero byte; all three bytes
    // must count.
    EXPECT_EQ(md5(std::string("a\0b", 3)), opensslMd5(std::string("a\0b", 3)));
}

TEST(MD5, LengthsAroundTheBlockEdgeAndPiecewiseInput) {
    std::mt19937 random(1321);
    // MD5 pads with at least one byte and an 8-byte length up to a multiple of 64. So 55 bytes
    // still fit one block and 56 need a second; 119 and 120 are the same edge one block on.
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        const std::string expected = opensslMd5(bytes);
        EXPECT_EQ(md5(bytes), expected) << length;

        for (size_t piece : {1u, 55u, 56u, 64u}) {
            MD5 digest;
            for (size_t at = 0; at < bytes.size(); at += piece) {
                // The last piece may be shorter: 65 bytes in pieces of 64 go in as 64 and 1.
                digest.update(bytes.data() + at, std::min(piece, bytes.size() - at));
            }
            EXPECT_EQ(digest.finalize().hexdigest(), expected) << length << " in pieces of " << piece;
        }
    }
}

TEST(MD5, AgreesWithOpenSslOnRandomInputs) {
    std::mt19937 random(42);
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 0 to 699, so both empty input and input of several blocks can come up.
        std::string bytes(random() % 700, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        ASSERT_EQ(md5(bytes), opensslMd5(bytes)) << bytes.size();
    }
}

TEST(MD5, DigestIsEmptyUntilFinalizedAndFixedAfter) {
    MD5 digest;
    digest.update("abc", 3);
    EXPECT_EQ(digest.hexdigest(), "");
    digest.finalize();
    digest.update("more", 4);  // ignored once finalized
    // A second finalize must not pad and hash again, or the digest would change.
    digest.finalize();
    EXPECT_EQ(digest.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");

    std::ostringstream stream;
    // Made from a string, the object is already finalized and can be printed straight away.
    stream << MD5("abc");
    EXPECT_EQ(stream.str(), "900150983cd24fb0d6963f7d28e17f72");
}
