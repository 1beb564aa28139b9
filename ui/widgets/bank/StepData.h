#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

// One page of a step-by-step entry: its question, the values its controls have given so far (keyed by
// the control's node name, empty while nothing valid is entered), the caller's container of those
// controls and the callback the page calls with itself when its completeness changes.
//
// The container belongs to the caller's layout; the record only points at it, so a page or the step
// controller never keeps a screen's controls alive after the screen has let them go.
struct StepData {
    using Callback = std::function<void(engine::Node*)>;

    std::string title;
    std::map<std::string, std::string> params;
    std::weak_ptr<engine::Node> node;
    Callback callback;

    StepData() = default;
    StepData(const StepData&) = default;
    StepData& operator=(const StepData&) = default;
};
