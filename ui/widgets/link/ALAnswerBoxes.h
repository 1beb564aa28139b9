#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine {
class EditBox;
class Node;
class ScrollView;
}  // namespace engine
class ALNode;

// What the two answer panels share: the scroll view under the header with its content node, the
// masked answer box, and the completion rule.
struct ALAnswerBoxes {
    // A view of `visible` at the panel's origin whose content is `contentHeight` high; `content` is the
    // plain node that carries the rows.
    static std::shared_ptr<engine::ScrollView> addScrollView(ALNode& panel, const engine::Size& visible,
                                                             float contentHeight,
                                                             std::shared_ptr<engine::Node>& content);
    // An answer box of the panel's edit-box size, named by the challenge's guid; answers are secrets,
    // so the box is always masked.
    static std::shared_ptr<engine::EditBox> make(ALNode& panel, const std::string& guid);

    template <class Entries>
    static bool allAnswered(const Entries& entries) {
        for (const auto& entry : entries)
            if (entry.answer.empty())
                return false;
        return true;
    }
};
