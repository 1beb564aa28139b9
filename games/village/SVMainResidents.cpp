// The village's residents: made at set-up for the grid plots, walking every 30 s, tapped for points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/village/SVCharacter.h"
#include "games/village/SVMain.h"
#include "games/village/SVSite.h"
#include "games/village/SVVillage.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

// Keeps residents and their shadows in two parallel lists, residents_ and shadows_, that share an
// index. Set-up makes a hidden pair for those of the first nine plots that have a character. The
// walk update then plans a resident's whole outing ahead as delayed actions on one timeline: door,
// steps, and going back in. Taps are tested against residents whose hit points are above zero; a
// hit uses up one point and pays a reward into SceneManager's total.
constexpr float kStepSeconds = 3.f;

// Runs `then` on `node` after `delay` seconds.
void after(Node& node, float delay, const std::shared_ptr<FiniteTimeAction>& then) {
    node.runAction(Sequence::create(DelayTime::create(delay), then));
}

}  // namespace

void SVMain::createCharacters() {
    // Both lists are emptied together because updateCharacters pairs them by index.
    residents_.clear();
    shadows_.clear();
    for (int p = 0; p < 9 && p < int(sites_.size()); ++p) {
        SVSite* site = sites_[size_t(p)];
        if (!site || site->getCharName() == "No")
            continue;
        // createCharacter returns null before it adds a shadow, so a failed resident leaves the
        // two lists the same length.
        if (auto* resident = createCharacter(site))
            residents_.push_back(resident);
    }
}

SVCharacter* SVMain::createCharacter(SVSite* site) {
    int count = 0;
    // The new resident is not in the list yet, so the first for a site name counts 0 and the third
    // counts 2, which picks the picture ending in "2.png".
    for (auto* resident : residents_) count += resident->getBuildingName() == site->getName();
    std::string name;
    if (site->getCharName() == SVCharacter::kMascot) {
        name = SVCharacter::kMascot;
    } else {
        // The first five residents of a kind wear pictures 0 to 4, later ones one of 1 to 4.
        if (count > 4)
            count = rand() % 4 + 1;
        name = site->getCharName() + std::to_string(count) + ".png";
    }
    auto resident = SVCharacter::create(0.57f * villageScale_, name, site->getBuilding());
    if (!resident)
        return nullptr;
    resident->setPosition(site->getPosition());
    // Starts hidden at its plot; updateCharacters fades it in when an outing begins.
    resident->fadeCharOut(0);
    addChild(resident, 6);

    auto shadow = Sprite::createWithSpriteFrameName("SVshadow.png");
    if (!shadow)
        shadow = Sprite::create();
    // The empty fallback sprite may have no width, so the width is tested before it is divided by.
    const float frameWidth = shadow->getContentSize().width;
    if (frameWidth > 0)
        shadow->setScaleX(resident->getWidth() / frameWidth);
    shadow->setPosition(resident->getPositionX(), resident->getPositionY() - resident->getHeight() / 2);
    shadow->setOpacity(0);
    shadow->setName("residentShadow");
    addChild(shadow, 5);
    // The scene keeps both nodes alive through addChild. The lists hold plain pointers, so a node
    // must not be destroyed while it is still listed.
    shadows_.push_back(shadow.get());
    return resident.get();
}

void SVMain::updateCharacters(float) {
    if (sites_.size() < 9)
        return;
    const int y4 = int(sites_[4]->getPositionY());
    const int y8 = int(sites_[8]->getPositionY());
    // The grid spacing is measured from the plots themselves: with plot 4 at y 300 and plot 8 at y
    // 420, a row step is 120.
    const int dy = y8 - y4;
    const int dx = int(sites_[2]->getPositionX() - sites_[4]->getPositionX());
    const float middle = 0.5f * w_;
    // Carried from one resident to the next, not reset, so that the outings are staggered.
    float t = 0;
    for (size_t i = 0; i < residents_.size() && i < shadows_.size(); ++i) {
        SVCharacter* resident = residents_[i];
        Sprite* shadow = shadows_[i];
        const int r = getRandomIntInRange(0, 100);
        // 35 of the 101 possible values keep a resident where it is.
        if (r <= 34 || resident->isActing())
            continue;
        // The node does not move while the outing is being planned, so cx and cy track where it
        // will stand after the steps queued so far.
        int cx = int(resident->getPositionX());
        int cy = int(resident->getPositionY());
        if (soundOn_) {
            for (SVSite* site : sites_) {
                if (int(site->getPositionX()) == cx && int(site->getPositionY()) == cy &&
                    site->getName() != "No") {
                    after(*resident, t, CallFunc::create([this] { playDoorOpen(); }));
                    break;
                }
            }
        }
        // The same draw, now 35 to 100, gives 0 to 5 steps: 40 gives 4, and 36 gives 0, an outing
        // that shows the resident for one step's time without walking.
        const int steps = r % 6;
        resident->scheduleHPChange(steps, t);
        resident->fadeCharIn(t);
        after(*shadow, t, FadeTo::create(0.5f, 60));
        for (int k = 0; k < steps; ++k) {
            if (getRandomIntInRange(0, 1) == 0) {
                // A row step: down from the top row, up from the bottom row, either way from the middle.
                int d;
                if (cy >= y8)
                    d = -dy;
                else if (cy != y4)
                    d = dy;
                else
                    d = getRandomIntInRange(0, 1) == 1 ? -dy : dy;
                after(*resident, t, MoveBy::create(kStepSeconds, Vec2(0, float(d))));
                after(*shadow, t, MoveBy::create(kStepSeconds, Vec2(0, float(d))));
                cy += d;
                // Six half-second turns fill the 3 s step and add up to zero, so the resident ends
                // upright.
                after(*resident, t,
                      Sequence::create(RotateBy::create(0.5f, -5), RotateBy::create(0.5f, 10),
                                       RotateBy::create(0.5f, -10), RotateBy::create(0.5f, 10),
                                       RotateBy::create(0.5f, -10), RotateBy::create(0.5f, 5)));
            } else {
                // A column step: left from the right column, right from the left one, either way between.
                int d;
                if (float(cx) >= middle + plotSize_)
                    d = -dx;
                else if (float(cx) <= middle - plotSize_)
                    d = dx;
                else
                    d = getRandomIntInRange(0, 1) == 1 ? -dx : dx;
                cx += d;
                resident->flipCharacterX(t, d > 0);
                const int hop = int(resident->getYAdjust() / 7);
                Sequence::Actions hops;
                // Twelve quarter-second hops fill the step. Up and down alternate and cancel out:
                // a d of 120 moves 10 per hop and ends at the starting height.
                for (int j = 0; j < 12; ++j)
                    hops.push_back(
                        MoveBy::create(0.25f, Vec2(float(d) / 12, float(j % 2 == 0 ? hop : -hop))));
                after(*resident, t, Sequence::create(std::move(hops)));
                after(*shadow, t, MoveBy::create(kStepSeconds, Vec2(float(d), 0)));
            }
            // t stops at the start of the last step, so t + kStepSeconds is the end of the walk.
            // Three steps from 0 begin at 0, 3 and 6 and end at 9.
            if (k < steps - 1)
                t += kStepSeconds;
        }
        // Going in at whatever building the walk ends on.
        for (SVSite* site : sites_) {
            if (std::fabs(site->getPositionX() - float(cx)) > plotSize_ ||
                std::fabs(site->getPositionY() - float(cy)) > plotSize_ || site->getName() == "No")
                continue;
            if (soundOn_)
                after(*resident, t + kStepSeconds, CallFunc::create([this] { playDoorClose(); }));
            // Mirrors the +steps scheduled at the start. With no building in reach this is not
            // run, and the resident stays outdoors.
            resident->scheduleHPChange(-steps, t + kStepSeconds);
            resident->fadeCharOut(t + kStepSeconds);
            after(*shadow, t + kStepSeconds, FadeTo::create(0.05f, 0));
        }
        // The next outing starts 1, 1.5 or 3 s after this one's last step began, so two can
        // overlap: after a last step at 6 it starts at 7, 7.5 or 9.
        t += kStepSeconds / float(rand() % 3 + 1);
    }
}

void SVMain::flashCharacter(SVCharacter* resident) {
    if (!resident)
        return;
    SoundManager::playSound("coins.wav");
    resident->flashCharacter(0);
    resident->setHitPoints(resident->getHitPoints() - 1);
    // Integer division: 10 stars pay 10 / 4 + 2 = 4, while 3 stars or no panel pay 2.
    const int reward = std::max(2, (panel_ ? panel_->getStars() : 0) / 4 + 2);
    char text[16];
    std::snprintf(text, sizeof text, "+%d", reward);
    auto label = Label::createWithTTF(text, kLabelFont, 0.05f * h_, Size(1.5f * plotSize_, 0.1f * h_),
                                      TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setTextColor(Color4B::white());
    label->enableOutline(Color4B(0, 0, 0, 255), 1);
    label->setPosition(resident->getPosition());
    label->setName(kRewardName);
    label->runAction(
        Sequence::create(Spawn::create(MoveBy::create(1.5f, Vec2(0, 0.1f * h_)), FadeOut::create(1.5f)),
                         RemoveSelf::create()));
    addChild(label, 10);
    // Starts from SceneManager's total, not from points_, so a stale copy here cannot overwrite
    // it.
    points_ = SceneManager::getPigPoints() + reward;
    SceneManager::setPigPoints(points_);
    SceneManager::savePigPoints();
    if (panel_)
        panel_->updatePigPoints();
}

void SVMain::playDoorOpen() {
    SoundManager::playSound("door-open-4.wav");
}

void SVMain::playDoorClose() {
    SoundManager::playSound("doorclose.wav");
}

// The reach is 0.75 of the size either way from the centre, a box one and a half times the
// resident. The first match in list order takes the tap, and true reports that it was used.
bool SVMain::touchCharacters(const Vec2& point) {
    for (SVCharacter* resident : residents_) {
        if (resident->getHitPoints() <= 0)
            continue;
        const Vec2 at = resident->getPosition();
        if (std::fabs(point.x - at.x) <= 0.75f * resident->getWidth() &&
            std::fabs(point.y - at.y) <= 0.75f * resident->getHeight()) {
            flashCharacter(resident);
            return true;
        }
    }
    return false;
}
