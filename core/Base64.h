#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648) with "=" padding and no line breaks; an empty input gives "".
std::string base64_encode(unsigned char const* bytes, uint32_t length);

// The bytes (which may include zero bytes) of a Base64 text. Never fails: decoding stops at the
// first "=" or at the first character outside the alphabet (a line break or a space included), and
// whatever follows is ignored. Padding is not required; a final lone character gives no byte.
std::string base64_decode(std::string_view text);
