#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "games/village/SVBuilding.h"

class SVSite;
class SVTreat;
namespace engine {
class Sprite;
}

// The road along the top of the village, the face of the road plot: the transport kind built there
// drives along it every 15 s (three trips in four), stops at its stop sign, may drop a treat and
// honks, with its headlight on at night. Positions are relative to the strip's own position.
class SVRoadStrip : public engine::Node {
  public:
    static constexpr float kTripInterval = 15.f;
    static constexpr float kFastLeg = 5.f / 3.f;
    static constexpr float kSlowLeg = 5.f;
    static constexpr float kStop = 2.5f;
    static constexpr const char* kDriveKey = "driveVehicle";
    static constexpr const char* kHonk = "cartoondoublehonk.mp3";
    static constexpr const char* kVehicleName = "vehicle";
    static constexpr const char* kLightName = "vehicleLight";

    // `treatDropped` is told of every treat the vehicle drops (the play scene collects them).
    using TreatDropped = std::function<void(SVTreat*)>;
    static std::shared_ptr<SVRoadStrip> create(float scale, SVSite* site, TreatDropped treatDropped = {});
    using Node::init;
    virtual bool init(float scale, SVSite* site);

    void driveVehicle(float dt);
    void updateRoadStrip(SVSite* site);
    float getHeight() const { return roadHeight_; }
    void playEngine();
    void stopEngine() {}
    void treatRoll();
    void generateTreat();

    engine::Sprite* getRoad() const { return road_.get(); }
    engine::Sprite* getVehicle() const { return vehicle_.get(); }
    engine::Sprite* getLight() const { return light_.get(); }
    engine::Sprite* getStopSign() const { return stopSign_.get(); }
    const SVBuilding& getBuilding() const { return building_; }
    // The vehicle's size on the screen.
    engine::Size vehicleSize() const;
    // The picture a trip's vehicle shows: the kind's own, or with a "1" before every '.'.
    static std::string secondPicture(const std::string& fileName);

  private:
    TreatDropped treatDropped_;
    void buildVehicle(bool mayTakeSecondPicture);
    void removeVehicle();

    float scale_ = 1;
    engine::Size win_;
    std::shared_ptr<engine::Sprite> road_;
    float roadHeight_ = 0;
    SVBuilding building_;
    SVSite* site_ = nullptr;
    std::shared_ptr<engine::Sprite> vehicle_, light_, stopSign_;
};
