/*
 * Works out the kerning of two code points by having HarfBuzz shape them as a two-letter text, and
 * remembers the answer in font units. The remembered value does not depend on a size, so one
 * shaping serves each pixel size asked for later. The factory builds the HarfBuzz font over the
 * caller's bytes and a lock guards both shaping and the remembered pairs.
 */
#include "engine/render/PairKerning.h"

#include <hb.h>

#include <cmath>

namespace engine {

std::shared_ptr<PairKerning> PairKerning::fromBytes(std::shared_ptr<const std::vector<uint8_t>> file) {
    if (!file || file->empty())
        return nullptr;
    // The blob keeps its own hold on the bytes, released when HarfBuzz lets the face go.
    auto* hold = new std::shared_ptr<const std::vector<uint8_t>>(file);
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(file->data()), static_cast<unsigned>(file->size()),
                       HB_MEMORY_MODE_READONLY, hold,
                       [](void* p) { delete static_cast<std::shared_ptr<const std::vector<uint8_t>>*>(p); });
    // HarfBuzz objects are reference counted: the face holds the blob and the font holds the face,
    // so dropping the local references here leaves the font as the one handle to release.
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    const unsigned upem = hb_face_get_upem(face);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    // Bytes that are not a font still give a non-null face, one without glyphs, so the glyph count
    // is what tells them apart. Rejecting a zero upem also keeps the division in pixels() valid.
    if (!upem || !hb_face_get_glyph_count(hb_font_get_face(font))) {
        hb_font_destroy(font);
        return nullptr;
    }
    return std::shared_ptr<PairKerning>(new PairKerning(font, upem));
}

PairKerning::PairKerning(hb_font_t* font, unsigned unitsPerEm) : font_(font), unitsPerEm_(unitsPerEm) {}

PairKerning::~PairKerning() {
    hb_font_destroy(font_);
}

int PairKerning::pixels(uint32_t previous, uint32_t codepoint, int pixelSize) {
    if (!previous || !codepoint)
        return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    const int units = unitsLocked(previous, codepoint);
    // Scaled from font units and rounded to the nearest pixel: -50 units at 24 pixels with 1000
    // units per em is -1.2, giving -1.
    return static_cast<int>(std::lround(double(units) * pixelSize / unitsPerEm_));
}

int PairKerning::unitsLocked(uint32_t previous, uint32_t codepoint) {
    // The earlier code point fills the high 32 bits, so "AV" and "VA" are separate entries.
    const uint64_t key = (uint64_t(previous) << 32) | codepoint;
    if (auto it = units_.find(key); it != units_.end())
        return it->second;
    // The pair shaped alone, kerning on and ligatures off, so the two letters stay two glyphs; the
    // first glyph's advance beyond its own is the pair's kerning.
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t pair[2] = {previous, codepoint};
    hb_buffer_add_codepoints(buffer, pair, 2, 0, 2);
    hb_buffer_guess_segment_properties(buffer);
    hb_feature_t features[4];
    const char* names[4] = {"kern", "-liga", "-clig", "-calt"};
    for (int i = 0; i < 4; ++i) hb_feature_from_string(names[i], -1, &features[i]);
    hb_shape(font_, buffer, features, 4);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    int units = 0;
    // Any other glyph count or direction leaves 0, which is remembered too, so the pair is not
    // shaped again. A new HarfBuzz font is scaled to its units per em, hence both advances are in
    // font units.
    if (count == 2 && hb_buffer_get_direction(buffer) == HB_DIRECTION_LTR)
        units = pos[0].x_advance - hb_font_get_glyph_h_advance(font_, info[0].codepoint);
    hb_buffer_destroy(buffer);
    units_.emplace(key, units);
    return units;
}

}  // namespace engine
