/*
 * Shows a figure as an animated body sprite with one picture for each outfit slot that has one.
 * values_ holds the text of each slot, pictures_ the sprite shown for it, and parts_ the body and
 * those sprites, so that size and facing reach them all. Outfit text goes through resolve, and
 * then place, replaceInPlace or removePicture brings the sprites into line. Blinking, talking and
 * chewing all change the body's frame, so the last two stop the blink loop first and playIdle
 * starts it again. Movement runs on the node itself, while fades and tints run on the separate
 * sprites.
 */
#include "games/kit/Snoutly.h"

#include <algorithm>
#include <cmath>

#include "api/ClosetItemData.h"
#include "api/PlayerData.h"
#include "core/NodeTools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

constexpr OutfitSlot kSlots[] = {OutfitSlot::Hat, OutfitSlot::Coat, OutfitSlot::Accessory};

std::shared_ptr<Animation> frames(std::initializer_list<int> numbers, float delay) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back("snoutly" + std::to_string(n) + ".png");
    return Animation::createWithFrameNames(names, delay);
}

}  // namespace

std::shared_ptr<Snoutly> Snoutly::create() {
    return createNode<Snoutly>();
}

Snoutly::~Snoutly() {
    if (body_)
        body_->stopAllActions();
}

bool Snoutly::init() {
    if (!Node::init())
        return false;
    fireProof_ = false;
    // The stored values have to be read before the slots are placed from them.
    updateOutfitFromDB();
    for (OutfitSlot slot : kSlots) place(slot);

    // The sheet has to be in the cache before its frames are looked up by name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    blinkAnimation_ = frames({0, 1, 2, 3, 4}, 0.35f);
    // Without its frame the figure keeps an empty body, so it still sizes, turns and saves.
    body_ = NodeTools::frameOrEmpty("snoutly0.png");
    body_->setPosition(0, 0);
    startLoop(blinkAnimation_, kBlinkTag);
    addChild(body_, SnoutlyOutfit::kBodyLayer);
    parts_.push_back(body_);

    chewAnimation_ = frames({5, 1, 5, 1, 5, 1, 5, 1, 5, 1}, 0.1f);
    talkAnimation_ = frames({0, 5}, 0.3f);
    return true;
}

// ---- Outfit ----

OutfitPiece Snoutly::resolve(OutfitSlot slot) const {
    auto dm = DataManager::getInstance();
    return SnoutlyOutfit::resolve(slot, values_[index(slot)], [dm](const std::string& id) {
        return dm ? dm->getClosetItemByID(id) : nullptr;
    });
}

std::vector<std::string> Snoutly::outfitPictureFiles() {
    std::vector<std::string> files;
    auto dm = DataManager::getInstance();
    if (!dm)
        return files;
    for (OutfitSlot slot : kSlots) {
        const OutfitPiece piece =
            SnoutlyOutfit::resolve(slot, dm->getGameDataByGameAndKey(kGame, SnoutlyOutfit::keyOf(slot)),
                                   [dm](const std::string& id) { return dm->getClosetItemByID(id); });
        if (piece.kind == OutfitPiece::Kind::BuiltIn && !piece.picture.empty())
            files.push_back(piece.picture);
    }
    return files;
}

void Snoutly::updateOutfitFromDB() {
    auto dm = DataManager::getInstance();
    for (OutfitSlot slot : kSlots) {
        values_[index(slot)] = "None";
        if (dm)
            values_[index(slot)] = dm->getGameDataByGameAndKey(kGame, SnoutlyOutfit::keyOf(slot));
    }
}

// Expects the slot to hold no picture: an earlier sprite would stay in the tree and in parts_
// while pictures_ lost track of it.
void Snoutly::place(OutfitSlot slot) {
    const OutfitPiece piece = resolve(slot);
    values_[index(slot)] = piece.value;
    if (piece.kind == OutfitPiece::Kind::Nothing || piece.picture.empty())
        return;
    // A missing picture keeps the value and shows nothing in the slot.
    auto sprite = Sprite::create(piece.picture);
    if (!sprite)
        return;
    sprite->setPosition(0, 0);
    addChild(sprite, piece.layer);
    pictures_[index(slot)] = sprite;
    parts_.push_back(sprite);
}

void Snoutly::removePicture(OutfitSlot slot) {
    auto& picture = pictures_[index(slot)];
    if (!picture)
        return;
    std::erase(parts_, picture);
    picture->removeFromParentAndCleanup(true);
    picture.reset();
}

// Needs a picture in the slot. Swapping the texture on the same sprite keeps its scale and facing,
// which place does not set. If no new texture can be had, the sprite goes and the text stays.
void Snoutly::replaceInPlace(OutfitSlot slot) {
    const OutfitPiece piece = resolve(slot);
    values_[index(slot)] = piece.value;
    auto& picture = pictures_[index(slot)];
    bool replaced = false;
    if (piece.kind == OutfitPiece::Kind::ServiceItem) {
        auto texture = piece.activePicture ? piece.activePicture->getTexture() : nullptr;
        if (texture) {
            picture->setTexture(texture);
            reorderChild(picture.get(), piece.layer);
            replaced = true;
        }
    } else if (piece.kind == OutfitPiece::Kind::BuiltIn) {
        replaced = picture->setTexture(piece.picture);
        if (replaced && slot != OutfitSlot::Hat)
            reorderChild(picture.get(), piece.layer);
    }
    if (replaced)
        picture->setTag(kKeepMark);
    else
        removePicture(slot);
}

// Works in two passes. The first compares wanted and old texts and marks the pictures, which has
// to happen before values_ is overwritten; the second acts on the marks. A new hat with the same
// coat replaces the hat's picture and leaves the coat's sprite alone. A slot that names something
// but has no picture is placed again, even if its text did not change.
void Snoutly::updateOutfit(const std::string& hat, const std::string& coat, const std::string& accessory) {
    // Read through index(slot), so the order here has to match it.
    const std::array<std::string, 3> wanted = {hat, coat, accessory};
    for (OutfitSlot slot : kSlots) {
        const size_t i = index(slot);
        if (pictures_[i])
            pictures_[i]->setTag(wanted[i] == values_[i] ? kKeepMark : kReplaceMark);
        values_[i] = wanted[i];
    }
    for (OutfitSlot slot : kSlots) {
        const size_t i = index(slot);
        const bool names = SnoutlyOutfit::namesSomething(values_[i]);
        if (pictures_[i]) {
            if (!names)
                removePicture(slot);
            else if (pictures_[i]->getTag() == kReplaceMark)
                replaceInPlace(slot);
            continue;
        }
        if (!names)
            continue;
        place(slot);
        if (auto& added = pictures_[i]) {
            // place makes a sprite at its own scale, so a piece put on after setPigSize takes the
            // body's.
            added->setScaleX(body_->getScaleX());
            added->setScaleY(body_->getScaleY());
            // A piece put on a turned figure faces the way the body does.
            added->setFlippedX(facing_ == "RIGHT");
            added->setTag(kKeepMark);
        }
    }
}

void Snoutly::saveCurrentOutfit() {
    // These run before the player check, so the scene manager gets the outfit even when nothing is
    // queued.
    SceneManager::setSnoutlyHat(getHat());
    SceneManager::setSnoutlyCoat(getCoat());
    SceneManager::setSnoutlyAccs(getAccessory());
    auto dm = DataManager::getInstance();
    std::shared_ptr<PlayerData> player;
    if (dm)
        player = SceneManager::getIsParentSection() ? dm->getParentPlayer() : dm->getCurrentPlayer();
    if (!player) {
        log("Snoutly: no player to save the outfit for; nothing queued");
        return;
    }
    for (OutfitSlot slot : kSlots)
        dm->queueDataAction(DM_ACTION(updateGame),
                            {player->playername, kGame, SnoutlyOutfit::keyOf(slot), values_[index(slot)]}, 1);
}

// Polls until the manager is ready or in error and then unschedules itself; in other states it
// stays scheduled.
void Snoutly::checkMgrState(float) {
    auto dm = DataManager::getInstance();
    if (!dm)
        return;
    if (dm->getDMReadyToProceed()) {
        unschedule("checkMgrState");
    } else if (dm->getManagerState() == DataManager::kError) {
        unschedule("checkMgrState");
        dm->getLastError();
        dm->clearError();
    }
}

// ---- Size and facing ----

Size Snoutly::bodySize() const {
    const Size frame = body_->getContentSize();
    return {frame.width * std::fabs(body_->getScaleX()), frame.height * std::fabs(body_->getScaleY())};
}

// Only the width counts; the height follows from the frame. A width of 300 on a frame of 200 by
// 150 gives a scale of 1.5 and a content size of 300 by 225. An empty body has no width to divide
// by and takes a scale of 1.
void Snoutly::setPigSize(const Size& size) {
    const Size frame = body_->getContentSize();
    const float scale = frame.width > 0 ? size.width / frame.width : 1.f;
    for (const auto& part : parts_) part->setScale(scale);
    setContentSize({size.width, frame.height * scale});
}

// Unflipped pictures face left, so facing right means flipping. The parts are flipped and not the
// node, which leaves its position and rotation as they are.
void Snoutly::setFaceRight(float) {
    facing_ = "RIGHT";
    for (const auto& part : parts_) part->setFlippedX(true);
}

void Snoutly::setFaceLeft(float) {
    facing_ = "LEFT";
    for (const auto& part : parts_) part->setFlippedX(false);
}

void Snoutly::setFireProof(bool fireProof) {
    fireProof_ = fireProof;
    if (fireProof)
        body_->runAction(TintBy::create(0.25f, 0, 155, 155));
}

void Snoutly::setPigColor(const Color3B& color) {
    // TintBy adds to the colour the body has at that moment, so the result depends on earlier
    // tints.
    body_->runAction(TintBy::create(0.25f, color.r, color.g, color.b));
}

// ---- Animations ----

void Snoutly::startLoop(const std::shared_ptr<Animation>& animation, int tag) {
    // An animation without frames would loop in no time at all.
    if (!animation || animation->getFrames().empty())
        return;
    // Restarting a loop replaces it; without this, two with the same tag would run at once.
    body_->stopActionByTag(tag);
    auto loop = RepeatForever::create(Animate::create(animation));
    loop->setTag(tag);
    body_->runAction(loop);
}

void Snoutly::playIdle() {
    startLoop(blinkAnimation_, kBlinkTag);
}

void Snoutly::playEatCandy(float) {
    SoundManager::playSound("omnomnom.mp3");
    body_->stopActionByTag(kBlinkTag);
    // The weak pointer keeps the pending callback from holding the figure alive; a figure already
    // gone is skipped.
    std::weak_ptr<Node> weak = self();
    body_->runAction(
        Sequence::create(Animate::create(chewAnimation_), DelayTime::create(0.01f), CallFunc::create([weak] {
                             if (auto figure = std::static_pointer_cast<Snoutly>(weak.lock()))
                                 figure->playIdle();
                         })));
    playMouthDebris("SDdirtbits1-1.png");
}

void Snoutly::playEatWithDelay(float delay) {
    scheduleOnce([this](float dt) { playEatCandy(dt); }, delay, "playEatCandy");
}

void Snoutly::playEatWithFlip(float) {
    playEatCandy();
    // The chew has ten frames of 0.1 s, so the flip starts as it ends.
    runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] { playFlip(); })));
}

void Snoutly::playEatWithFlipWithDelay(float delay) {
    scheduleOnce([this](float dt) { playEatCandy(dt); }, delay, "playEatCandy");
    runAction(Sequence::create(DelayTime::create(delay + 1.f), CallFunc::create([this] { playFlip(); })));
}

void Snoutly::playMouthDebris(const std::string& frameName) {
    Node* parent = getParent();
    if (!parent)
        return;
    // Its screen may hold the frame while the rest of the sheet has gone: no need to read it again.
    SpriteFrameCache::getInstance().addSpriteFramesUnlessPresent(kDebrisSheet, {frameName});
    const Size body = bodySize();
    // One value serves as both the starting offset and the flight. For a body of 300 by 200 facing
    // left, d is -99: both crumbs start 99 to the left and 40 below, fly 99 further, and the
    // second also rises 40.
    const float d = 0.33f * body.width * (facing_ == "RIGHT" ? 1.f : -1.f);
    for (int k = 0; k < 2; ++k) {
        auto crumb = Sprite::createWithSpriteFrameName(frameName);
        if (!crumb)
            continue;
        crumb->setColor(Color3B(78, 46, 40));
        crumb->setPosition(getPositionX() + d, getPositionY() - 0.2f * body.height);
        parent->addChild(crumb, 10);
        crumb->runAction(
            Sequence::create(Spawn::create(MoveBy::create(0.5f, Vec2(d, 0.2f * body.height * float(k))),
                                           FadeOut::create(0.5f)),
                             RemoveSelf::create()));
    }
}

void Snoutly::playFlip() {
    const Vec2 start = getPosition();
    const float angle = facing_ == "RIGHT" ? -720.f : 720.f;
    runAction(Spawn::create(Sequence::create(MoveBy::create(0.5f, Vec2(0, getContentSize().height)),
                                             DelayTime::create(0.5f), MoveTo::create(0.5f, start)),
                            Sequence::create(DelayTime::create(0.375f), RotateBy::create(0.99f, angle))));
}

// For a width of 200 the offsets from the start are 50, -50, 50 and then 0.
void Snoutly::playShake() {
    const Vec2 start = getPosition();
    const float w = getContentSize().width;
    runAction(Sequence::create(MoveBy::create(0.2f, Vec2(0.25f * w, 0)),
                               MoveBy::create(0.2f, Vec2(-0.5f * w, 0)),
                               MoveBy::create(0.2f, Vec2(0.5f * w, 0)), MoveTo::create(0.2f, start)));
}

std::vector<Sprite*> Snoutly::wornPictures() const {
    std::vector<Sprite*> worn;
    for (OutfitSlot slot : kSlots)
        if (!values_[index(slot)].empty() && pictures_[index(slot)])
            worn.push_back(pictures_[index(slot)].get());
    return worn;
}

// An action drives a single sprite, so each part gets its own sequence with the same times, which
// keeps them in step.
void Snoutly::playFadeOutDelay(float delay, float duration) {
    body_->runAction(Sequence::create(DelayTime::create(delay), FadeOut::create(duration)));
    for (Sprite* p : wornPictures())
        p->runAction(Sequence::create(DelayTime::create(delay), FadeOut::create(duration)));
}

void Snoutly::playFadeInDelay(float delay, float duration) {
    body_->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(duration)));
    for (Sprite* p : wornPictures())
        p->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(duration)));
}

// The tag on the body's action turns away another flash during the one second that the first runs.
// The tints end at white, which also replaces a colour set by setPigColor.
void Snoutly::playFlash(float red, float green, float blue) {
    if (body_->getActionByTag(kFlashTag))
        return;
    // Cut toward zero; a channel cannot move further than 255 either way, and a float beyond the
    // integer range (or not a number) must not reach the conversion.
    auto amount = [](float v) {
        return std::isnan(v) ? int16_t(0) : int16_t(std::clamp(std::trunc(v), -255.f, 255.f));
    };
    const int16_t r = amount(red), g = amount(green), b = amount(blue);
    auto flash = [&] {
        return Sequence::create(TintBy::create(0.5f, r, g, b), TintTo::create(0.5f, 255, 255, 255));
    };
    auto tagged = flash();
    tagged->setTag(kFlashTag);
    body_->runAction(tagged);
    for (Sprite* p : wornPictures()) p->runAction(flash());
}

void Snoutly::playAboutFaceDelay(float delay, bool toRight) {
    if (toRight)
        scheduleOnce([this](float dt) { setFaceRight(dt); }, delay, "setFaceRight");
    else
        scheduleOnce([this](float dt) { setFaceLeft(dt); }, delay, "setFaceLeft");
}

void Snoutly::playRollAway(float duration, float distance) {
    runAction(Spawn::create(RotateBy::create(duration, 720.f),
                            EaseIn::create(MoveBy::create(duration, Vec2(distance, 0)), 2.f)));
}

// The ease slows the rise toward the top and speeds up the fall. The two moves cancel out, so the
// figure lands at its starting height.
void Snoutly::playHop(float duration, float height) {
    runAction(Sequence::create(EaseOut::create(MoveBy::create(0.5f * duration, Vec2(0, height)), 2.f),
                               EaseIn::create(MoveBy::create(0.5f * duration, Vec2(0, -height)), 2.f)));
}

// Both loops set the body's frame, and startLoop stops only its own tag, so the blink has to be
// stopped here.
void Snoutly::startTalk(float) {
    body_->stopActionByTag(kBlinkTag);
    startLoop(talkAnimation_, kTalkTag);
}

void Snoutly::stopTalk(float) {
    body_->stopActionByTag(kTalkTag);
    playIdle();
}
