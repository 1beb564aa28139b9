/*
 * Supplies the pieces the scrolling lists share: label and scroll view construction, moving rows
 * in and out of a filter, and the geometry for deciding what is visible or touchable. The
 * rectangle helpers differ in where a node's position or origin lies, and give world coordinates
 * so that overlaps can compare nodes from different parents. The functions keep no state of their
 * own.
 */
#include "ui/widgets/lists/ListTools.h"

#include <algorithm>

#include "core/StringTools.h"
#include "core/UITools.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"

using namespace engine;

std::shared_ptr<Label> ListTools::shadowedLabel(const std::string& text, const std::string& font, float size,
                                                const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto label = Label::createWithTTF(text, font, size, dimensions, h, v);
    if (!label)
        return nullptr;
    label->setTextColor(Color4B::white());
    label->enableShadow(kShadow, Size(1, -1), 1);
    return label;
}

// The listener must not be empty, as it is called without a check. Anchor and position put the
// view's lower-left corner on the list node's origin.
std::shared_ptr<ScrollView> ListTools::listScrollView(const Size& size,
                                                      std::function<void(Node*, int)> listener) {
    auto view = UITools::getStandardSVConfig(size, size);
    if (!view)
        return nullptr;
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);
    view->addEventListener([listener = std::move(listener)](Node* sender, ScrollView::EventType type) {
        listener(sender, int(type));
    });
    return view;
}

void ListTools::placeFilteredRow(const std::shared_ptr<Node>& row, ScrollView& view, Node& list, bool shown) {
    Node* target = shown ? view.getInnerContainer() : &list;
    // A row already in place is left alone, so it keeps its place among its siblings. The test
    // relies on view.addChild putting rows into the inner container.
    if (row->getParent() == target && row->isVisible() == shown)
        return;
    // Detached without cleanup because the row is added again just below; the caller's pointer
    // keeps it alive in between.
    if (row->getParent())
        row->getParent()->removeChild(row.get(), false);
    row->setVisible(shown);
    if (shown)
        view.addChild(row, 2);
    else
        list.addChild(row, 0);
}

// Takes the bounding box of all four corners, since a rotated or mirrored node can swap which
// corner is lowest: a 100 by 40 area turned by 90 degrees becomes 40 by 100.
Rect ListTools::toWorld(const Node& node, const Rect& local) {
    const Vec2 corners[4] = {
        node.convertToWorldSpace({local.origin.x, local.origin.y}),
        node.convertToWorldSpace({local.origin.x + local.size.width, local.origin.y}),
        node.convertToWorldSpace({local.origin.x, local.origin.y + local.size.height}),
        node.convertToWorldSpace({local.origin.x + local.size.width, local.origin.y + local.size.height}),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// For nodes positioned by their centre: at (150, 400) with size 300 by 40 it spans x 0 to 300 and
// y 380 to 420. The position is in the parent's space, so the parent converts it, and the node's
// own scale and rotation do not count.
Rect ListTools::centredWorldRect(const Node& node) {
    const Size& s = node.getContentSize();
    const Vec2& p = node.getPosition();
    const Rect local(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
    return node.getParent() ? toWorld(*node.getParent(), local) : local;
}

// For nodes positioned by the middle of their top edge: at y 400 and 40 high, it spans 360 to 400.
Rect ListTools::hangingWorldRect(const Node& node) {
    const Size& s = node.getContentSize();
    const Vec2& p = node.getPosition();
    const Rect local(p.x - s.width / 2, p.y - s.height, s.width, s.height);
    return node.getParent() ? toWorld(*node.getParent(), local) : local;
}

// For nodes whose origin is their lower-left corner; here the node's own transform does count.
Rect ListTools::ownWorldRect(const Node& node) {
    const Size& s = node.getContentSize();
    return toWorld(node, Rect(0, 0, s.width, s.height));
}

// Strict comparisons: a row spanning 300 to 340 does not overlap a window spanning 0 to 300, but
// one starting at 299 does.
bool ListTools::overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

std::string ListTools::cutBytes(const std::string& text, size_t bytes) {
    return text.substr(0, StringTools::utf8SafeCut(text, bytes));
}

bool ListTools::clippedAway(const Node& node, const Touch& touch) {
    return !ClippingArea::isPointVisibleThroughAncestors(node, touch.getLocation());
}
