#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace engine {

// Layouts of texts by the open font and every setting a layout reads, so a label showing a text
// already laid out (the same price on many cards, a screen visited again) copies its letters instead of
// measuring each glyph again. A layout reads only the font's measures, which do not change while it is
// open; an entry is used only with the very font it was built with.
class LabelLayouts {
  public:
    static LabelLayouts& getInstance();

    // The layout of `text` in `font` as TextLayout::build makes it, from the table or built now.
    void build(const std::shared_ptr<Font>& font, const std::string& text, float maxWidth, Size box,
               TextHAlignment h, TextVAlignment v, TextLayout& out);

    // The table is bounded by its bytes (keys and letters); once over it starts afresh.
    static constexpr size_t kKeptBytes = 1u << 20;
    size_t keptBytes() const;
    void clear();

  private:
    struct Entry {
        std::weak_ptr<Font> font;
        TextLayout layout;
    };
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> layouts_;
    size_t bytes_ = 0;
};

}  // namespace engine
