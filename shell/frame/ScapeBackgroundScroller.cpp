/*
 * Layers a sky (z 0), randomly placed clouds (z 1) and a skyline (z 2), then moves the clouds left
 * on each update. A cloud's speed factor lives as text in its node name: giveNewFactor writes it
 * and speedFactorOf parses it, so renaming a cloud changes its speed. The sky and skyline are
 * likewise found again by name when their setters are called.
 */
#include "shell/frame/ScapeBackgroundScroller.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<ScapeBackgroundScroller> ScapeBackgroundScroller::create(const Color4B& sky) {
    return createNode<ScapeBackgroundScroller>(sky);
}

bool ScapeBackgroundScroller::init(const Color4B& sky) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesUnlessPresent("NavigationAndBGSpriteSheet.plist",
                                                                 {kCloudFrame, kSkylineFrame});
    const Size win = Director::getInstance()->getWinSize();
    const Size design = UITools::getScaleScreen();
    speed_ = 20.f;
    cloudSize_ = Size(0.2f * design.width, 0.1f * design.height);
    clouds_.clear();

    const int n = SceneManager::getRandomIntInRange(5, 15);
    for (int i = 0; i < n; ++i) {
        // Starts between 2% and 100% of the window width. With 7 clouds, n / 2 is 3, so indexes 0
        // to 2 start there and 3 to 6 one window width further right.
        float x = 0.02f * win.width * SceneManager::getRandomIntInRange(1, 50);
        if (i >= n / 2)
            x += win.width;  // the second half starts beyond the right edge
        const float y = 0.25f * win.height + 0.02f * win.height * SceneManager::getRandomIntInRange(0, 30);
        std::shared_ptr<Node> cloud = Sprite::createWithSpriteFrameName(kCloudFrame);
        if (!cloud)
            cloud = Node::create();  // a missing frame still leaves a cloud that keeps its place and speed
        // The empty substitute node has no width, so it is left unscaled.
        const float w = cloud->getContentSize().width;
        if (w > 0)
            cloud->setScale(cloudSize_.width / w);
        cloud->setPosition(x, y);
        giveNewFactor(*cloud, y);
        addChild(cloud, 1);
        clouds_.push_back(cloud);
    }

    auto skyLayer = ColorLayer::create(Color4B(sky.r, sky.g, sky.b, sky.a), win.width, win.height);
    skyLayer->setPosition(0, 0);
    addChild(skyLayer, 0, "sky");

    if (auto skyline = Sprite::createWithSpriteFrameName(kSkylineFrame)) {
        const float w = skyline->getContentSize().width;
        if (w > 0)
            skyline->setScale(0.88f * design.width / w);
        skyline->setAnchorPoint({0.5f, 0.f});
        skyline->setPosition(0.5f * win.width, 0.07f * win.height);
        addChild(skyline, 2, "silhouettes");
    }
    return true;
}

void ScapeBackgroundScroller::update(float dt) {
    // Passes a copy of the list, so a change to clouds_ during the pass cannot upset the loop.
    if (!clouds_.empty())
        scrollChunks(dt, speed_, std::vector<std::shared_ptr<Node>>(clouds_));
}

float ScapeBackgroundScroller::speedFactorOf(const Node& cloud) {
    return std::strtof(cloud.getName().c_str(), nullptr);
}

// Draws the factor between y / h and 2y / h, which makes higher clouds tend to be faster: at y 400
// in a window 1000 high it lies between 0.4 and 0.8.
void ScapeBackgroundScroller::giveNewFactor(Node& cloud, float y) const {
    const float h = Director::getInstance()->getWinSize().height;
    const int low = static_cast<int>(std::floor(y));
    const int high = static_cast<int>(std::floor(2.f * y));
    const float f = h > 0 ? SceneManager::getRandomIntInRange(low, high) / h : 0.f;
    char name[32];
    std::snprintf(name, sizeof name, "%.4f", f);
    cloud.setName(name);
}

void ScapeBackgroundScroller::scrollChunks(float dt, float speed,
                                           const std::vector<std::shared_ptr<Node>>& clouds) {
    // The speed is a divisor below, so zero must not get through and a negative value would
    // reverse the drift.
    if (speed <= 0.f)
        return;
    const Size win = Director::getInstance()->getWinSize();
    const Size design = UITools::getScaleScreen();
    for (const auto& cloud : clouds) {
        const float f = speedFactorOf(*cloud);
        const Vec2 at = cloud->getPosition();
        // A larger speed value means slower clouds. With dt 1, speed 20, factor 0.5 and a design
        // width of 800, the step is 20 units.
        const float x = at.x - (dt / speed) * f * design.width;
        // A cloud is 0.2 design widths wide, so at -0.25 it is wholly past the left edge. It comes
        // back at the same height with a newly drawn factor.
        if (x <= -0.25f * design.width) {
            cloud->setPosition(1.5f * win.width, at.y);
            giveNewFactor(*cloud, at.y);
        } else {
            cloud->setPosition(x, at.y);
        }
    }
}

void ScapeBackgroundScroller::setSkyColor(const Color4B& sky) {
    if (auto layer = getChildByName("sky")) {
        // Color3B carries no alpha, so that part goes in separately as opacity.
        layer->setColor(Color3B(sky.r, sky.g, sky.b));
        layer->setOpacity(sky.a);
    }
}

void ScapeBackgroundScroller::setSilhouettePosition(const Vec2& position) {
    if (auto skyline = getChildByName("silhouettes"))
        skyline->setPosition(position);
}

void ScapeBackgroundScroller::destroyAllClouds() {
    while (!clouds_.empty()) {
        // The local pointer keeps the cloud alive between leaving the list and being detached from
        // its parent. With the list empty, update does nothing.
        auto cloud = clouds_.front();
        clouds_.erase(clouds_.begin());
        cloud->removeFromParentAndCleanup(true);
    }
}
