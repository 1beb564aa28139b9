#pragma once
#include <memory>

#include "engine/scene/Node.h"

// Put into every new scene under "clearPicks": 0.2 s after the scene enters the stage it clears the
// picker-open and overlay-open flags, which a widget of the old screen may have raised during the
// effect, and removes itself.
class PickerClearer : public engine::Node {
  public:
    static constexpr const char* kName = "clearPicks";
    static constexpr const char* kKey = "clearPickers";
    static constexpr float kDelay = 0.2f;

    static std::shared_ptr<PickerClearer> create();
    void clearPickers(float dt = 0);
};
