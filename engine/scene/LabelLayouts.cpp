/*
 * Keeps finished text layouts in one locked table, keyed by the font's address, the layout
 * settings and the text. A hit copies the stored layout out; a miss builds it with the lock
 * released, then stores a copy. The font must not be null.
 */
#include "engine/scene/LabelLayouts.h"

#include <cstdint>

namespace engine {
namespace {
size_t bytesOf(const std::string& key, const TextLayout& layout) {
    return key.size() + layout.letters().size() * sizeof(TextLayout::Letter) + sizeof(TextLayout);
}
}  // namespace

LabelLayouts& LabelLayouts::getInstance() {
    // Never destroyed: a label may lay out while the process's statics go.
    static auto* layouts = new LabelLayouts();
    return *layouts;
}

void LabelLayouts::build(const std::shared_ptr<Font>& font, const std::string& text, float maxWidth, Size box,
                         TextHAlignment h, TextVAlignment v, TextLayout& out) {
    const auto address = reinterpret_cast<uintptr_t>(font.get());
    const float numbers[] = {maxWidth, box.width, box.height, float(int(h)), float(int(v))};
    // The binary prefix has a fixed length, so the text after it cannot be mistaken for settings.
    std::string key(reinterpret_cast<const char*>(&address), sizeof address);
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The address alone could be a font opened again after the first was closed.
        if (auto it = layouts_.find(key); it != layouts_.end() && it->second.font.lock() == font) {
            out = it->second.layout;
            return;
        }
    }
    out.build(*font, text, maxWidth, box, h, v);
    const size_t bytes = bytesOf(key, out);
    std::lock_guard<std::mutex> lock(mutex_);
    // The whole table goes at once, and the new entry is then stored even if it alone exceeds the
    // limit.
    if (bytes_ + bytes > kKeptBytes) {
        layouts_.clear();
        bytes_ = 0;
    }
    auto [it, added] = layouts_.try_emplace(std::move(key));
    // Another thread may have stored this key during the build, or the entry's font was closed;
    // the old bytes come off before it is replaced.
    if (!added)
        bytes_ -= bytesOf(it->first, it->second.layout);
    it->second = Entry{font, out};
    bytes_ += bytes;
}

size_t LabelLayouts::keptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

void LabelLayouts::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    layouts_.clear();
    bytes_ = 0;
}

}  // namespace engine
