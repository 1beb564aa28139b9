/*
 * Checks base64_encode and base64_decode with known pairs, round trips and malformed input. The
 * decoder signals no error: it returns the bytes complete before the first character outside the
 * alphabet.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Base64.h"

namespace {

// Passing data() with size() keeps zero bytes, at which a C string would end.
std::string encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<uint32_t>(bytes.size()));
}

}  // namespace

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(encode(bytes), text);
        EXPECT_EQ(base64_decode(text), bytes);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // The lengths 256, 255 and 254 leave 1, 0 and 2 bytes after the last group of three, hence
    // two, no and one padding character.
    for (size_t offset = 0; offset < 3; ++offset) {  // each padding length
        std::string bytes = all.substr(offset);
        std::string text = encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(base64_decode(text), bytes);
    }
    // These bytes split into the six-bit values 62, 63, 62, 63, the two symbols that are neither
    // letters nor digits.
    EXPECT_EQ(encode(std::string("\xfb\xff\xbf", 3)), "+/+/");
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter) {
    // In the last case the explicit length keeps the zero byte inside the text. The S and G before
    // it carry 12 bits: one whole byte, H, and four bits that are dropped.
    struct Case {
        std::string text, bytes;
    } cases[] = {
        {"", ""},
        {"=", ""},
        {"=SGVsbG8=", ""},
        {"SGVsbG8=", "Hello"},
        {"SGVsbG8", "Hello"},  // padding is not required
        {"SGVs\nbG8=", "Hel"},
        {"SGVs bG8=", "Hel"},
        {"SGVs*bG8=", "Hel"},
        {"SGVsbG8=SGVsbG8=", "Hello"},
        {"SGVsb", "Hel"},  // a final lone character adds no byte
        {"SGVsbA", "Hell"},
        {"AAA", std::string("\0\0", 2)},
        {std::string("SG\0Vs", 5), "H"},
    };
    for (const Case& c : cases) EXPECT_EQ(base64_decode(c.text), c.bytes) << testing::PrintToString(c.text);
}
