#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

class LabeledButton;
class TopAndBotBars;

namespace engine {
class Node;
}

// What the parent's two chore screens build alike: the time-of-day icons of a row, a bottom-row
// button, and the note with its "New Player" button that stands in for a family without children.
class ParentChoresKit {
  public:
    using Callback = std::function<void(engine::Node*)>;

    ParentChoresKit() = delete;

    // The measures the screens lay out from: the window (W, H), the design box (bw, bh), the frame's
    // bar bounds, the height S of the bottom scape band and the slide-in panel size Q.
    struct FrameMeasures {
        float W = 0, H = 0, bw = 0, bh = 0, top = 0, bot = 0, scape = 0, S = 0;
        engine::Size Q;
    };
    static FrameMeasures measure(const TopAndBotBars& bars);

    // "ANY" shows both icons, an empty value none, any other value its own.
    static std::vector<std::string> iconsFor(const std::string& timeOfDay);

    // One button of a bottom row: a labelled picture button from sprite frames or image files, sized,
    // placed, tagged with the set it belongs to and added to `layer` at z 6; null when its picture is
    // missing.
    struct ButtonLayout {
        std::string label;
        std::string normal;
        std::string selected;
        bool frames = false;
        engine::Size size;
        engine::Vec2 position;
        int tag = 0;
        bool visible = true;
    };
    // The callback receives the button pressed.
    static std::shared_ptr<LabeledButton> addBottomButton(engine::Node& layer, const ButtonLayout& layout,
                                                          std::function<void(LabeledButton*)> callback);

    // The note in white at (0.5 W, 0.65 H), wrapped to `width`, and the "New Player" button of size
    // `buttonSize` just below it, both at z 6.
    static void addEmptyFamily(engine::Node& layer, const std::string& note, float fontSize, float width,
                               const engine::Size& buttonSize, Callback newPlayer);
};
