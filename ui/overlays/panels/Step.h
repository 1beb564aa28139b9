#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// One page of a step-by-step panel: its container node (a direct child of the panel, shown only
// while the page is current), the header shown meanwhile, the names of the values it asks for (only
// their number matters) and the values entered so far, which the subclass writes.
struct Step {
    std::shared_ptr<engine::Node> page;
    std::string prompt;
    std::vector<std::string> fieldNames;
    std::vector<std::string> values;

    // Every field has a value and no value is empty (a page that asks for nothing is complete).
    bool isComplete() const {
        if (values.size() < fieldNames.size())
            return false;
        for (const auto& value : values) {
            if (value.empty())
                return false;
        }
        return true;
    }
};
