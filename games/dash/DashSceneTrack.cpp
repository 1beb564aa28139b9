// The lap scene's per-frame track update: scrolling, recycling sets, progress, and the runner's
// collisions with hazards, laser beams and power-ups.
#include <algorithm>

#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/Hazard.h"
#include "games/dash/HazardSet.h"
#include "games/dash/LevelGenerator.h"
#include "games/dash/PowerUp.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/SideBuildings.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
// Hazards that stay on the road after a hit (the traffic).
bool staysVisible(int id) {
    // These ids are exempt from the hiding that follows a hit in testSectionChildren.
    return id == 6 || id == 7;
}
}  // namespace

bool DashScene::hazardHurts(int id, bool upperLevel, bool runnerInAir, bool invulnerable, bool hit) {
    if (id == Hazard::kNoHitId)
        return false;
    // Equal flags mean the same height: an upper-level hazard (true) hurts only a runner in the
    // air (true), and a ground one (false) only a runner who is not. Jumping over a ground hazard
    // compares false with true and passes.
    return upperLevel == runnerInAir && !invulnerable && !hit;
}

// Moves tiles, buildings and sets by one shared dy, so they stay in step. Each set is then
// counted, moved, recycled if it has left, and tested, in that order.
void DashScene::update(float dt) {
    if (!DataStorage::getGameRunning())
        return;
    const float H = winSize_.height;
    // Negative because the track moves down. A scaled height of 1000, dt of 0.1 and speed of 1
    // give -33, a third of that height per second.
    const float dy = -0.33f * scaledScreen_.height * dt * DataStorage::getSpeed();

    for (auto& tile : backgroundTiles_) {
        tile->setPositionY(tile->getPositionY() + dy);
        // Adding to the position instead of assigning it keeps the overshoot: with H = 1000, a
        // tile at -510 goes to 2487.
        if (tile->getPositionY() <= -0.5f * H)
            tile->setPositionY(tile->getPositionY() + 3 * H - 3);
    }
    if (sideBuildings_)
        sideBuildings_->updateBuildings(dt, dy);

    // Sets leave and join the list below; the copy keeps each alive until its checks are done.
    const std::vector<std::shared_ptr<Node>> snapshot = activeSets_;
    for (const auto& set : snapshot) {
        const float y = set->getPositionY();
        // Tests the position before this frame's move. A set can stay inside this 20-unit window
        // for several frames, so the cooldown flag keeps those frames from counting again until
        // the timer clears it. The end marker does not count.
        if (!progressCooldown_ && y >= -20.f && y <= 0.f && set->getTag() != LevelGenerator::kEndMarkerTag) {
            progressCooldown_ = true;
            DataStorage::setProgress(DataStorage::getProgress() + 1);
            // The meter receives a fraction: progress 10 gives 0.5 and progress 20 gives 1.0.
            if (progressMeter_)
                progressMeter_->setPercentage(float(DataStorage::getProgress()) * 0.05f);
            scheduleOnce([this](float t) { setProgressCooldown(t); }, kProgressCooldownSeconds,
                         "setProgressCooldown");
        }
        set->setPositionY(y + dy);

        const float height = set->getContentSize().height;
        if (set->getPositionY() <= -height) {
            if (set->getTag() == LevelGenerator::kEndMarkerTag) {
                nextScene(0);
                return;  // the run is over; nothing more to test
            }
            // Only the member list shrinks; the loop walks the snapshot, so erasing does not
            // disturb it.
            activeSets_.erase(std::remove(activeSets_.begin(), activeSets_.end(), set), activeSets_.end());
            if (endMarkers_ < 1 && levelGenerator_) {
                // Placed relative to the leaving set, overshoot included, so the spacing holds:
                // with a height of 1000 and the old set at -1005, the new one starts at 1995.
                placeSet(levelGenerator_->getNextSet(),
                         Vec2(set->getPositionX(), set->getPositionY() + 3 * height));
            }
            removeChild(set.get(), true);
        }
        // A set removed just above still gets this last test.
        testSectionChildren(*set);
        if (isLeaving())
            return;
    }
}

void DashScene::testSectionChildren(Node& set) {
    if (!runner_ || !runner_->getSprite())
        return;
    currentHazards_ = set.getChildren();
    const Rect box = runner_->getSprite()->getBoundingBox();
    const float H = winSize_.height;
    for (const auto& child : currentHazards_) {
        if (child->getName() == HazardSet::kPowerUpName) {
            auto* power = dynamic_cast<PowerUp*>(child.get());
            if (!power || power->getPositionY() > H || !power->getCollision(box))
                continue;
            // Effect and value are read before the power-up is consumed, so the payout does not
            // depend on what consuming leaves behind.
            const std::string effect = power->getPowerUpEffect();
            const float value = power->getEffectValue();
            power->consumePowerUp();
            if (effect == PowerUp::kPlusPoints) {
                SoundManager::playSound("coinpickup.wav");
                // changeMoney takes a loss as a positive number, as snoutlyHit does with damage,
                // so a gain is passed negated.
                changeMoney(-static_cast<int>(value));
            } else if (effect == PowerUp::kPlusDashes) {
                plusDashes(static_cast<int>(value));
            }
            continue;
        }
        auto* hazard = dynamic_cast<Hazard*>(child.get());
        if (!hazard)
            continue;
        if (hazard->getPositionY() < H && hazard->getCollision(box) && hazard->getID() != Hazard::kNoHitId &&
            hazardHurts(hazard->getID(), hazard->getUpperLevel(), runner_->getStatus(DDSnoutly::kInTheAir),
                        runner_->getStatus(DDSnoutly::kInvulnerable), runner_->getStatus(DDSnoutly::kHit))) {
            if (!staysVisible(hazard->getID()))
                hazard->setVisible(false);
            if (hazard->getPreventJump())
                runner_->preventJump();
            snoutlyHit(hazard->getDamage());
        }
        if (hazard->getID() != Hazard::kLaserId)
            continue;
        for (const auto& beam : hazard->getLazers()) {
            const Size size = beam->getContentSize();
            // The beam's position is relative to its hazard and the hazard's to the set, so the
            // heights add up. Hazard 300, beam 50, beam height 20 and set -100 give a lower edge
            // of 240.
            const Rect beamBox(
                hazard->getPositionX() + beam->getPositionX() - size.width / 2,
                hazard->getPositionY() + beam->getPositionY() - size.height / 2 + set.getPositionY(),
                size.width, size.height);
            if (!beamBox.intersectsRect(box) || runner_->getStatus(DDSnoutly::kInTheAir))
                continue;
            if (runner_->getStatus(DDSnoutly::kInvulnerable))
                continue;
            hazard->removeLazer(beam.get());
            beam->removeFromParentAndCleanup(true);
            snoutlyHit(Hazard::kLaserDamage);
        }
    }
}

void DashScene::snoutlyHit(int damage) {
    SoundManager::playSound("dropping-1.wav");
    if (runner_)
        runner_->startHit();
    changeMoney(damage);
}

// Timer callback started by update; the elapsed time is not needed.
void DashScene::setProgressCooldown(float) {
    progressCooldown_ = false;
}
