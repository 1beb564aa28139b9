#pragma once
// Small screens on the frame for the frame's own tests: one that counts its responses and notes whether
// its poll was still scheduled when each came.
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "shell/frame/StyleNode.h"
#include "support/TestScreens.h"

namespace framekit {

class CountingScreen : public StyleNode {
  public:
    using StyleNode::init;
    bool init() override { return StyleNode::init(); }
    void successResponse() override {
        ++successes;
        pollScheduledAtResponse = isScheduled(kPollKey);
    }
    void errorResponse() override {
        ++errors;
        pollScheduledAtResponse = isScheduled(kPollKey) || isScheduled(kStylePollKey);
    }
    void styleSuccessResponse() override {
        ++styleSuccesses;
        pollScheduledAtResponse = isScheduled(kStylePollKey);
    }
    int successes = 0;
    int errors = 0;
    int styleSuccesses = 0;
    bool pollScheduledAtResponse = true;
};

// Registers a counting screen under `title`; `last` keeps the newest one built.
inline void registerCounting(const std::string& title, CountingScreen** last) {
    testkit::setScreenBuilder(title, [last] {
        auto scene = engine::Scene::create();
        auto screen = engine::createNode<CountingScreen>();
        scene->addChild(screen);
        if (last)
            *last = screen.get();
        return scene;
    });
}

}  // namespace framekit
