/*
 * Flies one two-frame sprite across the screen with MoveTo actions that repeating timers start.
 * init builds the sprite and begins the corner flight; selDrawGulls swaps that timer for the
 * left-right one. Neither flight stores its leg: each timer call compares the flock's exact
 * position with the possible ends to choose the next target.
 */
#include "games/village/SVGull.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/GameTimers.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<SVGull> SVGull::create(float scale) {
    return createNode<SVGull>(scale);
}

bool SVGull::init(float scale) {
    if (!Node::init())
        return false;
    scale_ = scale;
    win_ = Director::getInstance()->getWinSize();
    // SVMain stores the time of day before it creates the gulls, since the picture is chosen here
    // once.
    bats_ = SceneManager::getDayorNight() == "night";
    const std::string base = bats_ ? "SVbats" : "SVbirds";
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet());
    batch_ = Node::create();
    batch_->setName(base + ".png");
    addChild(batch_, 1);

    flock_ = Sprite::createWithSpriteFrameName(base + "0.png");
    if (!flock_)
        flock_ = Sprite::create();
    flock_->setName(kFlockName);
    flock_->setScale(scale_);
    // The scaled size must be known before corner() is first used, as the corners add it to lie
    // outside the window.
    flockW_ = flock_->getContentSize().width * scale_;
    flockH_ = flock_->getContentSize().height * scale_;
    auto animation = Animation::createWithFrameNames({base + "0.png", base + "1.png"}, 0.25f);
    if (!animation->getFrames().empty())
        flock_->runAction(RepeatForever::create(Animate::create(animation)));
    flock_->setPosition(corner(1));
    batch_->addChild(flock_, 1);

    GameTimers::schedule(
        *this, [this](float dt) { moveGulls(dt); }, 15.f, kMoveKey);
    return true;
}

Vec2 SVGull::corner(int n) const {
    const float w = win_.width, h = win_.height;
    switch (n) {
        case 1:
            return Vec2(-0.4f * w, -0.5f * h - flockH_);
        case 2:
            return Vec2(-0.4f * w, 0.5f * h + flockH_);
        default:
            return Vec2(0.5f * w + flockW_, 0);
    }
}

void SVGull::moveGulls(float) {
    const Vec2 at = flock_->getPosition();
    // Zero means the flock is between corners, so the running 10 s leg is left alone. With 15 s
    // calls it rests about 5 s at each corner.
    int to = 0;
    if (at == corner(1))
        to = 2;
    else if (at == corner(2))
        to = 3;
    else if (at == corner(3))
        to = 1;
    if (to)
        flock_->runAction(MoveTo::create(kLegSeconds, corner(to)));
}

void SVGull::selDrawGulls() {
    // Without this both timers would steer the same sprite.
    unschedule(kMoveKey);
    flock_->setPosition(-0.4f * win_.width, 0.8f * win_.height);
    selMoveGulls(0);
    GameTimers::schedule(
        *this, [this](float dt) { selMoveGulls(dt); }, 13.f, kSelMoveKey);
}

void SVGull::selMoveGulls(float) {
    const Vec2 at = flock_->getPosition();
    if (at.x == -0.4f * win_.width)
        flock_->runAction(MoveTo::create(kLegSeconds, Vec2(1.4f * win_.width, at.y)));
    else if (at.x == 1.4f * win_.width)
        flock_->runAction(MoveTo::create(kLegSeconds, Vec2(-0.4f * win_.width, at.y)));
}

std::string SVGull::sheet() {
    return SceneManager::getDayorNight() == "night" ? "SVbats.plist" : "SVbirds.plist";
}
