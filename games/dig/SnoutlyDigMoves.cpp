// The dig scene's moves: which taps dig, what a dig costs and shows, the walk, every special tile,
// the end of a move and the level-1 tutorial pointers.
#include <memory>

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "games/dig/SDGameInfo.h"
#include "games/dig/SDLevelBuilder.h"
#include "games/dig/SDPlayRules.h"
#include "games/dig/SnoutlyDig.h"
#include "games/kit/GameTimers.h"
#include "games/kit/MagicArrow.h"
#include "games/kit/Snoutly.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
// The static is built on first use and shared by every dig scene. Returning a reference lets
// setDraw() replace it in place.
SDBlock::Draw& dirtDraw() {
    static SDBlock::Draw draw = [](int lo, int hi) { return Random::shared().nextInt(lo, hi); };
    return draw;
}
}  // namespace

// An empty function is never stored: it is swapped for SDBlock::defaultDraw(), so dirtBits() can
// call the draw unchecked. A replacement stays in force for later scenes too.
void SnoutlyDig::setDraw(SDBlock::Draw draw) {
    dirtDraw() = draw ? std::move(draw) : SDBlock::defaultDraw();
}

bool SnoutlyDig::isTileDiggable(SDBlock* tile) {
    if (!tile || !snoutly_)
        return false;
    SDPlayRules::DigCheck c;
    c.burning = tile->isBurning();
    c.fireProof = snoutly_->isFireProof();
    auto* meter = getGameInfo();
    // Without a meter the balance is passed as 0, so this flag is what tells a missing meter from
    // an empty one.
    c.hasMeter = meter != nullptr;
    c.balance = meter ? meter->getBalance() : 0;
    c.price = tile->getValue();
    c.type = tile->getType();
    c.diggable = tile->isDiggable();
    c.dug = tile->isDug();
    const Vec2 me = snoutly_->getPosition();
    const Vec2 at = tile->getPosition();
    // The offsets run from the tile to the mascot: with the mascot at x 300 and the tile at x 200,
    // the third argument is 100.
    c.passes = tile->typePassCheck(me, at, me.x - at.x, me.y - at.y, c.balance);
    // Before the first dig there is no current tile; the flag tells the rules not to rely on the
    // current column and row, which are then left unset here.
    c.hasCurrent = currentTile_ != nullptr;
    if (currentTile_) {
        c.currentColumn = currentTile_->getCoordinateX();
        c.currentRow = currentTile_->getCoordinateY();
    }
    c.column = tile->getCoordinateX();
    c.row = tile->getCoordinateY();
    c.rows = builder_->getRows();
    return SDPlayRules::isTileDiggable(c);
}

std::string SnoutlyDig::getDirection(SDBlock* from, SDBlock* to) {
    return SDPlayRules::getDirection(from->getCoordinateX(), from->getCoordinateY(), to->getCoordinateX(),
                                     to->getCoordinateY());
}

// Runs one move from tap to finish. Everything that must be settled at once (lock, direction, dig,
// price) happens here, while the effects tied to arrival are put on timers. A null tile is
// ignored.
void SnoutlyDig::moveSnoutlyToBlock(SDBlock* tile) {
    if (!tile)
        return;
    // A refused tap, including one made during a move, changes no balance, tile or tutorial step.
    // It only gives feedback: a sound for an impassable tile, smoke for a burning one.
    if (!isTileDiggable(tile) || !inputEnabled_) {
        if (tile->getType() == "impassable")
            SoundManager::playSound("cling1.wav");
        if (tile->isBurning())
            smokeBitsAtLocation(tile->getPosition());
        return;
    }
    // The right tile advances the tutorial and moves the pointer. A different one removes both
    // pointers for good; the step number stays, but moveMagicArrow() then returns early.
    if (tutorialStep_ != 1000) {
        if (tile->getCoordinateX() == static_cast<int>(tutorialTarget_.x) &&
            tile->getCoordinateY() == static_cast<int>(tutorialTarget_.y)) {
            ++tutorialStep_;
            moveMagicArrow(tutorialStep_);
        } else {
            removeMagicArrow();
        }
    }
    inputEnabled_ = false;
    const bool first = currentTile_ == nullptr;
    // The direction needs the old tile, so it is worked out before currentTile_ is overwritten.
    // digBlock() comes after, because its dirt bits start from currentTile_.
    direction_ = first ? "start" : getDirection(currentTile_, tile);
    currentTile_ = tile;
    digBlock(tile);

    auto* meter = getGameInfo();
    const int price = static_cast<int>(tile->getValue());
    if (meter) {
        // Every type but gold costs its value, mole tolls included; gold adds it. The balance
        // changes at the start of the walk, before the coins have landed.
        if (tile->getType() != "gold") {
            meter->setBalance(meter->getBalance() - price);
        } else {
            SoundManager::playSound("coins.wav");
            meter->setBalance(meter->getBalance() + price);
            goldBlock(1.0f);
        }
    }

    float wait;
    // The first move has two legs of 1.25 s, along the surface and then down, 2.5 s in all. Later
    // moves have one. The wait adds 0.05 s, giving 2.55 or 1.3, so that input comes back after the
    // walk has ended.
    if (first) {
        animateSnoutlySurfaceWalkTo(1.25f);
        wait = 2.55f;
    } else {
        // Four swings of 0.3125 s fill the 1.25 s of the walk.
        wobble(0.3125f);
        snoutly_->runAction(MoveTo::create(1.25f, tile->getPosition()));
        wait = 1.3f;
    }
    orientSnoutlyToBlock(tile);

    const std::string type = tile->getType();
    const float arrive = first ? 2.5f : 1.25f;
    if (type == "moletolltop" || type == "moletollbot" || type == "moletollleft" || type == "moletollright") {
        // Only shows the theft; the toll was already taken with the price above.
        moleThief(1.0f);
    } else if (type == "mutton") {
        // Takes effect at once, not on arrival.
        magmaMutton(0);
    } else if (type == "penguin") {
        GameTimers::scheduleOnce(
            *this, [this, arrive](float) { penguinHelper(arrive); }, arrive, "penguinHelper");
        // Leaves time for the second trip. On a later move the penguin acts at 1.25 s and its walk
        // ends at 2.5 s, just before the new wait of 2.55 s. On a first move the wait becomes 5.05
        // s.
        wait += 1.25f * (first ? 2 : 1);
    } else if (type == "sinkhole") {
        GameTimers::scheduleOnce(
            *this, [this, arrive](float) { wormHole(arrive); }, arrive, "wormHole");
        wait += 1.25f * (first ? 2 : 1);
    } else if (type == "cracked") {
        SoundManager::playSound("dropping-1.wav");
    } else if (type == "artifact") {
        // Fires before finishMoving(), which comes at 1.3 s or, on a first move, at 2.55 s.
        GameTimers::scheduleOnce(
            *this, [this](float) { gameWon(1.25f); }, 1.25f, "gameWon");
    }
    GameTimers::scheduleOnce(
        *this, [this, wait](float) { finishMoving(wait); }, wait, "finishMoving");
}

// Takes four steps in total. From upright the angles are 15, -15, 15 and 0; the last turn is
// absolute, so the mascot ends upright whatever angle he started from.
void SnoutlyDig::wobble(float step) {
    snoutly_->runAction(Sequence::create(RotateBy::create(step, 15), RotateBy::create(step, -30),
                                         RotateBy::create(step, 30), RotateTo::create(step, 0)));
}

// Moves only sideways, to the column of the current tile, and hands over to the standard walk
// after d seconds. That second leg takes d seconds as well.
void SnoutlyDig::animateSnoutlySurfaceWalkTo(float d) {
    wobble(d / 4);
    snoutly_->runAction(MoveTo::create(d, Vec2(currentTile_->getPositionX(), snoutly_->getPositionY())));
    GameTimers::scheduleOnce(
        *this, [this, d](float) { animateSnoutlyStandardWalkTo(d); }, d, "animateSnoutlyStandardWalkTo");
}

void SnoutlyDig::animateSnoutlyStandardWalkTo(float d) {
    if (!currentTile_)
        return;
    wobble(d / 4);
    snoutly_->runAction(MoveTo::create(d, currentTile_->getPosition()));
}

// Needs direction_ to be set for this move. "down" and other values leave the mascot facing as he
// did.
void SnoutlyDig::orientSnoutlyToBlock(SDBlock* tile) {
    if (direction_ == "start") {
        if (SDPlayRules::firstMoveFacesRight(tile->getCoordinateX(), builder_->getCols()))
            snoutly_->setFaceRight(0);
        // "start" is no direction on the grid, so it becomes "down" before penguinHelper() uses
        // it.
        direction_ = "down";
    }
    if (direction_ == "left")
        snoutly_->setFaceLeft(0);
    else if (direction_ == "right")
        snoutly_->setFaceRight(0);
}

void SnoutlyDig::goldBlock(float d) {
    auto* meter = getGameInfo();
    if (!meter || !currentTile_)
        return;
    // Stopping the old flight matters: its closing Hide would otherwise blank the coins in the
    // middle of the new one.
    coins_->stopAllActions();
    coins_->setPosition(currentTile_->getPosition());
    coins_->setVisible(true);
    coins_->runAction(Sequence::create(MoveTo::create(d, meter->getPosition()), Hide::create()));
}

void SnoutlyDig::moleThief(float d) {
    SoundManager::playSound("sproing.wav");
    auto* meter = getGameInfo();
    if (!meter || !currentTile_)
        return;
    const float tw = builder_->getTileSize().width;
    const std::string type = currentTile_->getType();
    // The default, one tile down, serves "moletollbot". With tiles 100 wide, coins for a
    // "moletollleft" at (300, 200) end at (200, 200).
    Vec2 side(0, -tw);
    if (type == "moletollleft")
        side = Vec2(-tw, 0);
    else if (type == "moletolltop")
        side = Vec2(0, tw);
    else if (type == "moletollright")
        side = Vec2(tw, 0);
    coins_->stopAllActions();
    coins_->setPosition(meter->getPosition());
    coins_->setVisible(true);
    coins_->runAction(
        Sequence::create(MoveTo::create(d, currentTile_->getPosition() + side), Hide::create()));
}

void SnoutlyDig::magmaMutton(float) {
    SoundManager::playSound("omnomnom.mp3");
    snoutly_->setFireProof(true);
}

// Runs on arrival, when currentTile_ is the penguin's own tile. Without a target, or a tile there,
// the mascot stays put. The target is dug through digBlock() alone, so it costs nothing and its
// own type has no effect.
void SnoutlyDig::penguinHelper(float) {
    if (!currentTile_)
        return;
    const auto target =
        SDPlayRules::penguinTarget({currentTile_->getCoordinateX(), currentTile_->getCoordinateY()},
                                   direction_, builder_->getCols(), builder_->getRows());
    if (!target)
        return;
    auto next = builder_->getTileByCoordinate(target->column, target->row);
    if (!next)
        return;
    SoundManager::playSound("magic-wand-1.wav");
    currentTile_->setLocalZOrder(10);
    currentTile_->fireDecal(next->getPosition());
    // The local pointer ends with this call, but the builder's grid keeps the tile alive. The
    // change comes before digBlock() so that the dirt flies from the new tile.
    currentTile_ = next.get();
    digBlock(currentTile_);
    wobble(0.3125f);
    snoutly_->runAction(MoveTo::create(1.25f, currentTile_->getPosition()));
}

void SnoutlyDig::wormHole(float) {
    if (!currentTile_)
        return;
    auto partner = builder_->getSinkholeConnectedTo(*currentTile_);
    if (!partner)
        return;
    SoundManager::playSound("slidewhistle.wav");
    // The mascot spins for 0.625 s, is placed at the partner without a walk, and spins back. With
    // the final 0.02 s that is 1.27 s; started at 1.25 s it ends at 2.52 s, within the wait of
    // 2.55 s. The partner hole is dug free of charge.
    snoutly_->runAction(Sequence::create(RotateBy::create(0.625f, 720), Place::create(partner->getPosition()),
                                         RotateBy::create(0.625f, -720), RotateTo::create(0.02f, 0)));
    digBlock(partner.get());
    currentTile_ = partner.get();
}

// Ends each accepted move, and is the counterpart of the lock in moveSnoutlyToBlock().
void SnoutlyDig::finishMoving(float) {
    inputEnabled_ = true;
    if (isGameLost(0)) {
        lost_ = true;
        stampAnimation(false);
    }
}

void SnoutlyDig::smokeBitsAtLocation(const Vec2& point) {
    SoundManager::playSound("Sizzle.mp3");
    auto smoke = ParticleSystem::createSmoke();
    smoke->setTotalParticles(10);
    // No pointer to the smoke is kept, so it has to remove itself once its particles are gone.
    smoke->setAutoRemoveOnFinish(true);
    smoke->setDuration(1.5f);
    smoke->setStartColor(Color4B(0, 0, 0, 155));
    smoke->setEndColor(Color4B(0, 0, 0, 155));
    smoke->setStartSize(builder_->getTileSize().width / 3);
    smoke->setTexture(TextureCache::getInstance().addImage("SVcloud.png"));
    smoke->setPosition(point);
    smoke->setName("smoke");
    addChild(smoke, 1000);
}

// Shows and records a dig but takes no money, which lets the penguin and the sinkhole use it for
// free. The tile must not be null.
void SnoutlyDig::digBlock(SDBlock* tile) {
    SoundManager::playSound("shovelsnow1.wav");
    tile->fadeOut(0.5f);
    const Size t = builder_->getTileSize();
    shovel_->stopAllActions();
    // The shovel starts a quarter tile up and to the right, for example (20, 20) off the centre of
    // an 80 by 80 tile. It reaches the centre in 0.5 s, then fades.
    shovel_->setPosition(tile->getPosition() + Vec2(0.25f * t.width, 0.25f * t.height));
    // The previous dig faded the shovel out, so it would stay unseen without this.
    shovel_->setOpacity(255);
    shovel_->runAction(Spawn::create(EaseIn::create(MoveTo::create(0.5f, tile->getPosition()), 2),
                                     Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.2f))));
    // Must come before the edges are updated, so that the neighbours are redrawn with this tile
    // counted as dug.
    tile->setDug();
    updateAdjBlockEdges(tile);
    dirtBits(0.5f);
    GameTimers::scheduleOnce(
        *this, [this](float) { dirtBits(0.25f); }, 0.25f, "dirtBits");
}

// A neighbour's borders depend on all the tiles around it, so each diggable one gets its own
// adjacent set, not just the dug tile.
void SnoutlyDig::updateAdjBlockEdges(SDBlock* tile) {
    for (const auto& next : builder_->getBlocksAdjacentTo(*tile))
        if (next->isDiggable())
            next->updateBorders(builder_->getBlocksAdjacentTo(*next));
}

// Throws one burst from the current tile. The sprite lives 2 * d seconds: the curve takes that
// long, and the delay and the fade take d each. With d = 0.5 it is gone after 1 s.
void SnoutlyDig::dirtBits(float d) {
    if (!currentTile_)
        return;
    auto bits = Sprite::createWithSpriteFrameName("SDdirtbits1-1.png");
    if (!bits)
        return;
    const Size t = builder_->getTileSize();
    if (bits->getContentSize().width > 0)
        NodeTools::scaleToWidth(*bits, t.width / 2);
    const Vec2 at = currentTile_->getPosition();
    bits->setPosition(at);
    if (const auto tint = SDPlayRules::worldDressing(SDRules::worldOf(level_)).dirtTint)
        bits->setColor(*tint);
    // One offset shapes the whole curve. With k = 10 its points are the tile's centre and (-10,
    // 10) and (-20, -10) off it.
    const float k = static_cast<float>(SDPlayRules::dirtOffset(dirtDraw()(0, SDBlock::kRandMax), t.height));
    BezierConfig curve{at, at + Vec2(-k, k), at + Vec2(-2 * k, -k)};
    bits->runAction(BezierTo::create(2 * d, curve));
    bits->runAction(Sequence::create(DelayTime::create(d), FadeOut::create(d), RemoveSelf::create()));
    addChild(bits, 5);
}

// Moves only the bottom pointer. A step without an entry leaves the pointer and the target as they
// were.
void SnoutlyDig::moveMagicArrow(int step) {
    auto* arrow = botArrow_.get();
    if (!arrow)
        return;
    const auto where = SDPlayRules::tutorialStep(step);
    if (!where)
        return;
    tutorialTarget_ = Vec2(static_cast<float>(where->tile.column), static_cast<float>(where->tile.row));
    auto tile = builder_->getTileByCoordinate(where->tile.column, where->tile.row);
    if (!tile)
        return;
    // The bounding box includes the picture's scale; a tile without a picture falls back on the
    // grid's tile size.
    const Size shown =
        tile->getPicture() ? tile->getPicture()->getBoundingBox().size : builder_->getTileSize();
    // Measured from the centre, so the pointer sits a quarter of the size beyond the edge: for a
    // width of 80, 60 from the centre and 20 past the edge.
    const float w = 0.75f * shown.width;
    const float h = 0.75f * shown.height;
    arrow->changeOrientation(where->pointer);
    if (where->pointer == "LEFT")
        arrow->setPosition(tile->getPositionX() + w, tile->getPositionY());
    else
        arrow->setPosition(tile->getPositionX(), tile->getPositionY() + h);
    arrow->changeAnimationInterval(1.0f);
}

// The parent and this scene each hold an arrow, so both must let go. A repeated call does nothing.
void SnoutlyDig::removeMagicArrow() {
    for (auto* arrow : {&topArrow_, &botArrow_}) {
        if (*arrow)
            (*arrow)->removeFromParent();
        arrow->reset();
    }
}
