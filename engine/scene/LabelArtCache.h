#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace engine {

// The pictures of one laid-out text: the white text and the alphas of the effects asked for, each
// grown by its pad on every side. Made on a worker; the canvas waits for them when it draws.
struct LabelArt {
    int width = 0, height = 0;  // the text picture, in pixels
    Canvas::PendingTexture text, shadow, outline, glow;
    int shadowPad = 0, outlinePad = 0, glowPad = 0;
};

// Text pictures by what decides their pixels (font, size, text, box, alignment, effect sizes), so
// labels showing the same text share one, and a text seen again a moment later is not made again.
// Colours are not part of the key: they are applied when drawing.
class LabelArtCache {
  public:
    static LabelArtCache& getInstance();

    struct Effects {
        int shadowBlur = -1;    // -1: no shadow
        int outlineWidth = -1;  // -1: no outline
        int glowRadius = -1;    // -1: no glow
    };
    // The pictures for the layout, from the cache or started on a worker now. The font must be the
    // one the layout was built with (its glyphs are read by the worker).
    std::shared_ptr<const LabelArt> get(const std::string& key, const TextLayout& layout,
                                        std::shared_ptr<Font> font, const Effects& effects);
    // The key of a text and its effects in a font.
    static std::string makeKey(const Font& font, const std::string& text, float maxWidth, Size box,
                               TextHAlignment h, TextVAlignment v, const Effects& effects);

    size_t size() const;
    void clear();

    // New pictures are handed to the workers a few at a time, with one wake-up for each handful (a
    // screen's first frame draws dozens of texts); waiting for a picture hands over what is held first.
    static constexpr size_t kBatch = 8;
    // Hands the pictures not yet started to the workers.
    void startHeld();

    // The pictures kept after their last label lets go are bounded by their pixels' bytes, not their
    // number: an amount that changes every frame makes a new text each time, and a long one weighs
    // a hundred short ones. The least recently made go first.
    static constexpr size_t kKeptBytes = 4u << 20;
    // The bytes of the kept pictures (the text and its effects, four bytes a pixel).
    size_t keptBytes() const;
    // What one text's pictures take, from its size and effects (known before they are drawn).
    static size_t bytesOf(const LabelArt& art);

  private:
    std::shared_ptr<const LabelArt> getLocked(const std::string& key, const TextLayout& layout,
                                              std::shared_ptr<Font> font, const Effects& effects,
                                              std::vector<std::function<void()>>& handful);

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> held_;  // pictures not yet handed to the workers
    std::unordered_map<std::string, std::weak_ptr<const LabelArt>> art_;
    std::deque<std::shared_ptr<const LabelArt>> recent_;
    size_t recentBytes_ = 0;
};

}  // namespace engine
