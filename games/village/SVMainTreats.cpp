// The village's daily pay-out and its treats: the roll every 15 s, making, ageing, collecting and
// sweeping them.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/DateManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "games/village/SVMain.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSite.h"
#include "games/village/SVTreat.h"
#include "games/village/SVVillage.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
// Pays the village's net income for the days since the last recorded date and carries treats
// through their life. A site's treat flag goes up when a treat is made and down when it expires or
// is collected, which lets that site roll again. Finished treats pass from treats_ to removal_,
// and the frame update takes them off the scene later. Points go through SceneManager, with
// points_ as the scene's own copy.
constexpr int kMaxDaysPaid = 7;
// Measured by sweepTimer_, which grows only while removal_ holds something.
constexpr float kSweepSeconds = 30.f;
}  // namespace

std::string SVMain::getLastDate() const {
    return SVSaveData::readRow(SVSaveData::dateKey(prefix_));
}

void SVMain::checkIfApply() {
    const std::string last = getLastDate();
    const std::string today = DateManager::getTodaysDateDB();
    // With no stored date one day is paid. The clamp turns a gap of 10 days into 7 and a negative
    // one into 0.
    const int due = last.empty() ? 1 : DateManager::getNumDaysBetween(last, today);
    const int days = std::clamp(due, 0, kMaxDaysPaid);
    const int net = panel_ ? panel_->getNet() : 0;
    points_ = SceneManager::getPigPoints();
    for (int i = 0; i < days; ++i) points_ += net;
    SceneManager::setPigPoints(points_);
    // Read back so that points_ matches what SceneManager now holds.
    points_ = SceneManager::getPigPoints();
    // Saved at once: the date row below is, and a pay-out kept only in memory would be lost (or a
    // loss escaped) by leaving with the back key.
    if (days > 0)
        SceneManager::savePigPoints();
    if (panel_)
        panel_->updateVillage(sites_);
    if (days > 0) {
        for (auto* site : sites_)
            if (site && site->getSitePos() != SVSite::kRoadPlot && site->isTreat())
                generateTreat(site);
    }
    // Queued even when nothing was paid; the next call counts its days from this date.
    SVSaveData::queueDate(prefix_, today);
}

void SVMain::updateTreatRoll(float) {
    for (auto* site : sites_) {
        if (!site || site->getSitePos() == SVSite::kRoadPlot || !site->isTreat())
            continue;
        // 26 of the 101 values pass. generateTreat itself turns away a site whose treat is still
        // out.
        if (getRandomIntInRange(0, 100) <= 25)
            generateTreat(site);
    }
}

void SVMain::generateTreat(SVSite* site) {
    if (!site || site->hasTreat())
        return;
    SoundManager::playSound("laser1.wav");
    const std::string picture = site->getTreatName() == "No" ? "SVplus.png" : site->getTreatName();
    site->updateTreat(true);
    auto treat = SVTreat::create(0.75f * plotSize_, picture, site->getSitePos());
    if (!treat) {
        // Nothing to collect or to expire would ever clear the flag again.
        site->updateTreat(false);
        return;
    }
    treat->setPosition(site->getPosition());
    addChild(treat, 9);
    Vec2 drift;
    if (site->getSitePos() == SVSite::kMayorPlot) {
        // The draws go into locals to fix their order. With a plotSize_ of 90, m is 45 and dx and
        // dy range from 30 to 74; r3 and r4 choose the signs, giving four diagonal directions. The
        // minimum of 1 for m prevents a modulo by zero on tiny plots.
        const int r1 = rand(), r2 = rand(), r3 = rand(), r4 = rand();
        const int m = std::max(1, static_cast<int>(0.5f * plotSize_));
        const float dx = float(r1 % m) + plotSize_ / 3;
        const float dy = float(r2 % m) + plotSize_ / 3;
        drift = Vec2(r3 % 2 ? -dx : dx, r4 % 2 ? -dy : dy);
    } else {
        // Half of the way to the screen centre: a plot at x 100 on a width of 400 sends its treat
        // 50 to the right.
        drift = Vec2((0.5f * w_ - site->getPositionX()) / 2, (0.5f * h_ - site->getPositionY()) / 2);
    }
    treat->runAction(MoveBy::create(0.5f, drift));
    treats_.push_back(treat.get());
}

// Gives a treat made elsewhere the same ageing, collecting and sweeping as those from
// generateTreat.
void SVMain::addTreat(SVTreat* treat) {
    if (treat)
        treats_.push_back(treat);
}

// A treat that is not in treats_ is skipped, so it cannot enter removal_ twice.
void SVMain::eraseTreats(const std::vector<SVTreat*>& treats) {
    for (auto* treat : treats) {
        auto it = std::find(treats_.begin(), treats_.end(), treat);
        if (it == treats_.end())
            continue;
        treats_.erase(it);
        removal_.push_back(treat);
    }
}

void SVMain::update(float dt) {
    // Treats neither age nor get swept while an overlay is open.
    if (!ready_ || overlayOpen_)
        return;
    // Gathered first, because eraseTreats changes treats_ and would invalidate the loop's
    // iterators.
    std::vector<SVTreat*> expired;
    for (auto* treat : treats_) {
        treat->update(dt);
        if (treat->getIsExpiring())
            expired.push_back(treat);
    }
    for (auto* treat : expired)
        if (auto* site = getSite(treat->getSiteNum()))
            site->updateTreat(false);
    eraseTreats(expired);
    if (!removal_.empty())
        sweepTimer_ += dt;
    if (sweepTimer_ > kSweepSeconds) {
        // Once past, every later frame sweeps too: a collected treat leaves at once.
        for (auto* treat : removal_) treat->removeFromParent();
        // Removal can destroy the nodes, so their pointers are dropped in the same pass.
        removal_.clear();
    }
}

bool SVMain::collectTreatAt(const Vec2& point) {
    for (auto* treat : treats_) {
        if (treat->getIsExpiring())
            continue;
        if (std::fabs(treat->getPositionX() - point.x) < treat->getWidth() &&
            std::fabs(treat->getPositionY() - point.y) < treat->getHeight()) {
            collectTreat(treat);
            // Must return here: collectTreat has erased from treats_, so the loop cannot continue.
            return true;
        }
    }
    return false;
}

void SVMain::collectTreat(SVTreat* treat) {
    SoundManager::playSound("coins.wav");
    treat->fadeTreat(1.f);
    if (auto* site = getSite(treat->getSiteNum()))
        site->updateTreat(false);
    // Two points a star with a floor of 2: no stars pay 2, five pay 10.
    const int reward = std::max(2, 2 * (panel_ ? panel_->getStars() : 0));
    std::string text = "+";
    text += std::to_string(reward);
    auto label = Label::createWithTTF(text, kLabelFont, 0.05f * h_, Size(2 * treat->getWidth(), 0.1f * h_),
                                      TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setTextColor(Color4B(255, 186, 0, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 1);
    label->setPosition(treat->getPosition());
    addChild(label, 10);
    label->runAction(MoveBy::create(1.5f, Vec2(0, 0.1f * h_)));
    // Runs alongside the rise above; both take 1.5 s, then the label removes itself.
    label->runAction(Sequence::create({FadeOut::create(1.5f), RemoveSelf::create()}));
    treat->setIsExpiring(true);
    eraseTreats({treat});
    SceneManager::setPigPoints(SceneManager::getPigPoints() + reward);
    points_ = SceneManager::getPigPoints();
    SceneManager::savePigPoints();
    if (panel_)
        panel_->updateVillage(sites_);
}
