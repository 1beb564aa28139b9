#pragma once
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "ui/widgets/pickers/PickerDarkLayer.h"

namespace engine {
class ColorLayer;
class Node;
}  // namespace engine
class GenericButton;

// The pieces of the bottom panel that the picker fields open, found again by their names: a dark
// layer over the window, a white box along the bottom that holds the picker, and a bar in the
// field's colour on top of the white box with "Done!" in its middle. Sizes are fractions of the
// window (W, H).
class PickerPanel {
  public:
    static constexpr const char* kDarkLayer = "darkLayer";
    static constexpr const char* kWhiteBox = "whiteBox";
    static constexpr const char* kDoneBar = "doneBar";
    static constexpr int kWhiteBoxZ = 100;

    // W by 0.25 H on a window wider than 0.57 of its height, else W by 0.4 H.
    static engine::Size whiteBoxSize();
    // W by 0.11 H.
    static engine::Size doneBarSize();
    // "Done!": 0.35 of the design box's width by 0.65 of the bar's height.
    static engine::Size doneButtonSize();
    // The height above the white box's bottom where "Done!" is centred: the middle of the bar.
    static float doneCentreY(float whiteBoxHeight);

    // Unplaced pieces, coloured, sized and named.
    static std::shared_ptr<engine::ColorLayer> makeWhiteBox();
    static std::shared_ptr<engine::ColorLayer> makeDoneBar(const engine::Color4B& color);
    static std::shared_ptr<PickerDarkLayer> makeDarkLayer(PickerDarkLayer::TouchHandler onTouch);

    // Whether a window point lies above the top edge of "Done!".
    static bool isAboveDone(const GenericButton& done, const engine::Vec2& windowPoint);
};
