#include "support/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "engine/render/Font.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Widget.h"
#include "games/dash/NotePadAnswer.h"
#include "games/dash/QuestionNotePad.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/StyleNode.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/RenderProbe.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/overlays/notices/TipSlideoutBox.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/bank/ListMoreButton.h"
#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/buttons/QuickButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"
#include "ui/widgets/chores/ChorePagingSelector.h"
#include "ui/widgets/chores/DaySelector.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"
#include "ui/widgets/host/ContactButton.h"
#include "ui/widgets/host/ZovozIdoveButton.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/text/CheckBoxLinkText.h"

namespace testkit {

namespace {

using engine::Rect;

// How close to the window's edge a text's ink may come.
constexpr float kEdgeMargin = 6.f;

bool isEmpty(const Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0)
        return Rect::zero();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool inside(const Rect& inner, const Rect& outer, float tolerance) {
    return inner.getMinX() >= outer.getMinX() - tolerance && inner.getMinY() >= outer.getMinY() - tolerance &&
           inner.getMaxX() <= outer.getMaxX() + tolerance && inner.getMaxY() <= outer.getMaxY() + tolerance;
}

Rect world(const engine::Node& node, const Rect& local) {
    return node.getNodeToWorldTransform().apply(local);
}

Rect contentBox(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    // A picture button with a target larger than its picture is touched on its target; what of the
    // target lies past the window edge is slack no finger reaches, not a part of the control.
    if (auto* button = dynamic_cast<const DoubleAreaButton*>(&node)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        return intersect(world(node, button->getTouchArea()), Rect(0, 0, win.width, win.height));
    }
    // The contact button takes touches on a strip around its picture (in window points); what of the
    // strip lies past the window edge is slack no finger reaches, not a part of the control.
    if (auto* contact = dynamic_cast<const ContactButton*>(&node)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        return intersect(contact->getPressStrip(), Rect(0, 0, win.width, win.height));
    }
    // Picture buttons take touches on their picture, which sits around their position.
    if (auto* quick = dynamic_cast<const QuickButton*>(&node); quick && quick->getButtonSprite())
        return world(node, quick->getButtonSprite()->getBoundingBox());
    if (auto* message = dynamic_cast<const ZovozIdoveButton*>(&node); message && message->getBubble())
        return world(node, message->getBubble()->getBoundingBox());
    // Buttons that test touches on a rectangle of their own are measured on it; a slider on its bar and
    // thumb.
    if (auto* labeled = dynamic_cast<const LabeledButton*>(&node))
        return world(node, labeled->getHitRect());
    if (auto* legend = dynamic_cast<const ColorBubbleButton*>(&node))
        return world(node, legend->getTouchRect());
    if (auto* slider = dynamic_cast<const engine::Slider*>(&node))
        return world(node, slider->getHitArea());
    // The paging rows take touches about their centre line, from their left end.
    if (dynamic_cast<const GenericPagingSelector*>(&node) || dynamic_cast<const ChorePagingSelector*>(&node))
        return world(node, Rect(0, -s.height / 2, s.width, s.height));
    if (dynamic_cast<const PageSelector*>(&node))
        return world(node, Rect(0, -s.height, s.width, 2 * s.height));
    if (auto* more = dynamic_cast<const ListMoreButton*>(&node); more && more->getParent())
        return world(*more->getParent(), more->getTouchRect());
    // A toll row is pressed where its notepad tests touches (window points).
    if (auto* row = dynamic_cast<const NotePadAnswer*>(&node))
        if (auto* pad = dynamic_cast<const QuestionNotePad*>(row->getParent()))
            return pad->hitBoxOf(*row);
    // A text button, a one-touch picture button and the time-of-day pair lay themselves out around their
    // position, not up and right of it.
    if (dynamic_cast<const GenericButton*>(&node) || dynamic_cast<const SingleTouchButton*>(&node) ||
        dynamic_cast<const TimeOfDaySelector*>(&node) || dynamic_cast<const DaySelector*>(&node) ||
        dynamic_cast<const CheckBoxLinkText*>(&node))
        return world(node, Rect(-s.width / 2, -s.height / 2, s.width, s.height));
    return world(node, Rect(0, 0, s.width, s.height));
}

// What every scroll window and clipping rectangle above `node` lets show, in window points.
Rect clipOf(const engine::Node& node, engine::Size window) {
    Rect clip(0, 0, window.width, window.height);
    clip.origin = {-1e6f, -1e6f};
    clip.size = {2e6f, 2e6f};
    for (const engine::Node* n = node.getParent(); n; n = n->getParent()) {
        if (auto* c = dynamic_cast<const engine::ClippingRectangleNode*>(n); c && c->isClippingEnabled())
            clip = intersect(clip, world(*c, c->getClippingRegion()));
        else if (dynamic_cast<const engine::ScrollView*>(n))
            clip = intersect(clip, contentBox(*n));
    }
    return clip;
}

bool shownInTree(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0)
            return false;
    return true;
}

std::string describeNode(const engine::Node& node) {
    if (auto* label = dynamic_cast<const engine::Label*>(&node))
        return "\"" + label->getString() + "\"";
    std::string what = node.getName();
    for (const engine::Node* n = &node; what.empty() && n; n = n->getParent())
        if (auto* label = dynamic_cast<const engine::Label*>(n))
            what = "\"" + label->getString() + "\"";
    if (what.empty())
        for (const auto& child : node.getChildren())
            if (auto* label = dynamic_cast<const engine::Label*>(child.get()); label && what.empty())
                what = "\"" + label->getString() + "\"";
    if (what.empty())
        what = typeid(node).name();
    return what;
}

bool isPicture(const engine::Node& n) {
    return (dynamic_cast<const engine::Sprite*>(&n) &&
            static_cast<const engine::Sprite*>(&n)->getTexture()) ||
           dynamic_cast<const engine::NineSlice*>(&n) || dynamic_cast<const engine::ColorLayer*>(&n);
}

// A label's own letter sprites are its text, not a picture under it.
bool insideLabel(const engine::Node& n) {
    for (const engine::Node* p = n.getParent(); p; p = p->getParent())
        if (dynamic_cast<const engine::Label*>(p))
            return true;
    return false;
}

// The frame's sky, skyline and landscape stand behind a screen; no text is on them as on a card.
bool scenery(const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->getParent()) {
        if (dynamic_cast<const ScapeBackgroundScroller*>(p))
            return true;
        if (auto* framed = dynamic_cast<const StyleNode*>(p->getParent());
            framed && framed->getBackgroundLayer() == p)
            return true;
    }
    return false;
}

float area(const Rect& r) {
    return isEmpty(r) ? 0.f : r.size.width * r.size.height;
}

// The union of the window boxes of the pictures drawn under `node` (labels left out).
Rect drawnBox(const engine::Node& node) {
    Rect box = Rect::zero();
    bool any = false;
    auto visit = [&](const auto& self, const engine::Node& n) -> void {
        if (!n.isVisible() || n.getOpacity() == 0)
            return;
        if (isPicture(n)) {
            const Rect b = world(n, Rect(0, 0, n.getContentSize().width, n.getContentSize().height));
            if (!isEmpty(b)) {
                box = any ? box.unionWithRect(b) : b;
                any = true;
            }
        }
        for (const auto& child : n.getChildren()) self(self, *child);
    };
    visit(visit, node);
    return box;
}

std::string boxText(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.getMinX(), r.getMinY(), r.size.width,
                  r.size.height);
    return buf;
}

// The drawn letters' ink in the label's own points (y up): the glyph images' covered pixels only.
Rect tightLocalInk(const engine::Label& label) {
    const auto& layout = label.getLayout();
    const float h = label.getContentSize().height;
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& L : layout.letters()) {
        const auto picture = layout.image(L);
        if (!picture)
            continue;
        const engine::Image& g = *picture;
        for (int gy = 0; gy < g.getHeight(); ++gy)
            for (int gx = 0; gx < g.getWidth(); ++gx) {
                if (g.getData()[(size_t(gy) * g.getWidth() + gx) * 4 + 3] < 96)
                    continue;
                const int x = L.x + gx, y = L.y + gy;
                if (!any) {
                    x0 = x1 = x, y0 = y1 = y;
                    any = true;
                } else {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
    }
    if (!any)
        return Rect::zero();
    return Rect(float(x0), h - float(y1 + 1), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// Pixels' mean colour: their mean luminance for the contrast, their mean values to name it.
struct Mean {
    double lumSum = 0, r = 0, g = 0, b = 0;
    int count = 0;
    void add(engine::Color4B c) {
        lumSum += luminance(c.r, c.g, c.b);
        r += c.r, g += c.g, b += c.b;
        ++count;
    }
    double lum() const { return count ? lumSum / count : 0; }
    std::string rgb() const {
        char buf[32];
        std::snprintf(buf, sizeof buf, "(%.0f,%.0f,%.0f)", r / std::max(count, 1), g / std::max(count, 1),
                      b / std::max(count, 1));
        return buf;
    }
};

// A label's letters as one coverage picture in its own pixels (y down from the box's top), the glyphs'
// ink past the box included.
class TextMask {
  public:
    explicit TextMask(const engine::Label& label) {
        bool any = false;
        int l = 0, t = 0, r = 0, b = 0;
        for (const auto& L : label.getLayout().letters()) {
            if (!L.drawn())
                continue;
            const int w = L.glyph->width, gh = L.glyph->height;
            if (!any)
                l = L.x, t = L.y, r = L.x + w, b = L.y + gh, any = true;
            l = std::min(l, L.x), t = std::min(t, L.y), r = std::max(r, L.x + w), b = std::max(b, L.y + gh);
        }
        if (!any)
            return;
        x0_ = l, y0_ = t, w_ = r - l, h_ = b - t;
        alpha_.assign(size_t(w_) * h_, 0);
        for (const auto& L : label.getLayout().letters()) {
            const auto picture = label.getLayout().image(L);
            if (!picture)
                continue;
            const engine::Image& g = *picture;
            for (int gy = 0; gy < g.getHeight(); ++gy)
                for (int gx = 0; gx < g.getWidth(); ++gx) {
                    uint8_t& a = alpha_[size_t(L.y + gy - y0_) * w_ + (L.x + gx - x0_)];
                    a = std::max(a, g.getData()[(size_t(gy) * g.getWidth() + gx) * 4 + 3]);
                }
        }
    }
    bool empty() const { return alpha_.empty(); }
    int at(int x, int y) const {
        x -= x0_, y -= y0_;
        return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0 : alpha_[size_t(y) * w_ + x];
    }
    // The mask's box in the label's points (y up), for a label `height` tall.
    Rect bounds(float height) const {
        return Rect(float(x0_), height - float(y0_ + h_), float(w_), float(h_));
    }

  private:
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::vector<uint8_t> alpha_;
};

// Drawn in a bold face (the font map names the real face a label's font resolves to).
bool isBold(const engine::Label& label) {
    auto font = engine::FontCache::getInstance().getFont(label.getFontName(), label.getDrawnFontSize());
    return font && (font->getPath().find("Bold") != std::string::npos ||
                    font->getPath().find("Black") != std::string::npos);
}

}  // namespace

const char* LayoutAudit::name(Kind kind) {
    switch (kind) {
        case Kind::CutGlyphs:
            return "glyphs cut by their box";
        case Kind::Overlap:
            return "labels overlap";
        case Kind::ControlOffWindow:
            return "control outside the window";
        case Kind::ControlTooSmall:
            return "control smaller than a finger";
        case Kind::PastCard:
            return "text past its card";
        case Kind::PastWindow:
            return "text past the window";
        case Kind::Contrast:
            return "text too faint on its background";
        case Kind::PressMissesWord:
            return "press area leaves out its word";
        case Kind::CutWithRoom:
            return "text cut with room beside it";
        case Kind::StackedControls:
            return "controls of one kind stacked";
        case Kind::PanelOverBar:
            return "panel over the bottom bar";
        case Kind::PictureOverPart:
            return "picture over a part of its control";
        case Kind::AtWindowEdge:
            return "text at the window's edge";
        case Kind::SpillsBox:
            return "text spills out of its box";
        case Kind::ControlsOverlap:
            return "controls drawn over each other";
    }
    return "?";
}

std::string LayoutAudit::Fault::describe() const {
    std::string s = std::string(name(kind)) + ": " + what;
    if (!other.empty())
        s += " / " + other;
    return s + " " + boxText(box);
}

Rect LayoutAudit::inkBox(const engine::Label& label) {
    return world(label, tightLocalInk(label));
}

LayoutAudit::LayoutAudit(engine::Node& root, engine::Size window, float minTouch)
    : root_(root), window_(window), minTouch_(minTouch) {
    collect(root);
    checkLabels();
    checkStacked();
    checkCoveredParts();
    checkPanels();
}

void LayoutAudit::collect(engine::Node& node) {
    if (!node.isVisible() || node.getOpacity() == 0)
        return;
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(*children[i]);
    const int order = order_++;
    if (auto* bars = dynamic_cast<TopAndBotBars*>(node.getParent());
        bars && bars->getBottomBar() == &node && shownInTree(node)) {
        const Rect bar = world(node, Rect(0, 0, node.getContentSize().width, node.getContentSize().height));
        if (!isEmpty(bar)) {
            barTop_ = bar.getMaxY();
            barOrder_ = order;
        }
    }
    notePanel(node);
    if (auto* label = dynamic_cast<engine::Label*>(&node); label && !label->getString().empty()) {
        const Rect raw = inkBox(*label);
        const Rect clip = clipOf(*label, window_);
        const Rect ink = intersect(raw, clip);
        if (!isEmpty(raw) && !isEmpty(ink))
            labels_.push_back({label, ink, raw, clip, order});
    } else if (isPicture(node) && !insideLabel(node) && !scenery(node)) {
        const Rect box =
            intersect(world(node, Rect(0, 0, node.getContentSize().width, node.getContentSize().height)),
                      clipOf(node, window_));
        if (!isEmpty(box))
            pictures_.push_back({&node, box, order});
    }
    checkControl(node);
    for (; i < children.size(); ++i) collect(*children[i]);
}

void LayoutAudit::checkControl(engine::Node& node) {
    bool touchable = false;
    if (auto* item = dynamic_cast<engine::MenuItem*>(&node)) {
        auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
        touchable = item->isEnabled() && menu && menu->isEnabled();
    } else if (auto* widget = dynamic_cast<engine::Widget*>(&node)) {
        touchable =
            widget->isEnabled() && widget->isTouchEnabled() && !dynamic_cast<engine::ScrollView*>(widget);
    } else if (dynamic_cast<ButtonBase*>(&node) || dynamic_cast<ListMoreButton*>(&node)) {
        touchable = true;
    } else if (dynamic_cast<NotePadAnswer*>(&node)) {
        touchable = dynamic_cast<QuestionNotePad*>(node.getParent()) != nullptr;
    }
    if (!touchable || !shownInTree(node))
        return;
    const Rect box = contentBox(node);
    const Rect clip = clipOf(node, window_);
    const Rect shown = intersect(box, clip);
    const Rect win(0, 0, window_.width, window_.height);
    // Scrolled out of its window, or parked wholly off the window on purpose (a closed slide-out).
    if (isEmpty(shown) || isEmpty(intersect(shown, win)))
        return;
    const std::string what = describeNode(node);
    if (!inside(shown, win, 1.f))
        faults_.push_back({Kind::ControlOffWindow, what, "", box});
    if (box.size.width < minTouch_ - 0.5f || box.size.height < minTouch_ - 0.5f)
        faults_.push_back({Kind::ControlTooSmall, what, "", box});
    Rect drawn = Rect::zero();
    if (auto* row = dynamic_cast<NotePadAnswer*>(&node)) {
        // The letter disc at the row's end is what a finger aims at, as much as the answer's words.
        for (const engine::Node* part : {static_cast<const engine::Node*>(row->getBackground()),
                                         static_cast<const engine::Node*>(row->getLetter())}) {
            if (!part || !part->isVisible())
                continue;
            const Rect b = intersect(
                world(*part, Rect(0, 0, part->getContentSize().width, part->getContentSize().height)), win);
            drawn = isEmpty(drawn) ? b : drawn.unionWithRect(b);
            if (part == row->getLetter() && !isEmpty(b) && !inside(b, box, 2.f))
                faults_.push_back({Kind::PressMissesWord, what, "its disc at " + boxText(b), box});
        }
    }
    controls_.push_back({&node, shown, what, drawn});

    // The words it draws are pressed where they stand: each shown label of the control lies in its
    // press area (a shadow's pixel or two aside).
    auto visit = [&](const auto& self, const engine::Node& n) -> void {
        for (const auto& child : n.getChildren()) {
            if (!child->isVisible() || child->getOpacity() == 0)
                continue;
            if (auto* label = dynamic_cast<const engine::Label*>(child.get())) {
                const Rect ink = intersect(intersect(inkBox(*label), clip), win);
                if (!label->getString().empty() && !isEmpty(ink) && !inside(ink, box, 2.f))
                    faults_.push_back({Kind::PressMissesWord, what,
                                       "\"" + label->getString() + "\" at " + boxText(ink), box, label});
                continue;
            }
            self(self, *child);
        }
    };
    visit(visit, node);
}

void LayoutAudit::checkStacked() {
    // Two controls of one kind and caption over each other: the one in front hides the other only in
    // part, and a person sees two of the same.
    for (size_t i = 0; i < controls_.size(); ++i)
        for (size_t j = i + 1; j < controls_.size(); ++j) {
            const Control& a = controls_[i];
            const Control& b = controls_[j];
            if (typeid(*a.node) != typeid(*b.node) || a.what != b.what)
                continue;
            const Rect both = intersect(a.box, b.box);
            if (area(both) > 0.25f * std::min(area(a.box), area(b.box)))
                faults_.push_back({Kind::StackedControls, a.what, b.what, both});
        }
    // Two controls of one parent and kind whose pictures the audit measures (the answers of a question)
    // are drawn apart: where one's picture covers the other's, a person cannot tell which one a press
    // takes.
    for (size_t i = 0; i < controls_.size(); ++i)
        for (size_t j = i + 1; j < controls_.size(); ++j) {
            const Control& a = controls_[i];
            const Control& b = controls_[j];
            if (isEmpty(a.drawn) || isEmpty(b.drawn) || a.node->getParent() != b.node->getParent() ||
                typeid(*a.node) != typeid(*b.node))
                continue;
            const Rect both = intersect(a.drawn, b.drawn);
            if (both.size.width > 1.5f && both.size.height > 1.5f)
                faults_.push_back({Kind::ControlsOverlap, a.what, b.what, both});
        }
}

void LayoutAudit::checkCoveredParts() {
    // A control built of parts (a row of avatars) draws its own pictures (hints, marks) beside its
    // parts, not over them: a small picture of the control drawn over a part that another of its
    // children holds (the parts stand on a row of their own) covers that part; the pictures of a plain
    // button (an icon on its disc) are its face. A picture as big as the part or bigger frames it (a choice
    // ring); a part's own pictures (a badge on an avatar) are the part; a picture as big as most of
    // the control is its face, not a part.
    for (const Control& whole : controls_) {
        // Each picture of the control with the child of the control it stands under.
        std::vector<std::pair<const Picture*, const engine::Node*>> own;
        for (const Picture& p : pictures_)
            for (const engine::Node* n = p.node; n && n->getParent(); n = n->getParent())
                if (n->getParent() == whole.node) {
                    own.push_back({&p, n});
                    break;
                }
        for (const auto& [over, overBranch] : own) {
            for (const auto& [part, partBranch] : own) {
                if (over->order <= part->order || overBranch == partBranch || part->node == partBranch ||
                    area(part->box) >= 0.5f * area(whole.box) || area(over->box) >= 0.5f * area(part->box))
                    continue;
                const Rect both = intersect(over->box, part->box);
                if (area(both) <= 0.25f * area(over->box))
                    continue;
                faults_.push_back({Kind::PictureOverPart,
                                   "picture " + boxText(over->box) + " of " + whole.what,
                                   "over " + describeNode(*part->node) + " " + boxText(part->box), both});
                break;
            }
        }
    }
}

void LayoutAudit::notePanel(engine::Node& node) {
    // What rises over a screen, while it is out: a slide-in panel, a slide-out box, a message box, a tip.
    Rect box = Rect::zero();
    std::string what;
    bool isTip = false;
    if (auto* panel = dynamic_cast<OverlayBox*>(&node)) {
        if (!panel->getIsOut() || !panel->getBackground())
            return;
        box = world(*panel, panel->getBackgroundRect());
        what = panel->getHeaderLabel() ? "\"" + panel->getHeaderLabel()->getString() + "\""
                                       : typeid(node).name();
    } else if (auto* slide = dynamic_cast<TipSlideoutBox*>(&node)) {
        if (!slide->getIsOut() || !slide->getBackground())
            return;
        box = world(*slide->getBackground(), Rect(0, 0, slide->getBackground()->getContentSize().width,
                                                  slide->getBackground()->getContentSize().height));
        what = slide->getHeaderLabel() ? "\"" + slide->getHeaderLabel()->getString() + "\"" : "a slide-out";
    } else if (auto* message = dynamic_cast<ZovozIdoveBox*>(&node)) {
        if (!message->getIsShown() || !message->getBackground())
            return;
        box = world(*message->getBackground(), Rect(0, 0, message->getBackground()->getContentSize().width,
                                                    message->getBackground()->getContentSize().height));
        what = "the message box";
    } else if (auto* tip = dynamic_cast<TipPopUpBox*>(&node)) {
        if (tip->isClosing() || !tip->getBackground())
            return;
        box = world(*tip->getBackground(), Rect(0, 0, tip->getBackground()->getContentSize().width,
                                                tip->getBackground()->getContentSize().height));
        what = "tip \"" + tip->getText() + "\"";
        isTip = true;
    } else {
        return;
    }
    if (!shownInTree(node))
        return;
    box = intersect(box, Rect(0, 0, window_.width, window_.height));
    if (!isEmpty(box))
        panels_.push_back({what, box, order_, isTip});
}

void LayoutAudit::checkPanels() {
    // Two panels open at once, one over the other: the one behind shows round the one in front. (A tip
    // over a panel explains it.)
    for (size_t i = 0; i < panels_.size(); ++i)
        for (size_t j = i + 1; j < panels_.size(); ++j) {
            if (panels_[i].tip || panels_[j].tip)
                continue;
            const Rect both = intersect(panels_[i].box, panels_[j].box);
            if (!isEmpty(both))
                faults_.push_back({Kind::StackedControls, panels_[i].what, panels_[j].what, both});
        }
    // A panel stands on the bar, not over it: the bar keeps its buttons and logo in sight.
    if (barOrder_ < 0)
        return;
    for (const Panel& p : panels_)
        if (p.order > barOrder_ && p.box.getMinY() < barTop_ - 2.f)
            faults_.push_back(
                {Kind::PanelOverBar, p.what, "", intersect(p.box, Rect(0, 0, window_.width, barTop_))});
}

void LayoutAudit::checkLabels() {
    const Rect win(0, 0, window_.width, window_.height);
    for (size_t i = 0; i < labels_.size(); ++i) {
        const Shown& a = labels_[i];
        const engine::Label& label = *a.label;
        const std::string text = "\"" + label.getString() + "\"";

        // Its own box holds every glyph whole (unless a scroll window cuts the label).
        const Rect own = tightLocalInk(label);
        const engine::Size cs = label.getContentSize();
        if (own.getMinX() < -0.5f || own.getMinY() < -0.5f || own.getMaxX() > cs.width + 0.5f ||
            own.getMaxY() > cs.height + 0.5f)
            faults_.push_back({Kind::CutGlyphs, text,
                               boxText(own) + " in " + boxText(Rect(0, 0, cs.width, cs.height)), a.rawInk,
                               &label});

        // Wholly off the window is parked; partly off runs past it.
        if (!isEmpty(intersect(a.ink, win)) && !inside(a.ink, win, 1.f))
            faults_.push_back({Kind::PastWindow, text, "", a.ink, &label});
        // Inside, a text keeps a few points clear of the window's edge (a phone's rounded corners and
        // bezel cut what touches it); a scroll window that cuts it decides where it ends instead.
        else if (!isEmpty(intersect(a.ink, win)) && inside(a.rawInk, a.clip, 0.5f)) {
            const float edge = std::min({a.ink.getMinX(), a.ink.getMinY(), window_.width - a.ink.getMaxX(),
                                         window_.height - a.ink.getMaxY()});
            if (edge < kEdgeMargin) {
                char buf[48];
                std::snprintf(buf, sizeof buf, "%.1f from it", edge);
                faults_.push_back({Kind::AtWindowEdge, text, buf, a.ink, &label});
            }
        }

        // A text given a height wraps within it: lines that make the label grow past it run into
        // whatever is laid out next to the box.
        if (label.getDimensions().height > 0 && label.getLineCount() > 1 &&
            cs.height > label.getDimensions().height + 1.f) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%d lines in a box %.0f tall", label.getLineCount(),
                          label.getDimensions().height);
            faults_.push_back({Kind::SpillsBox, text, buf, a.rawInk, &label});
        }

        // The nearest picture it sits on: its ink is on it whole, or off it whole (a caption beside).
        for (const engine::Node* n = label.getParent(); n && n != &root_; n = n->getParent()) {
            if (!isPicture(*n) || !shownInTree(*n))
                continue;
            const Rect card = contentBox(*n);
            if (isEmpty(card) || card.size.width * card.size.height > 0.8f * window_.width * window_.height)
                break;
            const Rect on = intersect(a.rawInk, card);
            if (!isEmpty(on) && !inside(a.rawInk, card, 1.f))
                faults_.push_back({Kind::PastCard, text, describeNode(*n), a.rawInk, &label});
            break;
        }

        checkCardUnder(a);
        checkCutWithRoom(a);

        // A row of a scrolled list is its text's card too: the pictures the row draws (its band, its
        // buttons) span where its text may go.
        const engine::Node* row = label.getParent();
        while (row && row->getParent() &&
               !dynamic_cast<const engine::ScrollView*>(row->getParent()->getParent()))
            row = row->getParent();
        if (row && row->getParent() && row != &label) {
            const Rect band = drawnBox(*row);
            if (!isEmpty(band) && !isEmpty(intersect(a.rawInk, band)) && !inside(a.rawInk, band, 1.f))
                faults_.push_back({Kind::PastCard, text, "its row " + describeNode(*row), a.rawInk, &label});
            checkRowPictures(a, *row, band);
        }

        for (size_t j = i + 1; j < labels_.size(); ++j) {
            // Only what the window shows of them: a row parks its off-page entries outside it.
            const Rect both = intersect(intersect(a.ink, labels_[j].ink), win);
            // Touching anti-aliased edges are not an overlap.
            if (both.size.width > 1.5f && both.size.height > 1.5f)
                faults_.push_back({Kind::Overlap, text, "\"" + labels_[j].label->getString() + "\"", both,
                                   &label, labels_[j].label});
        }
    }
}

void LayoutAudit::checkRowPictures(const Shown& a, const engine::Node& row, const Rect& band) {
    // The row's own small pictures (an icon, a button) stand beside its texts, not under part of one.
    for (const Picture& p : pictures_) {
        bool inRow = false;
        for (const engine::Node* n = p.node->getParent(); n && !inRow; n = n->getParent()) inRow = n == &row;
        if (!inRow || area(p.box) > 0.5f * area(band))
            continue;
        const Rect both = intersect(a.ink, p.box);
        if (both.size.width > 1.5f && both.size.height > 1.5f && area(both) < 0.5f * area(a.ink))
            faults_.push_back({Kind::PastCard, "\"" + a.label->getString() + "\"",
                               "into " + describeNode(*p.node) + " " + boxText(p.box), both, a.label});
    }
}

const LayoutAudit::Picture* LayoutAudit::cardUnder(const Shown& a) const {
    // The card a text is drawn on: the last picture drawn before it under most of its shown ink (a
    // backdrop as big as the window is no card, and a card it is drawn over is hidden: a panel's sheet
    // over the screen's shelves).
    const Rect ink = intersect(a.ink, Rect(0, 0, window_.width, window_.height));
    const Picture* card = nullptr;
    for (const Picture& p : pictures_) {
        if (p.order > a.order || area(intersect(ink, p.box)) <= 0.5f * area(ink))
            continue;
        card = area(p.box) > 0.8f * window_.width * window_.height ? nullptr : &p;
    }
    return card;
}

void LayoutAudit::checkCardUnder(const Shown& a) {
    // The text is on its card whole, clear of its edges.
    const Picture* card = cardUnder(a);
    if (!card)
        return;
    const Rect ink = intersect(a.ink, Rect(0, 0, window_.width, window_.height));
    const float clear = 2.f;
    const Rect within(card->box.getMinX() + clear, card->box.getMinY() + clear,
                      card->box.size.width - 2 * clear, card->box.size.height - 2 * clear);
    if (!inside(ink, within, 0.f))
        faults_.push_back({Kind::PastCard, "\"" + a.label->getString() + "\"",
                           "on " + describeNode(*card->node) + " " + boxText(card->box), ink, a.label});
}

void LayoutAudit::checkCutWithRoom(const Shown& a) {
    // A text that ends in dots was cut short; it had room when what lies beside it (its card's edge,
    // the next text or picture on its line, the window's edge) leaves space for a few more letters.
    const std::string& text =
        a.label->getDrawnString().empty() ? a.label->getString() : a.label->getDrawnString();
    auto endsWith = [&](const std::string& tail) {
        return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (!endsWith("...") && !endsWith("\xE2\x80\xA6"))
        return;
    // A label that fits its own text to its box (smaller, then cut) and was handed a text cut already:
    // the cut was made before the box was tried, so it had room for more.
    if (a.label->isFitToBox() && a.label->getDrawnString() == a.label->getString()) {
        faults_.push_back({Kind::CutWithRoom, "\"" + a.label->getString() + "\"",
                           "cut before its box was tried", a.ink, a.label});
        return;
    }
    const Rect ink = a.ink;
    const Picture* card = cardUnder(a);
    float left = 0.f, right = window_.width;
    if (card)
        left = std::max(left, card->box.getMinX()), right = std::min(right, card->box.getMaxX());
    auto sameLine = [&](const Rect& r) {
        const float overlap = std::min(r.getMaxY(), ink.getMaxY()) - std::max(r.getMinY(), ink.getMinY());
        return overlap > 0.5f * std::min(r.size.height, ink.size.height);
    };
    auto bound = [&](const Rect& r) {
        if (!sameLine(r))
            return;
        if (r.getMinX() >= ink.getMaxX() - 1.f)
            right = std::min(right, r.getMinX());
        else if (r.getMaxX() <= ink.getMinX() + 1.f)
            left = std::max(left, r.getMaxX());
    };
    for (const Shown& o : labels_)
        if (o.label != a.label)
            bound(o.ink);
    for (const Picture& p : pictures_)
        if (&p != card && (!card || area(p.box) < 0.5f * area(card->box)) && isEmpty(intersect(p.box, ink)))
            bound(p.box);
    const engine::Size dims = a.label->getDimensions();
    const float anchor = a.label->getAnchorPoint().x;
    float roomRight = right - ink.getMaxX(), roomLeft = ink.getMinX() - left;
    // A label given a width of its own is cut to it; the room is what that width leaves.
    if (dims.width > 0) {
        const Rect own =
            world(*a.label, Rect(0, 0, a.label->getContentSize().width, a.label->getContentSize().height));
        roomRight = std::min(roomRight, own.getMaxX() - ink.getMaxX());
        roomLeft = std::min(roomLeft, ink.getMinX() - own.getMinX());
    }
    // A text that grows about its middle needs room on both sides.
    const float room =
        std::fabs(anchor - 0.5f) < 0.01f && dims.width <= 0 ? 2.f * std::min(roomLeft, roomRight) : roomRight;
    const float glyphs = 2.5f * ink.size.height;
    if (room >= glyphs) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f free beside it", room);
        faults_.push_back({Kind::CutWithRoom, "\"" + a.label->getString() + "\"", buf, ink, a.label});
    }
}

namespace {
bool insideDisabledButton(const engine::Node& node) {
    for (const engine::Node* n = node.getParent(); n; n = n->getParent())
        if (const auto* button = dynamic_cast<const LabeledButton*>(n)) {
            if (!button->getButtonEnabled())
                return true;
        } else if (const auto* text = dynamic_cast<const GenericButton*>(n)) {
            if (!text->getButtonEnabled())
                return true;
        }
    return false;
}
}  // namespace

void LayoutAudit::checkContrast(RenderProbe& probe, double bodyRatio, double largeRatio, float largeSize,
                                float largeBoldSize) {
    // What a reader sees, and the same screen with every text in a far colour (white for dark text,
    // black for light): where a label's letters do not change, something is drawn over them.
    const engine::Image seen = probe.render(root_);
    std::vector<std::pair<engine::Label*, engine::Color4B>> recoloured;
    for (const Shown& s : labels_) {
        const engine::Color4B c = s.label->getTextColor();
        recoloured.push_back({s.label, c});
        const uint8_t away = luminance(c.r, c.g, c.b) > 0.5 ? 0 : 255;
        s.label->setTextColor(engine::Color4B(away, away, away, c.a));
    }
    const engine::Image far = probe.render(root_);
    for (auto& [label, colour] : recoloured) label->setTextColor(colour);
    const int W = seen.getWidth(), H = seen.getHeight();

    for (const Shown& s : labels_) {
        const engine::Label& label = *s.label;
        const TextMask mask(label);
        if (mask.empty())
            continue;
        // The letters' drawn picture in window pixels (y down): each pixel's coverage by the text.
        engine::AffineTransform toWindow = label.getNodeToWorldTransform();
        const float h = label.getContentSize().height;
        if (label.isItalicsEnabled()) {
            const float k = engine::Label::kItalicSlant;
            toWindow = toWindow * engine::AffineTransform(1.f, 0.f, k, 1.f, -k * h * 0.5f, 0.f);
        }
        const engine::AffineTransform toLabel = toWindow.inverse();
        const Rect box = toWindow.apply(mask.bounds(h));
        const int x0 = std::max(0, int(std::floor(box.getMinX())) - 2);
        const int x1 = std::min(W, int(std::ceil(box.getMaxX())) + 2);
        const int y0 = std::max(0, int(std::floor(float(H) - box.getMaxY())) - 2);
        const int y1 = std::min(H, int(std::ceil(float(H) - box.getMinY())) + 2);
        if (x1 <= x0 || y1 <= y0)
            continue;
        const int gw = x1 - x0, gh = y1 - y0;
        // How much the far colour changes a letter drawn on top, at the label's own tint and opacity;
        // under a veil the change is smaller, under something opaque there is none.
        const engine::Color4B tc = label.getTextColor();
        const engine::Color3B tint = label.getDisplayedColor();
        const double alpha = tc.a / 255.0 * label.getDisplayedOpacity() / 255.0;
        const int away = luminance(tc.r, tc.g, tc.b) > 0.5 ? 0 : 255;
        const double change =
            alpha * std::max({std::abs(tc.r - away) * tint.r / 255.0, std::abs(tc.g - away) * tint.g / 255.0,
                              std::abs(tc.b - away) * tint.b / 255.0});
        if (change < 32)
            continue;

        // Texts drawn later over this one: every label turns to its far colour at once, so where a later
        // text's letters lie the change is theirs, not this one's.
        // Their ink is grown by two pixels: the renderer may set a label a pixel off its layout, and a
        // face opened with its top rows cut draws a row or two from where its metrics say.
        std::vector<Rect> later;
        for (const Shown& o : labels_) {
            const Rect grown(o.ink.getMinX() - 2, o.ink.getMinY() - 2, o.ink.size.width + 4,
                             o.ink.size.height + 4);
            if (o.order > s.order && o.label != s.label && grown.intersectsRect(s.rawInk))
                later.push_back(grown);
        }
        // The glyphs' coverage at each window pixel (-1 where a scroll window or clip cuts it off, or a
        // later text covers it).
        std::vector<int> glyph(size_t(gw) * gh, -1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Vec2 p(float(x) + 0.5f, float(H - y) - 0.5f);
                if (!s.clip.containsPoint(p))
                    continue;
                if (std::any_of(later.begin(), later.end(),
                                [&](const Rect& r) { return r.containsPoint(p); }))
                    continue;
                const engine::Vec2 q = toLabel.apply(p);
                glyph[size_t(y - y0) * gw + (x - x0)] =
                    mask.at(int(std::floor(q.x)), int(std::floor(h - q.y)));
            }
        auto glyphNear = [&](int gx, int gy, int reach) {
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int x = gx + dx, y = gy + dy;
                    if (x >= 0 && y >= 0 && x < gw && y < gh && glyph[size_t(y) * gw + x] >= 16)
                        return true;
                }
            return false;
        };
        // What the letters cover as drawn: the share of the far colour's change each pixel shows. The
        // renderer may set a label between pixels a pixel off its layout, so the layout only says
        // where this label's letters may be (its glyphs grown by a pixel), the pixels say where they are.
        std::vector<float> drawn(size_t(gw) * gh, 0.f);
        for (int gy = 0; gy < gh; ++gy)
            for (int gx = 0; gx < gw; ++gx) {
                if (glyph[size_t(gy) * gw + gx] < 0 || !glyphNear(gx, gy, 1))
                    continue;
                const engine::Color4B f = seen.getPixel(x0 + gx, y0 + gy), g = far.getPixel(x0 + gx, y0 + gy);
                drawn[size_t(gy) * gw + gx] =
                    float(std::max({std::abs(f.r - g.r), std::abs(f.g - g.g), std::abs(f.b - g.b)}) / change);
            }
        auto inked = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < gw && y < gh && drawn[size_t(y) * gw + x] >= 0.06f;
        };
        // The layout placed where the letters were drawn (the shift that best matches them), to tell
        // letters that something covers from the background beside them.
        int sx = 0, sy = 0;
        double best = -1;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                double match = 0;
                for (int gy = 0; gy < gh; ++gy)
                    for (int gx = 0; gx < gw; ++gx) {
                        const int x = gx - dx, y = gy - dy;
                        if (x >= 0 && y >= 0 && x < gw && y < gh)
                            match += std::min(std::max(glyph[size_t(y) * gw + x], 0) / 255.0,
                                              double(drawn[size_t(gy) * gw + gx]));
                    }
                if (match > best)
                    best = match, sx = dx, sy = dy;
            }
        auto hidden = [&](int gx, int gy) {
            const int x = gx - sx, y = gy - sy;
            return x >= 0 && y >= 0 && x < gw && y < gh && glyph[size_t(y) * gw + x] >= 128 &&
                   drawn[size_t(gy) * gw + gx] < 0.06f;
        };

        // The letters' cores against the first pixels outside their ink: whatever is drawn there
        // (the background, a shadow, an outline, a glow) is what sets the letters off.
        Mean text, around;
        for (int gy = 0; gy < gh; ++gy)
            for (int gx = 0; gx < gw; ++gx) {
                if (glyph[size_t(gy) * gw + gx] < 0)
                    continue;
                const engine::Color4B f = seen.getPixel(x0 + gx, y0 + gy);
                if (drawn[size_t(gy) * gw + gx] >= 0.9f) {
                    text.add(f);
                } else if (!inked(gx, gy) && glyphNear(gx, gy, 2)) {
                    // Beside shown letters, not beside letters something covers (its edge is no
                    // background of theirs).
                    bool edge = false, cover = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            edge = edge || inked(gx + dx, gy + dy);
                            cover = cover || hidden(gx + dx, gy + dy);
                        }
                    if (edge && !cover)
                        around.add(f);
                }
            }
        // Too little of it shows to judge, or it lies under something drawn over it (a tip, a panel, a
        // dialog's veil): neither is read as it stands.
        if (text.count < 4 || around.count == 0) {
            hidden_.insert(s.label);
            // Behind a veil (a dialog's dimming) its letters still show: a text drawn over them is read
            // over them.
            double seen = 0;
            int cores = 0;
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx)
                    if (glyph[size_t(gy) * gw + gx] >= 128)
                        seen += std::min(1.f, drawn[size_t(gy) * gw + gx]), ++cores;
            if (cores > 0 && seen / cores >= 0.25)
                veiled_.insert(s.label);
            continue;
        }
        // The caption of a control switched off is dimmed on purpose to say so; it is not read as text.
        if (insideDisabledButton(label))
            continue;
        const double ratio =
            (std::max(text.lum(), around.lum()) + 0.05) / (std::min(text.lum(), around.lum()) + 0.05);
        const float size =
            label.getDrawnFontSize() * std::sqrt(std::abs(toWindow.a * toWindow.d - toWindow.b * toWindow.c));
        const bool large = size >= largeSize - 0.05f || (isBold(label) && size >= largeBoldSize - 0.05f);
        const double wanted = large ? largeRatio : bodyRatio;
        if (ratio < wanted) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "%.2f:1 (wants %.1f) text %s on %s", ratio, wanted,
                          text.rgb().c_str(), around.rgb().c_str());
            faults_.push_back({Kind::Contrast, "\"" + label.getString() + "\"", buf, s.ink});
        }
    }
}

std::vector<LayoutAudit::Fault> LayoutAudit::shownFaults() const {
    std::vector<Fault> shown;
    auto seen = [&](const engine::Label* l) { return !hidden_.count(l); };
    for (const Fault& f : faults_) {
        if (f.kind == Kind::Contrast)
            continue;
        // Two texts over each other where the one behind shows through a veil are both read.
        const bool throughVeil = f.kind == Kind::Overlap && (seen(f.label) || seen(f.otherLabel)) &&
                                 (seen(f.label) || veiled_.count(f.label)) &&
                                 (seen(f.otherLabel) || veiled_.count(f.otherLabel));
        if ((seen(f.label) && seen(f.otherLabel)) || throughVeil)
            shown.push_back(f);
    }
    return shown;
}

}  // namespace testkit
