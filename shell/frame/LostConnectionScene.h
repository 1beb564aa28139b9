#pragma once
#include <memory>

#include "shell/frame/StyleNode.h"

class ErrorManager;
class LoginData;

namespace engine {
class Scene;
}

// The lost-connection screen: with a login held at entry it tries the saved sign-in again, up to 30
// times, going home at the first success and to the sign-in screen after the last failure; with none
// it shows for 0.5 s and goes to the sign-in screen. It waits on the data manager by the screens'
// polling (each failure shown in the frame's banner first).
class LostConnectionScene : public StyleNode {
  public:
    static constexpr int kMaxAttempts = 30;
    static constexpr const char* kUnlockKey = "delayedUnlock";
    static constexpr float kUnlockDelay = 0.5f;

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<LostConnectionScene> create();
    using StyleNode::init;
    bool init() override;

    void successResponse() override;
    void errorResponse() override;
    virtual void delayedUnlock(float dt);

    int getAttempts() const { return attempts_; }
    const std::shared_ptr<LoginData>& getLoginAtEntry() const { return loginAtEntry_; }
    ErrorManager* getBanner() const { return getErrorMgr(); }

  private:
    int attempts_ = 0;
    int maxAttempts_ = kMaxAttempts;
    std::shared_ptr<LoginData> loginAtEntry_;
};
