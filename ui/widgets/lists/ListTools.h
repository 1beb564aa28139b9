#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Label;
class Node;
class ScrollView;
class Touch;
}  // namespace engine

// What the scrolling lists and their rows share: the body-text label with the app's grey shadow,
// the rectangles the visible-window rule compares, and the byte-limited text cut.
class ListTools {
  public:
    static constexpr engine::Color4B kShadow{88, 89, 91, 225};

    // A white TTF label with the grey shadow (offset (1, -1), blur 1).
    static std::shared_ptr<engine::Label> shadowedLabel(
        const std::string& text, const std::string& font, float size, const engine::Size& dimensions,
        engine::TextHAlignment h = engine::TextHAlignment::LEFT,
        engine::TextVAlignment v = engine::TextVAlignment::TOP);

    // The lists' vertical scroll view named "scrollView": at (0, 0) by its lower-left corner, the
    // given size, touch and bounce on, every scroll event passed to `listener`.
    static std::shared_ptr<engine::ScrollView> listScrollView(
        const engine::Size& size, std::function<void(engine::Node*, int)> listener);

    // Puts a list's row where a filter wants it: shown, visible at the end of the scroll view's rows
    // (when it was not there); filtered out, invisible under the list node. Moved without clean-up,
    // since a clean-up would drop the row's touch listener for good.
    static void placeFilteredRow(const std::shared_ptr<engine::Node>& row, engine::ScrollView& view,
                                 engine::Node& list, bool shown);

    // The node's content size centred on its position, in window coordinates.
    static engine::Rect centredWorldRect(const engine::Node& node);
    // The node's content width centred on its position, its content height below it.
    static engine::Rect hangingWorldRect(const engine::Node& node);
    // The node's own content box (from its origin), in window coordinates.
    static engine::Rect ownWorldRect(const engine::Node& node);
    // The window-space bounding box of a rectangle given in the node's space.
    static engine::Rect toWorld(const engine::Node& node, const engine::Rect& local);

    // Whether two rectangles share some area (touching edges do not count).
    static bool overlaps(const engine::Rect& a, const engine::Rect& b);
    // Enables the rows that share some area with the view's window and disables the rest.
    template <class Rows>
    static void enableRowsInWindow(const engine::Node& view, const Rows& rows) {
        const engine::Rect window = ownWorldRect(view);
        for (const auto& row : rows) row->setEnabled(overlaps(centredWorldRect(*row), window));
    }

    // The first `bytes` bytes of the text, moved back to a character boundary so a cut never
    // leaves half of a UTF-8 sequence.
    static std::string cutBytes(const std::string& text, size_t bytes);

    // Whether a touch's point is hidden by a clipping ancestor (a scroll view's window).
    static bool clippedAway(const engine::Node& node, const engine::Touch& touch);
};
