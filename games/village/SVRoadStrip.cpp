/*
 * Draws a road across the window and sends one vehicle back and forth along it, pausing at a stop
 * sign where it may drop a treat. A repeating timer starts the trips, and the sign of the
 * vehicle's x decides the direction, so no separate state records which side it rests on.
 * Coordinates are relative to the middle of the road. When the site's building changes, the timer,
 * vehicle, sign and light are replaced while the road stays.
 */
#include "games/village/SVRoadStrip.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameTimers.h"
#include "games/village/SVMain.h"
#include "games/village/SVSite.h"
#include "games/village/SVTreat.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

// The callback is stored after init has already started the first trip. That is early enough,
// because a treat can drop only after the first timed leg has ended.
std::shared_ptr<SVRoadStrip> SVRoadStrip::create(float scale, SVSite* site, TreatDropped treatDropped) {
    auto strip = createNode<SVRoadStrip>(scale, site);
    if (strip)
        strip->treatDropped_ = std::move(treatDropped);
    return strip;
}

// Puts a 1 before each dot, so "car.png" becomes "car1.png"; a name without a dot comes back
// unchanged.
std::string SVRoadStrip::secondPicture(const std::string& fileName) {
    std::string out;
    for (char c : fileName) {
        if (c == '.')
            out += '1';
        out += c;
    }
    return out;
}

bool SVRoadStrip::init(float scale, SVSite* site) {
    if (!Node::init())
        return false;
    scale_ = scale;
    site_ = site;
    building_ = site ? site->getBuilding() : SVBuilding();
    win_ = Director::getInstance()->getWinSize();

    road_ = NodeTools::frameOrEmpty("SVroadtopper.png");
    const Size rs = road_->getContentSize();
    // Stretches the road to the window's width and a tenth of its height; an empty picture is left
    // unscaled to avoid dividing by zero.
    if (rs.width > 0 && rs.height > 0)
        road_->setScale(win_.width / rs.width, 0.1f * win_.height / rs.height);
    road_->setPosition(0, 0);
    addChild(road_, 1);
    // Falls back to the same tenth of the window, so the lanes and the sign keep their places
    // without a road picture.
    roadHeight_ = rs.height > 0 ? rs.height * road_->getScaleY() : 0.1f * win_.height;

    // An empty plot shows the bare road, with no vehicle and no timer.
    if (building_.name == "No")
        return true;
    buildVehicle(true);
    // The first trip is tried at once instead of after a full kTripInterval.
    driveVehicle(0);
    GameTimers::schedule(
        *this, [this](float dt) { driveVehicle(dt); }, kTripInterval, kDriveKey);
    return true;
}

// The size after scaling, which the lane, stop and light positions are worked out from; zero
// without a vehicle.
Size SVRoadStrip::vehicleSize() const {
    if (!vehicle_)
        return Size();
    return Size(vehicle_->getContentSize().width * vehicle_->getScaleX(),
                vehicle_->getContentSize().height * vehicle_->getScaleY());
}

void SVRoadStrip::buildVehicle(bool mayTakeSecondPicture) {
    std::string picture = building_.fileName;
    // Half of the time the second picture is used, and only when the caller allows it: init does,
    // updateRoadStrip does not.
    if (mayTakeSecondPicture && SVMain::rand() % 2 == 1)
        picture = secondPicture(picture);
    vehicle_ = NodeTools::frameOrEmpty(picture);
    vehicle_->setName(kVehicleName);
    vehicle_->setScale(scale_);
    const Size v = vehicleSize();
    // Parked just beyond the left edge: a window 400 wide and a vehicle 60 wide give x = -230. The
    // negative x makes the first trip run to the right.
    vehicle_->setPosition(-0.5f * win_.width - v.width / 2, -0.48f * roadHeight_ + v.height / 2);
    addChild(vehicle_, 2);

    // By day light_ stays null, so later uses test it first.
    if (SceneManager::getDayorNight() == "night") {
        light_ = NodeTools::frameOrEmpty("SVvehiclelight.png");
        light_->setName(kLightName);
        NodeTools::scaleToHeight(*light_, v.height / 2);
        const float lw = light_->getContentSize().width * light_->getScaleX();
        light_->setPosition(vehicle_->getPositionX() + v.width / 2 + lw / 2,
                            vehicle_->getPositionY() - v.height / 4);
        light_->setVisible(false);
        addChild(light_, 2);
    }

    stopSign_ = NodeTools::frameOrEmpty(building_.charName);
    NodeTools::scaleToHeight(*stopSign_, 0.4f * roadHeight_);
    stopSign_->setPosition(-win_.width / 5, -0.25f * roadHeight_);
    addChild(stopSign_, 3);
}

// The shared pointers are reset only after the sprites have left the strip; driveVehicle then
// returns early until a new vehicle is built.
void SVRoadStrip::removeVehicle() {
    for (auto* sprite : {vehicle_.get(), stopSign_.get(), light_.get()})
        if (sprite)
            sprite->removeFromParent();
    vehicle_.reset();
    stopSign_.reset();
    light_.reset();
}

void SVRoadStrip::driveVehicle(float) {
    if (!vehicle_)
        return;
    // A quarter of the timer calls start no trip.
    if (SVMain::rand() % 100 <= 24)
        return;
    // The direction is read from where the vehicle rests, so kTripInterval has to outlast both
    // legs and the stop.
    const float x = vehicle_->getPositionX();
    const float s = stopSign_ ? stopSign_->getPositionX() : 0;
    const Size v = vehicleSize();
    const float lw = light_ ? light_->getContentSize().width * light_->getScaleX() : 0;
    const float w = win_.width;
    auto engineOn = CallFunc::create([this] { playEngine(); });
    auto engineOff = CallFunc::create([this] { stopEngine(); });
    auto roll = CallFunc::create([this] { treatRoll(); });
    if (x < 0) {
        // Rightward trips use the lower lane, with the wheels near the road's bottom edge.
        const float y = -0.48f * roadHeight_ + v.height / 2;
        vehicle_->setPosition(x, y);
        vehicle_->setFlippedX(false);
        // The front halts at the sign: with the sign at -80 and a width of 60 the centre stops at
        // -110, then goes on to 230, off the right edge. The treat roll comes at the halt, before
        // the wait.
        vehicle_->runAction(
            Sequence::create({engineOn, MoveTo::create(kFastLeg, Vec2(s - v.width / 2, y)), engineOff, roll,
                              DelayTime::create(kStop), CallFunc::create([this] { playEngine(); }),
                              MoveTo::create(kSlowLeg, Vec2(0.5f * w + v.width / 2, y)),
                              CallFunc::create([this] { stopEngine(); })}));
        if (light_) {
            const float ly = y - v.height / 4;
            light_->setVisible(true);
            light_->setPosition(x + v.width / 2 + lw / 2, ly);
            light_->setFlippedX(false);
            light_->setOpacity(0);
            light_->runAction(FadeIn::create(0.5f));
            // The same leg and stop times as the vehicle's keep the light just ahead of its front.
            light_->runAction(Sequence::create(
                {MoveTo::create(kFastLeg, Vec2(s + lw / 2, ly)), DelayTime::create(kStop),
                 MoveTo::create(kSlowLeg, Vec2(0.5f * w + v.width + lw / 2, ly)), FadeOut::create(0.5f)}));
        }
    } else if (x > 0) {
        // Leftward trips use the upper lane, the vehicle's bottom on the road's middle line.
        const float y = v.height / 2;
        vehicle_->setPosition(x, y);
        vehicle_->setFlippedX(true);
        // The legs swap places, since the long stretch to the sign now comes first.
        vehicle_->runAction(
            Sequence::create({engineOn, MoveTo::create(kSlowLeg, Vec2(s + v.width / 2, y)), engineOff, roll,
                              DelayTime::create(kStop), CallFunc::create([this] { playEngine(); }),
                              MoveTo::create(kFastLeg, Vec2(-0.5f * w - v.width / 2, y)),
                              CallFunc::create([this] { stopEngine(); })}));
        if (light_) {
            const float ly = y - v.height / 4;
            light_->setVisible(true);
            light_->setPosition(x - v.width / 2 - lw / 2, ly);
            light_->setFlippedX(true);
            light_->setOpacity(0);
            light_->runAction(FadeIn::create(0.5f));
            light_->runAction(Sequence::create(
                {MoveTo::create(kSlowLeg, Vec2(s - lw / 2, ly)), DelayTime::create(kStop),
                 MoveTo::create(kFastLeg, Vec2(-0.5f * w - v.width - lw / 2, ly)), FadeOut::create(0.5f)}));
        }
    }
}

void SVRoadStrip::playEngine() {
    SoundManager::playSound(kHonk);
}

void SVRoadStrip::treatRoll() {
    // 26 of 100 draws drop a treat, and none does while the site's last one is still out.
    if (SVMain::rand() % 100 > 73 && site_ && !site_->hasTreat())
        generateTreat();
}

void SVRoadStrip::generateTreat() {
    if (!site_ || !vehicle_)
        return;
    // The flag goes up before the treat is made and is taken back on failure; otherwise treatRoll
    // would refuse this site from then on.
    site_->updateTreat(true);
    SoundManager::playSound("laser1.wav");
    auto treat = SVTreat::create(0.1f * win_.width, site_->getTreatName(), SVSite::kRoadPlot);
    if (!treat) {
        site_->updateTreat(false);
        return;
    }
    const Size v = vehicleSize();
    // Converts strip coordinates to the parent's, which relies on the strip sitting at half the
    // window's width and 0.93 of its height.
    treat->setPosition(0.5f * win_.width + vehicle_->getPositionX() + treat->getWidth() / 2,
                       0.93f * win_.height + vehicle_->getPositionY());
    // The parent keeps the treat alive after this method returns, so the strip must already be on
    // the scene.
    if (Node* parent = getParent())
        parent->addChild(treat, 9);
    treat->runAction(MoveBy::create(0.5f, Vec2(0, -3 * v.height)));
    if (treatDropped_)
        treatDropped_(treat.get());
}

void SVRoadStrip::updateRoadStrip(SVSite* site) {
    if (!site)
        return;
    const SVBuilding next = site->getBuilding();
    // With the same building only the site pointer is renewed, and a trip under way carries on.
    if (next.name == building_.name) {
        site_ = site;
        return;
    }
    if (building_.name != "No") {
        // The old timer goes first, so that the new vehicle is not driven by two.
        unscheduleAll();
        removeVehicle();
    }
    site_ = site;
    building_ = next;
    if (building_.name == "No")
        return;
    buildVehicle(false);
    // Unlike in init, the new vehicle waits one kTripInterval before its first try.
    GameTimers::schedule(
        *this, [this](float dt) { driveVehicle(dt); }, kTripInterval, kDriveKey);
}
