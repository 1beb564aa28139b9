/*
 * Draws laid-out texts and their effects into textures on worker threads and shares the result
 * between requests with the same key. A lookup returns a living entry or holds back one job for
 * the whole set of pictures; held jobs go to the pool in batches, or once someone waits for a
 * picture. The map has weak references and the recent queue strong ones, so an entry lives while a
 * label or that queue keeps it. One mutex guards all of this state.
 */
#include "engine/scene/LabelArtCache.h"

#include <array>
#include <chrono>
#include <future>

#include "engine/base/WorkerPool.h"

namespace engine {
namespace {
// A text's picture and its effects' (shadow, outline, glow).
using Parts = std::shared_ptr<std::array<TexturePtr, 4>>;
}  // namespace

LabelArtCache& LabelArtCache::getInstance() {
    static LabelArtCache cache;
    return cache;
}

// The text comes last, after a fixed run of fields, so commas or separators inside it cannot pass
// for settings. A new setting that changes pixels must be added here, or different pictures would
// share an entry.
std::string LabelArtCache::makeKey(const Font& font, const std::string& text, float maxWidth, Size box,
                                   TextHAlignment h, TextVAlignment v, const Effects& e) {
    std::string key = font.getPath();
    key += '\x1f';
    key += std::to_string(font.getSize()) + ',' + std::to_string(maxWidth) + ',' + std::to_string(box.width) +
           ',' + std::to_string(box.height) + ',' + std::to_string(int(h)) + ',' + std::to_string(int(v)) +
           ',' + std::to_string(e.shadowBlur) + ',' + std::to_string(e.outlineWidth) + ',' +
           std::to_string(e.glowRadius);
    key += '\x1f';
    key += text;
    return key;
}

void LabelArtCache::startHeld() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs.swap(held_);
    }
    WorkerPool::shared().postAll(std::move(jobs));
}

std::shared_ptr<const LabelArt> LabelArtCache::get(const std::string& key, const TextLayout& layout,
                                                   std::shared_ptr<Font> font, const Effects& e) {
    std::vector<std::function<void()>> handful;
    std::shared_ptr<const LabelArt> made = getLocked(key, layout, std::move(font), e, handful);
    WorkerPool::shared().postAll(std::move(handful));
    return made;
}

std::shared_ptr<const LabelArt> LabelArtCache::getLocked(const std::string& key, const TextLayout& layout,
                                                         std::shared_ptr<Font> font, const Effects& e,
                                                         std::vector<std::function<void()>>& handful) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An expired entry counts as a miss and is overwritten below. A hit leaves recent_ alone, so
    // it does not delay the entry's removal from there.
    if (auto it = art_.find(key); it != art_.end()) {
        if (auto art = it->second.lock())
            return art;
    }
    auto art = std::make_shared<LabelArt>();
    art->width = layout.getWidth();
    art->height = layout.getHeight();
    // The text picture first, then each effect from it, on the same worker (a job never waits for
    // another job).
    auto task = std::make_shared<std::packaged_task<Parts()>>([layout, font, e] {
        // The job owns a copy of the layout and a share of the font, so it can run after the
        // asking label is gone.
        auto parts = std::make_shared<std::array<TexturePtr, 4>>();
        Image text = layout.render();
        if (text.empty())
            return parts;
        // A blur of 0 still makes a shadow, while outline and glow need at least 1. The effects
        // read the text image, so it is moved into its own texture only after them.
        if (e.shadowBlur >= 0)
            (*parts)[1] = Texture::create(blurAlpha(text, e.shadowBlur));
        if (e.outlineWidth > 0)
            (*parts)[2] = Texture::create(dilateAlpha(text, e.outlineWidth));
        if (e.glowRadius > 0)
            (*parts)[3] = Texture::create(blurAlpha(dilateAlpha(text, e.glowRadius), e.glowRadius));
        (*parts)[0] = Texture::create(std::move(text));
        return parts;
    });
    auto job = task->get_future().share();
    held_.push_back([task] { (*task)(); });
    if (held_.size() >= kBatch)
        handful.swap(held_);
    // Deferred, so the body runs in the thread that first waits for the picture and not here,
    // where the mutex is held and startHeld would lock it again. The job is captured by value
    // because the local future ends with this call.
    auto part = [this, &job](size_t i) {
        return std::async(std::launch::deferred,
                          [this, job, i]() -> std::shared_ptr<const Texture> {
                              // Held back with a handful not yet full: started now.
                              if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                                  startHeld();
                              return (*job.get())[i];
                          })
            .share();
    };
    art->text = part(0);
    if (e.shadowBlur >= 0) {
        art->shadow = part(1);
        art->shadowPad = e.shadowBlur;
    }
    if (e.outlineWidth > 0) {
        art->outline = part(2);
        art->outlinePad = e.outlineWidth;
    }
    if (e.glowRadius > 0) {
        art->glow = part(3);
        // Dilating and then blurring each widen the picture by the radius, so a radius of 3 needs
        // a pad of 6.
        art->glowPad = 2 * e.glowRadius;
    }
    // The names of pictures gone are swept once they outnumber the kept ones well.
    if (art_.size() > 2 * recent_.size() + 256)
        std::erase_if(art_, [](const auto& kv) { return kv.second.expired(); });
    art_[key] = art;
    recent_.push_back(art);
    recentBytes_ += bytesOf(*art);
    // The newest is kept even alone over the budget: its label is about to draw it.
    while (recentBytes_ > kKeptBytes && recent_.size() > 1) {
        recentBytes_ -= bytesOf(*recent_.front());
        recent_.pop_front();
    }
    return art;
}

// A text of 100 by 20 with only a glow of pad 6 counts 100 * 20 + 112 * 32 = 5584 pixels, which is
// 22336 bytes.
size_t LabelArtCache::bytesOf(const LabelArt& art) {
    auto area = [&art](int pad) { return size_t(art.width + 2 * pad) * size_t(art.height + 2 * pad); };
    size_t pixels = area(0);
    if (art.shadow.valid())
        pixels += area(art.shadowPad);
    if (art.outline.valid())
        pixels += area(art.outlinePad);
    if (art.glow.valid())
        pixels += area(art.glowPad);
    return 4 * pixels;
}

size_t LabelArtCache::keptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return recentBytes_;
}

size_t LabelArtCache::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return art_.size();
}

void LabelArtCache::clear() {
    // Pictures held back still have labels waiting for them.
    startHeld();
    // Locked only after startHeld, which takes the same non-recursive mutex. Labels keep the
    // pictures they already hold; the same text asked for later is made anew.
    std::lock_guard<std::mutex> lock(mutex_);
    art_.clear();
    recent_.clear();
    recentBytes_ = 0;
}

}  // namespace engine
