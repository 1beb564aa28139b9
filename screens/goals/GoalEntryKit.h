#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class GenericButton;
class MoneyEditBox;
class OverlayBox;

// What the two goal entry panels share: their heading with its orange rule, the money box in button
// mode, and the dimming of "Set it!" while the amount is 0.
namespace GoalEntryKit {
// The heading at (0, 0.42 H) with its rule; the rule's lower edge.
float addTitle(OverlayBox& panel, const std::string& text, const engine::Size& size);
// A wrapped, centred prompt `below` the given y (its centre 0.5 + `gap` of its height lower).
std::shared_ptr<engine::Label> addPrompt(OverlayBox& panel, const std::string& text, float width, float ruleY,
                                         float gap, const engine::Size& size);
std::shared_ptr<MoneyEditBox> addMoneyBox(OverlayBox& panel, const std::string& picture, float promptY,
                                          float promptHeight, float promptGap, float boxGap,
                                          const engine::Size& size);
// "Set it!" enabled at full opacity for an amount, refused and dimmed to 155 for 0.
void dimSubmitFor(GenericButton* button, double amount);
}  // namespace GoalEntryKit
