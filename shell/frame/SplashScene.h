#pragma once
#include <memory>

#include "shell/frame/StyleNode.h"

namespace engine {
class Scene;
}
class DataManager;

// The start screen ("Welcome!"): shows the frame and the "powered by" logo, runs the date self-test,
// then loads the sub-owners and the sign-in saved on the device and goes home (signed in) or to the
// sign-in screen. The first error retries the saved sign-in once; the second goes to sign-in.
class SplashScene : public StyleNode {
  public:
    static constexpr const char* kStartKey = "getSubOwners";
    static constexpr float kStartDelay = 0.25f;
    // The splash's own pictures (its bars, scenery and corner buttons): a small sheet that decodes
    // long before the navigation sheet, so the start-up shows the splash without waiting for that.
    static constexpr const char* kSheet = "SplashSpriteSheet.plist";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<SplashScene> create();

    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    // The one-shot start, 0.25 s after init.
    void getSubOwners(float dt);

    bool getRetried() const { return retried_; }
    engine::Sprite* getPoweredByLogo() const { return poweredBy_.get(); }

  private:
    void showBanner(DataManager& manager);

    bool retried_ = false;
    std::shared_ptr<engine::Sprite> poweredBy_;
};
