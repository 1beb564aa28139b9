/*
 * Shows progress as two stacked sprites, a background and a fill cropped by percentage. The bar
 * may exist before its pieces: init either builds them at once or reserves the size and builds
 * them from a callback. Setters change the counts under the mutex and then call updateLoadBar,
 * which corrects the counts and gets applyFill to run on the engine thread. applyFill is also
 * called at the end of makePieces, so progress made without a fill is not lost.
 */
#include "core/LoadingBar.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/NodeTools.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/Files.h"
#include "engine/render/PropertyList.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// The untrimmed size of a frame as the sheet's list gives it ("{w,h}"), without the sheet's picture.
engine::Size listedFrameSize(const std::string& plist, const std::string& frame) {
    auto files = engine::Files::shared();
    const std::string path = files ? files->fullPathFor(plist) : std::string();
    if (path.empty())
        return {};
    const auto bytes = files->readBytes(path);
    const auto doc = engine::PropertyList::parse(std::string(bytes.begin(), bytes.end()));
    const auto& entry = doc["frames"][frame];
    // The size may stand under either of two keys; sourceSize wins when both are there.
    const std::string size =
        entry["sourceSize"].isNone() ? entry["spriteSourceSize"].asString() : entry["sourceSize"].asString();
    float w = 0, h = 0;
    // Both numbers must be read: "{120,30}" gives 120 by 30, while a missing frame or other text
    // gives a zero size.
    if (std::sscanf(size.c_str(), "{%f,%f}", &w, &h) != 2 || w < 0 || h < 0)
        return {};
    return {w, h};
}

}  // namespace

std::shared_ptr<LoadingBar> LoadingBar::create() {
    return engine::createNode<LoadingBar>();
}

bool LoadingBar::init() {
    if (!Node::init())
        return false;
    // Only on this path does init's result depend on the pieces; the waiting path returns true
    // with just a size.
    if (engine::PicturePreloader::isReadyAtOnce() || engine::PicturePreloader::isLoaded({kSheet}, {}))
        return makePieces();
    setContentSize(listedFrameSize(kSheet, "LoadBarBG.png"));
    // A weak pointer, so the pending load does not keep a discarded bar alive; the callback then
    // does nothing.
    std::weak_ptr<LoadingBar> weak = std::static_pointer_cast<LoadingBar>(shared_from_this());
    engine::PicturePreloader::whenLoaded({kSheet}, {}, [weak] {
        if (auto bar = weak.lock())
            bar->makePieces();
    });
    return true;
}

bool LoadingBar::makePieces() {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);

    background_ = NodeTools::frameOrEmpty("LoadBarBG.png");
    if (!background_)
        return false;
    background_->setAnchorPoint({0.f, 0.5f});
    background_->setPosition(0.f, background_->getContentSize().height / 2);
    addChild(background_, 1);

    auto fg = NodeTools::frameOrEmpty("LoadBarFG.png");
    fill_ = fg ? engine::ProgressTimer::create(fg) : nullptr;
    if (!fill_)
        return false;
    // With the midpoint at the left and change only in x, the fill grows rightwards at full
    // height. It shares the background's anchor and position so the two line up.
    fill_->setType(engine::ProgressTimer::Type::BAR);
    fill_->setAnchorPoint({0.f, 0.5f});
    fill_->setMidpoint({0.f, 0.5f});
    fill_->setBarChangeRate({1.f, 0.f});
    fill_->setPosition(background_->getPosition());
    fill_->setPercentage(0.f);
    addChild(fill_, 2);

    setContentSize(background_->getContentSize());
    // Counts set while the sheet was on its way.
    applyFill();
    return true;
}

int LoadingBar::getNumTasks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return numTasks_;
}

int LoadingBar::getNumTasksComplete() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return numTasksComplete_;
}

void LoadingBar::setNumTasks(int n) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        numTasks_ = std::max(n, 1);
        numTasksComplete_ = 0;
    }
    // Called after the lock's scope has closed: updateLoadBar takes the same non-recursive mutex
    // and would deadlock inside it.
    updateLoadBar();
}

void LoadingBar::setNumTasksComplete(int n) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Before setNumTasks the task count is 0, so whatever is passed becomes 0.
        numTasksComplete_ = std::clamp(n, 0, std::max(numTasks_, 0));
    }
    updateLoadBar();
}

void LoadingBar::completeTask() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The count may pass numTasks_ here; updateLoadBar trims it. The test only prevents
        // integer overflow.
        if (numTasksComplete_ < INT_MAX)
            ++numTasksComplete_;
    }
    updateLoadBar();
}

void LoadingBar::updateLoadBar() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Trimming comes before raising the task count to 1. On a fresh bar, completeTask gives 1
        // of 0, trimmed to 0 of 0, then 0 of 1, so the bar stays empty.
        if (numTasksComplete_ > numTasks_)
            numTasksComplete_ = numTasks_;
        if (numTasks_ < 1)
            numTasks_ = 1;
    }
    if (engine::isEngineThread()) {
        applyFill();
        return;
    }
    // The posted step reads the counts when it runs, so a late one never shows an older value.
    std::weak_ptr<LoadingBar> weak = std::static_pointer_cast<LoadingBar>(shared_from_this());
    engine::runOnEngineThread([weak] {
        if (auto bar = weak.lock())
            bar->applyFill();
    });
}

void LoadingBar::applyFill() {
    float percent;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Divided in double, so large counts keep their precision until the end: 3 of 8 gives
        // 37.5.
        percent = numTasks_ > 0 ? float(double(numTasksComplete_) / double(numTasks_) * 100.0) : 0.f;
    }
    if (fill_)
        fill_->setPercentage(percent);
}

float LoadingBar::getPercentage() const {
    return fill_ ? fill_->getPercentage() : 0.f;
}
