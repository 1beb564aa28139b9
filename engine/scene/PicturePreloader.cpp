#include "engine/scene/PicturePreloader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <unordered_map>

#include "engine/base/EngineThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

std::mutex mutex;
std::atomic<bool> readyAtOnce{false};
// The waits of `whenLoaded` that have not handed their callback over yet.
std::mutex waitsMutex;
std::condition_variable waitsDone;
int waits = 0;
std::unordered_map<std::string, std::shared_future<bool>> inFlight;

std::shared_future<bool> start(const std::string& plist) {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = inFlight.find(plist); it != inFlight.end())
        return it->second;
    auto job = WorkerPool::shared().submit([plist] {
        const bool ok = SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
        std::lock_guard<std::mutex> lock(mutex);
        inFlight.erase(plist);
        return ok;
    });
    inFlight.emplace(plist, job);
    return job;
}

std::vector<std::shared_future<bool>> startPictures(const std::vector<std::string>& assetNames) {
    std::vector<std::shared_future<bool>> jobs;
    for (const auto& name : assetNames) {
        if (TextureCache::getInstance().hasTexture(name))
            continue;
        // A picture on its way is waited for by the one who asks for it (the cache sees to that).
        jobs.push_back(WorkerPool::shared().submit(
            [name] { return TextureCache::getInstance().addImage(name) != nullptr; }));
    }
    return jobs;
}

// A font listed without a text is opened with its printable ASCII letters measured, which are most of
// what a screen's texts (names, amounts, captions) are made of; their pictures are left to the labels'
// own workers, which draw only what is shown.
void prepareText(const Label::TextSpec& wanted) {
    if (!wanted.text.empty()) {
        Label::prepare(wanted);
        return;
    }
    auto font = FontCache::getInstance().getFont(wanted.fontName, wanted.fontSize);
    if (!font)
        return;
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) font->measure(cp);
}

// One job a font: its texts in turn (they share its glyphs), the fonts side by side.
std::vector<std::shared_future<bool>> startTexts(const std::vector<Label::TextSpec>& texts) {
    std::vector<std::vector<Label::TextSpec>> byFont;
    for (const auto& wanted : texts) {
        if (Label::isPrepared(wanted))
            continue;
        auto same = std::find_if(byFont.begin(), byFont.end(), [&](const auto& sameFont) {
            return sameFont.front().fontName == wanted.fontName &&
                   sameFont.front().fontSize == wanted.fontSize;
        });
        if (same == byFont.end())
            byFont.push_back({wanted});
        else
            same->push_back(wanted);
    }
    std::vector<std::shared_future<bool>> jobs;
    for (auto& sameFont : byFont)
        jobs.push_back(WorkerPool::shared().submit([sameFont = std::move(sameFont)] {
            for (const auto& wanted : sameFont) prepareText(wanted);
            return true;
        }));
    return jobs;
}

}  // namespace

void PicturePreloader::preload(const std::vector<std::string>& plists) {
    for (const auto& plist : plists)
        if (!SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(plist))
            start(plist);
}

void PicturePreloader::preloadPictures(const std::vector<std::string>& assetNames) {
    startPictures(assetNames);
}

bool PicturePreloader::isLoaded(const std::vector<std::string>& plists,
                                const std::vector<std::string>& pictures) {
    for (const auto& plist : plists)
        if (!SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(plist))
            return false;
    for (const auto& name : pictures)
        if (!TextureCache::getInstance().hasTexture(name))
            return false;
    return true;
}

bool PicturePreloader::isLoaded(const std::vector<std::string>& plists,
                                const std::vector<std::string>& pictures,
                                const std::vector<Label::TextSpec>& texts) {
    return isLoaded(plists, pictures) && std::all_of(texts.begin(), texts.end(), [](const auto& wanted) {
               return Label::isPrepared(wanted);
           });
}

void PicturePreloader::whenLoaded(const std::vector<std::string>& plists,
                                  const std::vector<std::string>& pictures, std::function<void()> ready) {
    whenLoaded(plists, pictures, {}, std::move(ready));
}

void PicturePreloader::whenLoaded(const std::vector<std::string>& plists,
                                  const std::vector<std::string>& pictures,
                                  const std::vector<Label::TextSpec>& texts, std::function<void()> ready) {
    if (readyAtOnce || isLoaded(plists, pictures, texts)) {
        ready();
        return;
    }
    std::vector<std::shared_future<bool>> jobs = startPictures(pictures);
    for (auto& job : startTexts(texts)) jobs.push_back(std::move(job));
    for (const auto& plist : plists)
        if (!SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(plist))
            jobs.push_back(start(plist));
    {
        std::lock_guard<std::mutex> lock(waitsMutex);
        ++waits;
    }
    // Queued after the loads it waits for, so a worker that takes it finds them taken already.
    WorkerPool::shared().submit([jobs = std::move(jobs), ready = std::move(ready)]() mutable {
        for (auto& job : jobs) job.wait();
        runOnEngineThread(std::move(ready));
        std::lock_guard<std::mutex> lock(waitsMutex);
        if (--waits == 0)
            waitsDone.notify_all();
        return true;
    });
}

PicturePreloader::Mark PicturePreloader::mark() {
    return Mark{SpriteFrameCache::getInstance().addedMark(), TextureCache::getInstance().addedMark()};
}

void PicturePreloader::dropUnusedExcept(const std::vector<std::string>& plists,
                                        const std::vector<std::string>& pictures, Mark before) {
    // A listed sheet is held through the sweep, so its unused frames stay and hold its texture.
    auto& frames = SpriteFrameCache::getInstance();
    for (const auto& plist : plists) frames.holdSpriteFramesFromFile(plist);
    frames.removeUnusedSpriteFramesAddedBy(before.frames);
    for (const auto& plist : plists) frames.releaseSpriteFramesFromFile(plist);
    TextureCache::getInstance().removeUnusedTexturesExcept(pictures, before.textures);
}

void PicturePreloader::settle() {
    std::unique_lock<std::mutex> lock(waitsMutex);
    waitsDone.wait(lock, [] { return waits == 0; });
}

void PicturePreloader::setReadyAtOnce(bool atOnce) {
    readyAtOnce = atOnce;
}

bool PicturePreloader::isReadyAtOnce() {
    return readyAtOnce;
}

bool PicturePreloader::load(const std::vector<std::string>& plists) {
    std::vector<std::shared_future<bool>> jobs;
    for (const auto& plist : plists)
        if (!SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(plist))
            jobs.push_back(start(plist));
    bool ok = true;
    for (auto& job : jobs) ok = job.get() && ok;
    return ok;
}

}  // namespace engine
