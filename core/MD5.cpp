/*
 * Computes an MD5 digest incrementally. update counts the bits, completes a partly filled buffer,
 * digests whole blocks straight from the caller's memory and keeps the tail; finalize pads that
 * tail, digests it and writes the result to digest_. transform is the core that both feed,
 * carrying state_ from block to block. An object serves one message: init runs only in the
 * constructors, and once finalized_ is set update does nothing.
 */
#include "core/MD5.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ostream>

namespace {

// n must lie in 1 .. 31, since shifting a 32-bit value by 32 is undefined; the steps below use 4
// to 23.
inline uint32_t rotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// One step of each of the four rounds. The message word and the constant are added first: they do
// not depend on the step before, so only the round function, the rotation and the last addition
// wait for it. F and I take two operations after `b` is known, G and H one: in G the part without
// `b` (c & ~d) is added on its own (the two parts never share a bit, so + is |).
#define MD5_F(a, b, c, d, k, s, t)  \
    a += x[k] + (t);                \
    a += (d) ^ ((b) & ((c) ^ (d))); \
    a = rotateLeft(a, s) + (b);

// G takes the bits of b where d is 1 and those of c where d is 0. Like the other step macros it
// reads the local array x of the place where it is expanded, and ends in its own semicolon, so the
// uses carry none.
#define MD5_G(a, b, c, d, k, s, t) \
    a += x[k] + (t);               \
    a += (c) & ~(d);               \
    a += (b) & (d);                \
    a = rotateLeft(a, s) + (b);

#define MD5_H(a, b, c, d, k, s, t) \
    a += x[k] + (t);               \
    a += (b) ^ ((c) ^ (d));        \
    a = rotateLeft(a, s) + (b);

#define MD5_I(a, b, c, d, k, s, t) \
    a += x[k] + (t);               \
    a += (c) ^ ((b) | ~(d));       \
    a = rotateLeft(a, s) + (b);

}  // namespace

MD5::MD5() {
    init();
}

// The view's length is passed on, so zero bytes inside the text are digested like others.
MD5::MD5(std::string_view text) {
    init();
    update(text.data(), text.size());
    finalize();
}

void MD5::init() {
    finalized_ = false;
    count_[0] = 0;
    count_[1] = 0;
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    std::memset(buffer_, 0, sizeof buffer_);
    std::memset(digest_, 0, sizeof digest_);
}

// Builds words from bytes, lowest byte first, whatever the machine's byte order: 01 02 03 04 gives
// 0x04030201. The length is in bytes and must be a multiple of 4, because four are read at a time.
void MD5::decode(uint32_t output[], const unsigned char input[], size_t length) {
    for (size_t i = 0, j = 0; j < length; ++i, j += 4) {
        output[i] = uint32_t(input[j]) | (uint32_t(input[j + 1]) << 8) | (uint32_t(input[j + 2]) << 16) |
                    (uint32_t(input[j + 3]) << 24);
    }
}

// The reverse of decode, again with the length in bytes. It writes both the message length and the
// digest, so their byte order does not depend on the machine.
void MD5::encode(unsigned char output[], const uint32_t input[], size_t length) {
    for (size_t i = 0, j = 0; j < length; ++i, j += 4) {
        output[j] = static_cast<unsigned char>(input[i] & 0xff);
        output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xff);
        output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xff);
        output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xff);
    }
}

// The running state stays in locals over all the blocks and is stored once at the end. With a
// block count of 0 the state is unchanged.
void MD5::transform(const unsigned char* blocks, size_t blockCount) {
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (; blockCount > 0; --blockCount, blocks += blocksize) {
        // The block's sixteen words are loaded once, before the steps that read them out of order.
        uint32_t x[16];
        // On a little-endian machine the bytes already lie as the words need them. memcpy rather
        // than a pointer cast, because the input may be unaligned caller memory.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(x, blocks, blocksize);
        } else {
            decode(x, blocks, blocksize);
        }
        // The state before this block, added back after the 64 steps; the sums are the starting
        // state of the next block.
        const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        // The variable names rotate from step to step, so the value just written serves as b in
        // the next one; after four steps each name is back in its place. The steps therefore
        // cannot be reordered. The word index runs 0 to 15 in the first round, then modulo 16 by 5
        // from 1, by 3 from 5 and by 7 from 0, so each round uses each word once.
        MD5_F(a, b, c, d, 0, 7, 0xd76aa478u)
        MD5_F(d, a, b, c, 1, 12, 0xe8c7b756u)
        MD5_F(c, d, a, b, 2, 17, 0x242070dbu)
        MD5_F(b, c, d, a, 3, 22, 0xc1bdceeeu)
        MD5_F(a, b, c, d, 4, 7, 0xf57c0fafu)
        MD5_F(d, a, b, c, 5, 12, 0x4787c62au)
        MD5_F(c, d, a, b, 6, 17, 0xa8304613u)
        MD5_F(b, c, d, a, 7, 22, 0xfd469501u)
        MD5_F(a, b, c, d, 8, 7, 0x698098d8u)
        MD5_F(d, a, b, c, 9, 12, 0x8b44f7afu)
        MD5_F(c, d, a, b, 10, 17, 0xffff5bb1u)
        MD5_F(b, c, d, a, 11, 22, 0x895cd7beu)
        MD5_F(a, b, c, d, 12, 7, 0x6b901122u)
        MD5_F(d, a, b, c, 13, 12, 0xfd987193u)
        MD5_F(c, d, a, b, 14, 17, 0xa679438eu)
        MD5_F(b, c, d, a, 15, 22, 0x49b40821u)

        MD5_G(a, b, c, d, 1, 5, 0xf61e2562u)
        MD5_G(d, a, b, c, 6, 9, 0xc040b340u)
        MD5_G(c, d, a, b, 11, 14, 0x265e5a51u)
        MD5_G(b, c, d, a, 0, 20, 0xe9b6c7aau)
        MD5_G(a, b, c, d, 5, 5, 0xd62f105du)
        MD5_G(d, a, b, c, 10, 9, 0x02441453u)
        MD5_G(c, d, a, b, 15, 14, 0xd8a1e681u)
        MD5_G(b, c, d, a, 4, 20, 0xe7d3fbc8u)
        MD5_G(a, b, c, d, 9, 5, 0x21e1cde6u)
        MD5_G(d, a, b, c, 14, 9, 0xc33707d6u)
        MD5_G(c, d, a, b, 3, 14, 0xf4d50d87u)
        MD5_G(b, c, d, a, 8, 20, 0x455a14edu)
        MD5_G(a, b, c, d, 13, 5, 0xa9e3e905u)
        MD5_G(d, a, b, c, 2, 9, 0xfcefa3f8u)
        MD5_G(c, d, a, b, 7, 14, 0x676f02d9u)
        MD5_G(b, c, d, a, 12, 20, 0x8d2a4c8au)

        MD5_H(a, b, c, d, 5, 4, 0xfffa3942u)
        MD5_H(d, a, b, c, 8, 11, 0x8771f681u)
        MD5_H(c, d, a, b, 11, 16, 0x6d9d6122u)
        MD5_H(b, c, d, a, 14, 23, 0xfde5380cu)
        MD5_H(a, b, c, d, 1, 4, 0xa4beea44u)
        MD5_H(d, a, b, c, 4, 11, 0x4bdecfa9u)
        MD5_H(c, d, a, b, 7, 16, 0xf6bb4b60u)
        MD5_H(b, c, d, a, 10, 23, 0xbebfbc70u)
        MD5_H(a, b, c, d, 13, 4, 0x289b7ec6u)
        MD5_H(d, a, b, c, 0, 11, 0xeaa127fau)
        MD5_H(c, d, a, b, 3, 16, 0xd4ef3085u)
        MD5_H(b, c, d, a, 6, 23, 0x04881d05u)
        MD5_H(a, b, c, d, 9, 4, 0xd9d4d039u)
        MD5_H(d, a, b, c, 12, 11, 0xe6db99e5u)
        MD5_H(c, d, a, b, 15, 16, 0x1fa27cf8u)
        MD5_H(b, c, d, a, 2, 23, 0xc4ac5665u)

        MD5_I(a, b, c, d, 0, 6, 0xf4292244u)
        MD5_I(d, a, b, c, 7, 10, 0x432aff97u)
        MD5_I(c, d, a, b, 14, 15, 0xab9423a7u)
        MD5_I(b, c, d, a, 5, 21, 0xfc93a039u)
        MD5_I(a, b, c, d, 12, 6, 0x655b59c3u)
        MD5_I(d, a, b, c, 3, 10, 0x8f0ccc92u)
        MD5_I(c, d, a, b, 10, 15, 0xffeff47du)
        MD5_I(b, c, d, a, 1, 21, 0x85845dd1u)
        MD5_I(a, b, c, d, 8, 6, 0x6fa87e4fu)
        MD5_I(d, a, b, c, 15, 10, 0xfe2ce6e0u)
        MD5_I(c, d, a, b, 6, 15, 0xa3014314u)
        MD5_I(b, c, d, a, 13, 21, 0x4e0811a1u)
        MD5_I(a, b, c, d, 4, 6, 0xf7537e82u)
        MD5_I(d, a, b, c, 11, 10, 0xbd3af235u)
        MD5_I(c, d, a, b, 2, 15, 0x2ad7d2bbu)
        MD5_I(b, c, d, a, 9, 21, 0xeb86d391u)

        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state_[0] = a;
    state_[1] = b;
    state_[2] = c;
    state_[3] = d;
}

void MD5::update(const unsigned char* input, size_t length) {
    // The early return on length 0 also keeps a null pointer with no bytes away from memcpy.
    if (finalized_ || length == 0)
        return;
    // Read before the count is raised. After 70 bytes the count is 560 bits; 560 >> 3 is 70, and
    // its low six bits give 6 bytes waiting.
    size_t index = (count_[0] >> 3) & 0x3F;  // bytes already in the buffer

    // The bit count is a 64-bit number kept in two words; it wraps as RFC 1321 says.
    uint64_t bits = (uint64_t(count_[1]) << 32 | count_[0]) + (uint64_t(length) << 3);
    count_[0] = static_cast<uint32_t>(bits);
    count_[1] = static_cast<uint32_t>(bits >> 32);

    if (index > 0) {
        // Fills the buffer up to one block at most: with 60 bytes waiting and 10 arriving, 4
        // complete the block and 6 go on to the tail.
        const size_t taken = std::min(blocksize - index, length);
        std::memcpy(&buffer_[index], input, taken);
        input += taken;
        length -= taken;
        // The block is still short and the input used up. Going on would digest an incomplete
        // block.
        if (index + taken < blocksize)
            return;
        transform(buffer_, 1);
    }
    // Whole blocks are digested where they are; only the tail is kept.
    const size_t whole = length / blocksize;
    if (whole > 0)
        transform(input, whole);
    // The buffer is free here, being either empty from the start or just digested, so the tail of
    // at most 63 bytes goes to its beginning.
    std::memcpy(buffer_, input + whole * blocksize, length - whole * blocksize);
}

void MD5::update(const char* input, size_t length) {
    update(reinterpret_cast<const unsigned char*>(input), length);
}

MD5& MD5::finalize() {
    if (finalized_)
        return *this;

    // Pad with 0x80 and zeros to 56 bytes mod 64, then append the length in bits.
    size_t index = (count_[0] >> 3) & 0x3f;
    // There is room for this byte, since update never leaves a full block in the buffer.
    buffer_[index++] = 0x80;
    // The last 8 bytes are for the length. With 55 message bytes index is 56 and everything fits;
    // with 60 it is 61, so this block is filled with zeros and digested, and the length goes into
    // a second one.
    if (index > 56) {
        std::memset(&buffer_[index], 0, blocksize - index);
        transform(buffer_, 1);
        index = 0;
    }
    std::memset(&buffer_[index], 0, 56 - index);
    // The padding is written directly to the buffer, not through update, so count_ still holds the
    // length of the message alone. Its low word comes first, as the format wants.
    encode(&buffer_[56], count_, 8);
    transform(buffer_, 1);

    encode(digest_, state_, 16);
    // Clears what is left of the message; hexdigest needs only digest_.
    std::memset(buffer_, 0, sizeof buffer_);
    std::memset(count_, 0, sizeof count_);
    finalized_ = true;
    return *this;
}

std::string MD5::hexdigest() const {
    if (!finalized_)
        return "";
    static const char hex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        // High half first, so a byte 0x0a becomes "0a" and leading zeros are kept.
        out[2 * i] = hex[digest_[i] >> 4];
        out[2 * i + 1] = hex[digest_[i] & 0x0F];
    }
    return out;
}

// Prints nothing for a digest that is not finalized, as hexdigest is then empty.
std::ostream& operator<<(std::ostream& out, const MD5& md5) {
    return out << md5.hexdigest();
}

std::string md5(std::string_view text) {
    return MD5(text).hexdigest();
}
