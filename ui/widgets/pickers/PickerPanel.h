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

// The pieces of the bottom panel that the picker fields open, named so that others find them: a dark
// layer over the window, a box along the bottom in the panels' slate that holds the picker, and a bar in the
// field's colour on top of the white box with "Done!" in its middle. Sizes are fractions of the
// window (W, H).
//
// An instance holds the pieces one field put up and takes exactly those down again: two panels open
// in one host share the names, so a removal by name could take the other panel's pieces.
class PickerPanel {
  public:
    static constexpr const char* kDarkLayer = "darkLayer";
    static constexpr const char* kWhiteBox = "whiteBox";
    static constexpr const char* kDoneBar = "doneBar";
    static constexpr int kWhiteBoxZ = 100;
    // The box is a sheet of the app's panels (their slate), so an open picker reads as one of them.
    static constexpr engine::Color4B kSheetColor{59, 79, 99, 255};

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

    // The white box into `node` at z-order 100 with its lower-left corner at `lowerLeft`.
    void addWhiteBox(engine::Node& node, const engine::Vec2& lowerLeft);
    // The bar into `host` on top of this panel's white box when that is in `host`, else at its origin.
    void addDoneBar(engine::Node& host, const engine::Color4B& color, int z);
    void addDarkLayer(engine::Node& host, const engine::Vec2& lowerLeft, int z,
                      PickerDarkLayer::TouchHandler onTouch);
    // This panel's white box when it is a child of `node`.
    void removeWhiteBox(engine::Node* node);
    void removeDarkLayer();
    void removeDoneBar();

    std::shared_ptr<engine::ColorLayer> whiteBox() const { return whiteBox_.lock(); }
    std::shared_ptr<PickerDarkLayer> darkLayer() const { return darkLayer_.lock(); }
    std::shared_ptr<engine::ColorLayer> doneBar() const { return doneBar_.lock(); }

  private:
    std::weak_ptr<engine::ColorLayer> whiteBox_;
    std::weak_ptr<engine::ColorLayer> doneBar_;
    std::weak_ptr<PickerDarkLayer> darkLayer_;
};
