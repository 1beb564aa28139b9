#pragma once
// The canvas's pixel arithmetic: source-over and additive blending of texels (straight-alpha RGBA
// words, 0xAABBGGRR in memory order) and fill colours onto ARGB8888 pixels, one pixel at a time
// and four at a time. The four-pixel forms use SSE2 where the compiler offers it and give exactly
// the one-pixel results, so a frame is the same picture on every machine and thread count.
#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blend {

// a * b / 255, rounded, for 0..255 values.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// RGBA texel word to an ARGB word (red and blue trade places).
inline uint32_t toArgb(uint32_t c) {
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

// Source-over of a premultiplied colour (p* already times a) onto a straight-alpha ARGB8888 pixel.
inline uint32_t over(uint32_t d, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a) {
    const uint32_t da = d >> 24;
    const uint32_t ia = 255 - a;
    if (da == 255) {
        const uint32_t r = pr + mul255((d >> 16) & 255, ia), g = pg + mul255((d >> 8) & 255, ia),
                       b = pb + mul255(d & 255, ia);
        return 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
    }
    // Over a partly transparent pixel the result is turned back into straight alpha.
    const uint32_t oa = a + mul255(da, ia);
    if (oa == 0)
        return 0;
    const uint32_t wd = mul255(da, ia);
    const uint32_t r = (pr * 255 + ((d >> 16) & 255) * wd + oa / 2) / oa;
    const uint32_t g = (pg * 255 + ((d >> 8) & 255) * wd + oa / 2) / oa;
    const uint32_t b = (pb * 255 + (d & 255) * wd + oa / 2) / oa;
    return (std::min(oa, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) |
           std::min(b, 255u);
}

inline uint32_t add(uint32_t d, uint32_t pr, uint32_t pg, uint32_t pb) {
    return (d & 0xFF000000u) | (std::min(((d >> 16) & 255) + pr, 255u) << 16) |
           (std::min(((d >> 8) & 255) + pg, 255u) << 8) | std::min((d & 255) + pb, 255u);
}

// What a draw does to each pixel besides the texel: tint (rgb) and opacity, and the blend.
struct Modulate {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool additive = false;
    bool tinted() const { return r != 255 || g != 255 || b != 255 || a != 255; }
};

// One untinted texel over a pixel.
inline void plain1(uint32_t& d, uint32_t c) {
    const uint32_t a = c >> 24;
    if (a == 255) {
        d = toArgb(c);
    } else if (a != 0) {
        d = over(d, mul255(c & 255, a), mul255((c >> 8) & 255, a), mul255((c >> 16) & 255, a), a);
    }
}

// One texel, tinted and blended as `m` says.
inline void tinted1(uint32_t& d, uint32_t c, const Modulate& m) {
    uint32_t a = c >> 24;
    if (a == 0)
        return;
    uint32_t r = mul255(c & 255, a), g = mul255((c >> 8) & 255, a), b = mul255((c >> 16) & 255, a);
    if (m.tinted()) {
        // Premultiplied channels scale by tint and opacity together.
        r = mul255(mul255(r, m.r), m.a);
        g = mul255(mul255(g, m.g), m.a);
        b = mul255(mul255(b, m.b), m.a);
        a = mul255(a, m.a);
    }
    d = m.additive ? add(d, r, g, b) : over(d, r, g, b, a);
}

#if defined(__SSE2__)
namespace simd {

inline __m128i mul255(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i alphaMask() {
    return _mm_set1_epi32(int32_t(0xFF000000u));
}
// Every lane of each pixel set to its alpha (16-bit lanes, two pixels).
inline __m128i spreadAlpha(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}
inline bool allAlpha(__m128i words, uint32_t alpha) {
    const __m128i a = _mm_and_si128(words, alphaMask());
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(int32_t(alpha << 24)))) == 0xFFFF;
}
inline __m128i toArgb(__m128i c) {
    const __m128i keep = _mm_and_si128(c, _mm_set1_epi32(int32_t(0xFF00FF00u)));
    const __m128i lo = _mm_slli_epi32(_mm_and_si128(c, _mm_set1_epi32(0xFF)), 16);
    const __m128i hi = _mm_and_si128(_mm_srli_epi32(c, 16), _mm_set1_epi32(0xFF));
    return _mm_or_si128(keep, _mm_or_si128(lo, hi));
}
// Premultiplies two ARGB pixels in 16-bit lanes, keeping their alpha.
inline __m128i premultiply(__m128i s) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i p = mul255(s, spreadAlpha(s));
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, p), _mm_and_si128(alphaLanes, s));
}
// Source-over of two premultiplied pixels onto two opaque ones (16-bit lanes).
inline __m128i overOpaque(__m128i d, __m128i p) {
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), spreadAlpha(p));
    return _mm_add_epi16(p, mul255(d, ia));
}

}  // namespace simd
#endif

// Four untinted texels over four pixels. The texels come as values, not through memory: four
// scalar stores read back as one vector would stall the store buffer on every call.
inline void plain4(uint32_t* d, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) {
#if defined(__SSE2__)
    const __m128i s = _mm_set_epi32(int32_t(c3), int32_t(c2), int32_t(c1), int32_t(c0));
    if (simd::allAlpha(s, 0))
        return;
    if (simd::allAlpha(s, 255)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), simd::toArgb(s));
        return;
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    if (simd::allAlpha(dst, 255)) {
        const __m128i zero = _mm_setzero_si128(), sa = simd::toArgb(s);
        const __m128i lo =
            simd::overOpaque(_mm_unpacklo_epi8(dst, zero), simd::premultiply(_mm_unpacklo_epi8(sa, zero)));
        const __m128i hi =
            simd::overOpaque(_mm_unpackhi_epi8(dst, zero), simd::premultiply(_mm_unpackhi_epi8(sa, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                         _mm_or_si128(_mm_packus_epi16(lo, hi), simd::alphaMask()));
        return;
    }
#endif
    plain1(d[0], c0);
    plain1(d[1], c1);
    plain1(d[2], c2);
    plain1(d[3], c3);
}

// Four texels, tinted and blended as `m` says.
inline void tinted4(uint32_t* d, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, const Modulate& m) {
#if defined(__SSE2__)
    const __m128i s = _mm_set_epi32(int32_t(c3), int32_t(c2), int32_t(c1), int32_t(c0));
    if (simd::allAlpha(s, 0))
        return;
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    if (m.additive || simd::allAlpha(dst, 255)) {
        const __m128i zero = _mm_setzero_si128(), sa = simd::toArgb(s);
        __m128i lo = simd::premultiply(_mm_unpacklo_epi8(sa, zero));
        __m128i hi = simd::premultiply(_mm_unpackhi_epi8(sa, zero));
        if (m.tinted()) {
            const __m128i tint = _mm_set_epi16(255, int16_t(m.r), int16_t(m.g), int16_t(m.b), 255,
                                               int16_t(m.r), int16_t(m.g), int16_t(m.b));
            const __m128i alpha = _mm_set1_epi16(int16_t(m.a));
            lo = simd::mul255(simd::mul255(lo, tint), alpha);
            hi = simd::mul255(simd::mul255(hi, tint), alpha);
        }
        const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
        if (m.additive) {
            const __m128i sum = _mm_packus_epi16(_mm_add_epi16(dlo, lo), _mm_add_epi16(dhi, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                             _mm_or_si128(_mm_andnot_si128(simd::alphaMask(), sum),
                                          _mm_and_si128(simd::alphaMask(), dst)));
        } else {
            const __m128i out = _mm_packus_epi16(simd::overOpaque(dlo, lo), simd::overOpaque(dhi, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(out, simd::alphaMask()));
        }
        return;
    }
#endif
    tinted1(d[0], c0, m);
    tinted1(d[1], c1, m);
    tinted1(d[2], c2, m);
    tinted1(d[3], c3, m);
}

// A colour fill (premultiplied channels p*, alpha a) over or added to a span of pixels.
inline void fillSpan(uint32_t* d, int n, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a, bool additive) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i p = _mm_set_epi16(int16_t(a), int16_t(pr), int16_t(pg), int16_t(pb), int16_t(a),
                                    int16_t(pr), int16_t(pg), int16_t(pb));
    for (; x + 4 <= n; x += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
        if (additive) {
            const __m128i sum = _mm_packus_epi16(_mm_add_epi16(dlo, p), _mm_add_epi16(dhi, p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                             _mm_or_si128(_mm_andnot_si128(simd::alphaMask(), sum),
                                          _mm_and_si128(simd::alphaMask(), dst)));
        } else if (simd::allAlpha(dst, 255)) {
            const __m128i out = _mm_packus_epi16(simd::overOpaque(dlo, p), simd::overOpaque(dhi, p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(out, simd::alphaMask()));
        } else {
            for (int i = 0; i < 4; ++i) d[x + i] = over(d[x + i], pr, pg, pb, a);
        }
    }
#endif
    for (; x < n; ++x) d[x] = additive ? add(d[x], pr, pg, pb) : over(d[x], pr, pg, pb, a);
}

}  // namespace engine::blend
