#include "engine/scene/PicturePreloader.h"

#include <future>
#include <mutex>
#include <unordered_map>

#include "engine/base/WorkerPool.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

std::mutex mutex;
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

}  // namespace

void PicturePreloader::preload(const std::vector<std::string>& plists) {
    for (const auto& plist : plists)
        if (!SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(plist))
            start(plist);
}

void PicturePreloader::preloadPictures(const std::vector<std::string>& assetNames) {
    for (const auto& name : assetNames) {
        if (TextureCache::getInstance().hasTexture(name))
            continue;
        // A picture on its way is waited for by the one who asks for it (the cache sees to that).
        WorkerPool::shared().submit([name] { return TextureCache::getInstance().addImage(name) != nullptr; });
    }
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
