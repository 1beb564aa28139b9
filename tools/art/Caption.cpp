#include "tools/art/Caption.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace art {

std::mutex& Caption::fontLock() {
    static std::mutex lock;
    return lock;
}

engine::Image Caption::render(const std::string& fontFile, const std::string& text, int maxWidth,
                              int maxHeight) {
    std::lock_guard<std::mutex> lock(fontLock());
    if (text.empty() || maxWidth < 4 || maxHeight < 4)
        return engine::Image();
    engine::TextLayout layout;
    // Held past the loop: the layout's glyph pictures are drawn from it when it renders.
    std::shared_ptr<engine::Font> font;
    // One line is tried first at every size; wrapping is the fallback for long captions.
    for (float size = std::min(72.f, maxHeight * 0.8f); size >= 6.f; size -= 1.f) {
        font = engine::FontCache::getInstance().getFont(fontFile, size);
        if (!font)
            return engine::Image();
        layout.build(*font, text, 0.f, engine::Size(), engine::TextHAlignment::CENTER,
                     engine::TextVAlignment::TOP);
        if (layout.getWidth() <= maxWidth && layout.getHeight() <= maxHeight)
            return layout.render();
        if (text.find(' ') != std::string::npos && size < maxHeight * 0.45f) {
            layout.build(*font, text, float(maxWidth), engine::Size(), engine::TextHAlignment::CENTER,
                         engine::TextVAlignment::TOP);
            if (layout.getWidth() <= maxWidth && layout.getHeight() <= maxHeight)
                return layout.render();
        }
    }
    return layout.render();
}

}  // namespace art
