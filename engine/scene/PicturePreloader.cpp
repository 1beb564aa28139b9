#include "engine/scene/PicturePreloader.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <unordered_map>

#include "engine/base/EngineThread.h"
#include "engine/base/WorkerPool.h"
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

void PicturePreloader::whenLoaded(const std::vector<std::string>& plists,
                                  const std::vector<std::string>& pictures, std::function<void()> ready) {
    if (readyAtOnce || isLoaded(plists, pictures)) {
        ready();
        return;
    }
    std::vector<std::shared_future<bool>> jobs = startPictures(pictures);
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
