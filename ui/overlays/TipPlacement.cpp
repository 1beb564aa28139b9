#include "ui/overlays/TipPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/lists/ListTools.h"
#include "ui/widgets/meters/TopMeterContainer.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

float overlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.f;
}

// Where two boxes overlap; empty where they do not.
Rect common(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    return Rect(minX, minY, std::max(0.f, std::min(a.getMaxX(), b.getMaxX()) - minX),
                std::max(0.f, std::min(a.getMaxY(), b.getMaxY()) - minY));
}

bool inside(const Rect& box, const Rect& area) {
    constexpr float e = 0.5f;
    return box.getMinX() >= area.getMinX() - e && box.getMinY() >= area.getMinY() - e &&
           box.getMaxX() <= area.getMaxX() + e && box.getMaxY() <= area.getMaxY() + e;
}

// How far a span [low, high] must move to lie within [from, to], no farther than `most` either way.
float slideInto(float low, float high, float from, float to, float most) {
    float shift = 0.f;
    if (low < from)
        shift = from - low;
    else if (high > to)
        shift = to - high;
    return std::clamp(shift, -most, most);
}

// A node's content rectangle in window points.
Rect contentBox(const engine::Node& node) {
    return ListTools::ownWorldRect(node);
}

// What a node draws: its visible pictures, colour layers and texts sized to their words (a text laid
// out in a set width may stand far wider than its words; such texts count only where nothing else
// draws); a scrolled list shows only its window.
void unionDrawn(const engine::Node& node, bool setWidthTexts, Rect& box, bool& have) {
    if (!node.isVisible())
        return;
    const bool list = dynamic_cast<const engine::ScrollView*>(&node) != nullptr;
    const auto* text = dynamic_cast<const engine::Label*>(&node);
    const bool picture = dynamic_cast<const engine::Sprite*>(&node) ||
                         dynamic_cast<const engine::NineSlice*>(&node) ||
                         dynamic_cast<const engine::ColorLayer*>(&node);
    const bool draws = list || picture || (text && (setWidthTexts || text->getDimensions().width <= 0));
    if (draws && node.getContentSize().width > 0 && node.getContentSize().height > 0) {
        const Rect own = contentBox(node);
        box = have ? box.unionWithRect(own) : own;
        have = true;
    }
    if (list)
        return;
    for (const auto& child : node.getChildren()) unionDrawn(*child, setWidthTexts, box, have);
}

bool isAncestorOf(const engine::Node& maybe, const engine::Node& node) {
    for (const engine::Node* p = &node; p; p = p->getParent())
        if (p == &maybe)
            return true;
    return false;
}

// `shown`: the window of the scrolled lists the node stands in, what of it can be seen at all.
void collect(const engine::Node& node, const engine::Node* target, const engine::Node* skip, float most,
             const Rect* shown, std::vector<Rect>& out) {
    if (!node.isVisible() || &node == skip || &node == target)
        return;
    const auto* text = dynamic_cast<const engine::Label*>(&node);
    // A text is kept clear of as a control is: a bubble over words hides them as surely.
    const bool control =
        dynamic_cast<const ButtonBase*>(&node) || dynamic_cast<const engine::MenuItem*>(&node) ||
        dynamic_cast<const TopMeterContainer*>(&node) || (text && !text->getString().empty());
    if (control && !(target && isAncestorOf(node, *target))) {
        Rect box = TipPlacement::windowBox(node);
        if (shown)
            box = common(box, *shown);
        // A layer that takes touches over most of the window is no control to keep clear of.
        if (box.size.width > 0 && box.size.height > 0 && box.size.width * box.size.height < most)
            out.push_back(box);
        // What a meter holds is the meter.
        if (dynamic_cast<const TopMeterContainer*>(&node))
            return;
    }
    Rect window;
    if (dynamic_cast<const engine::ScrollView*>(&node)) {
        window = shown ? common(contentBox(node), *shown) : contentBox(node);
        shown = &window;
    }
    for (const auto& child : node.getChildren()) collect(*child, target, skip, most, shown, out);
}

}  // namespace

TipPlacement::Choice TipPlacement::choose(const Rect& target, const Size& window,
                                          const std::vector<Rect>& controls, TPUB_Orientation preferred,
                                          float side, float pointer, float slideLimit) {
    return choose(target, window, controls, preferred, {Size(side, side)}, pointer,
                  side > 0 ? slideLimit / side : 0.f);
}

TipPlacement::Choice TipPlacement::choose(const Rect& target, const Size& window,
                                          const std::vector<Rect>& controls, TPUB_Orientation preferred,
                                          const std::vector<Size>& bodies, float pointer, float slideShare) {
    return choose(target, Rect(0, 0, window.width, window.height), controls, preferred, bodies, pointer,
                  slideShare);
}

TipPlacement::Choice TipPlacement::choose(const Rect& target, const Rect& area,
                                          const std::vector<Rect>& controls, TPUB_Orientation preferred,
                                          const std::vector<Size>& bodies, float pointer, float slideShare) {
    // The area reaches the window's top and right (only a bar below is left out).
    const Rect window(0, 0, area.getMaxX(), area.getMaxY());
    // The asked-for side first, then its opposite, then the other two.
    auto opposite = [](TPUB_Orientation o) {
        switch (o) {
            case TPUB_BELOW:
                return TPUB_ABOVE;
            case TPUB_ABOVE:
                return TPUB_BELOW;
            case TPUB_RIGHT:
                return TPUB_LEFT;
            default:
                return TPUB_RIGHT;
        }
    };
    const bool vertical = preferred == TPUB_ABOVE || preferred == TPUB_BELOW;
    const std::array<TPUB_Orientation, 4> order{preferred, opposite(preferred),
                                                vertical ? TPUB_RIGHT : TPUB_ABOVE,
                                                vertical ? TPUB_LEFT : TPUB_BELOW};

    // The pointer's tip stands just off a control, on a bare point.
    const float margin = target.size.width > 0 || target.size.height > 0 ? 0.1f * pointer : 0.f;
    Choice best;
    float bestCost = 0.f;
    int bestRank = 0;
    bool have = false;
    for (size_t shape = 0; shape < bodies.size(); ++shape) {
        const float w = bodies[shape].width, h = bodies[shape].height;
        for (TPUB_Orientation o : order) {
            Choice c;
            c.orientation = o;
            c.shape = shape;
            switch (o) {
                case TPUB_ABOVE:
                    c.origin = Vec2(target.getMidX(), target.getMaxY() + margin);
                    c.body = Rect(c.origin.x - w / 2, c.origin.y + pointer, w, h);
                    break;
                case TPUB_BELOW:
                    c.origin = Vec2(target.getMidX(), target.getMinY() - margin);
                    c.body = Rect(c.origin.x - w / 2, c.origin.y - pointer - h, w, h);
                    break;
                case TPUB_RIGHT:
                    c.origin = Vec2(target.getMaxX() + margin, target.getMidY());
                    c.body = Rect(c.origin.x + pointer, c.origin.y - h / 2, w, h);
                    break;
                case TPUB_LEFT:
                    c.origin = Vec2(target.getMinX() - margin, target.getMidY());
                    c.body = Rect(c.origin.x - pointer - w, c.origin.y - h / 2, w, h);
                    break;
            }
            if (o == TPUB_ABOVE || o == TPUB_BELOW) {
                c.bodyShift = slideInto(c.body.getMinX(), c.body.getMaxX(), area.getMinX(), area.getMaxX(),
                                        slideShare * w);
                c.body.origin.x += c.bodyShift;
            } else {
                c.bodyShift = slideInto(c.body.getMinY(), c.body.getMaxY(), area.getMinY(), area.getMaxY(),
                                        slideShare * h);
                c.body.origin.y += c.bodyShift;
            }
            const bool pointerIn = window.containsPoint(c.origin);
            const bool shown = inside(c.body, area) && pointerIn;
            c.clear = shown && !c.body.intersectsRect(target);
            float covered = 0.f;
            for (const Rect& control : controls) covered += overlapArea(c.body, control);
            // Clear of everything beats clear of the target alone, which beats inside the window over
            // the target, which beats cut by the window; among equals the one covering least of the
            // other controls (and then of the target) wins, the earlier shape and side on a tie.
            const int rank = c.clear ? (covered < 0.5f ? 3 : 2) : shown ? 1 : 0;
            const float cost = covered + overlapArea(c.body, target);
            const bool better = !have || rank > bestRank || (rank == bestRank && cost < bestCost - 0.5f);
            if (better) {
                best = c;
                bestCost = cost;
                bestRank = rank;
                have = true;
            }
        }
    }
    return best;
}

Rect TipPlacement::windowBox(const engine::Node& node) {
    Rect box;
    bool have = false;
    unionDrawn(node, false, box, have);
    if (!have)
        unionDrawn(node, true, box, have);
    return have ? box : contentBox(node);
}

std::vector<Rect> TipPlacement::controlsUnder(const engine::Node& root, const engine::Node* target,
                                              const engine::Node* skip) {
    std::vector<Rect> out;
    const Rect all = windowBox(root);
    const float most = 0.5f * std::max(1.f, all.size.width * all.size.height);
    collect(root, target, skip, most, nullptr, out);
    return out;
}
