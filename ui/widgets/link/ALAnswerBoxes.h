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
    // An edit that ended with text: the entries named by the box take it (every one, or the first).
    // Returns whether every entry now has an answer; an empty box changes nothing and reports false.
    template <class Entries>
    static bool store(Entries& entries, const engine::EditBox& box, bool everyMatch) {
        const std::string& text = boxText(box);
        if (text.empty())
            return false;
        for (auto& entry : entries) {
            if (entry.guid != boxName(box))
                continue;
            wipeText(entry.answer);
            entry.answer = text;
            if (!everyMatch)
                break;
        }
        return allAnswered(entries);
    }
    template <class Entries>
    static void wipe(Entries& entries, const std::vector<std::shared_ptr<engine::EditBox>>& boxes) {
        for (auto& entry : entries) wipeText(entry.answer);
        wipeBoxes(boxes);
    }

  private:
    static const std::string& boxText(const engine::EditBox& box);
    static const std::string& boxName(const engine::EditBox& box);
    static void wipeText(std::string& text);
    static void wipeBoxes(const std::vector<std::shared_ptr<engine::EditBox>>& boxes);
};
