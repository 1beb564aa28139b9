/*
 * Shows a card with an icon and a name at the left and a row of data panels to its right, and
 * calls back when the name column is pressed. The content size describes the name column alone;
 * the panels extend beyond it and the background covers the whole. Every size change runs
 * updateView, which keeps icon, name and background but makes the panels and lines anew. The first
 * line then doubles as the right edge of the pressable column.
 */
#include "ui/widgets/bank/PanelDisplay.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/base/Rect.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/bank/Panel.h"

using namespace engine;

std::shared_ptr<PanelDisplay> PanelDisplay::create(std::shared_ptr<Sprite> icon, const std::string& mainText,
                                                   const std::vector<PanelData>& panels, Callback callback) {
    auto card = createNode<PanelDisplay>(std::move(icon), mainText, panels, std::move(callback));
    if (card)
        card->addEvents();
    return card;
}

bool PanelDisplay::init(std::shared_ptr<Sprite> icon, const std::string& mainText,
                        const std::vector<PanelData>& panels, Callback callback) {
    if (!Node::init())
        return false;
    icon_ = std::move(icon);
    mainText_ = mainText;
    data_ = panels;
    callback_ = std::move(callback);
    // Triggers the first layout through the override below, so icon, text and panel data must
    // already be stored.
    setContentSize({60, 120});
    return true;
}

void PanelDisplay::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateView();
}

Size PanelDisplay::getFullSize() const {
    // The background is stretched over name column and panels by updateView; without it only the
    // name column's size is known.
    return background_ ? background_->getContentSize() : getContentSize();
}

Sprite* PanelDisplay::getIconSprite() const {
    return icon_.get();
}

std::vector<PanelData> PanelDisplay::getPanelData() const {
    return data_;
}

std::string PanelDisplay::getMainTextStr() const {
    return mainText_;
}

std::shared_ptr<ColorLayer> PanelDisplay::getVerticalLine() const {
    return ColorLayer::create(Color4B(kTextColor.r, kTextColor.g, kTextColor.b, 255), 1,
                              0.95f * getContentSize().height);
}

void PanelDisplay::updateView() {
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // Old panels and lines leave the card before the lists are cleared, so repeated sizing does
    // not stack them up.
    for (auto& p : panels_) p->removeFromParent();
    for (auto& l : lines_) l->removeFromParent();
    panels_.clear();
    lines_.clear();

    // Runs once, since the icon, name and background stay children across layouts. The flag is set
    // even if one of them could not be made, so it is not tried again and later code checks for
    // null.
    if (!laidOut_) {
        laidOut_ = true;
        if (icon_)
            addChild(icon_, 1);
        mainLabel_ = Label::createWithTTF(mainText_, kFont, 0.17f * h);
        if (mainLabel_) {
            mainLabel_->setTextColor(Color4B(kTextColor.r, kTextColor.g, kTextColor.b, 255));
            addChild(mainLabel_, 1);
            mainLabel_->scaleDownToWidth(0.95f * w);
        }
        background_ = NineSlice::create(kBackground, Rect::zero(), Rect(32, 32, 612, 375));
        if (background_) {
            background_->setAnchorPoint({0, 0});
            addChild(background_, 0);
        }
    }

    Vec2 iconCentre(0.5f * w, 0.62f * h);
    if (icon_) {
        NodeTools::scaleToHeight(*icon_, 0.45f * h);
        icon_->setAnchorPoint({0.5f, 0.5f});
        icon_->setPosition(iconCentre);
    }
    if (mainLabel_) {
        mainLabel_->setFontSize(0.17f * h);
        mainLabel_->setString(mainText_);
        mainLabel_->setAnchorPoint({0.5f, 0.5f});
        // At height 100 the icon is 45 high around y 62, so its lower edge is at 39.5. The 17-high
        // name is centred at 26.75, about 4 below that edge.
        mainLabel_->setPosition(iconCentre.x, iconCentre.y - (0.5f * 0.45f * h + 0.75f * 0.17f * h));
    }

    float x = w;
    float panelWidth = 1.25f * w;
    for (size_t i = 0; i < data_.size(); ++i) {
        auto line = getVerticalLine();
        line->setAnchorPoint({0, 0});
        // The line is 95% of the height, so starting at 2.5% leaves equal gaps above and below.
        line->setPosition(x, 0.025f * h);
        addChild(line, 1);
        lines_.push_back(line);
        // The third panel fills what is left up to 90% of the scaled screen width. With w 100 the
        // first two are 125 wide and the third starts at 350; on a 1000-wide screen it gets 550
        // and ends at 900.
        if (i == 2)
            panelWidth = 0.9f * UITools::getScaleScreen().width - x;
        auto panel = Panel::create(data_[i]);
        if (panel) {
            panel->setContentSize({panelWidth, h});
            // Panel lays its labels out around its own origin, so it is placed by its centre, not
            // its corner.
            panel->setPosition(x + panelWidth / 2, h / 2);
            addChild(panel, 1);
            panels_.push_back(panel);
        }
        x += panelWidth;
    }
    if (background_) {
        // The full width is known only once every panel is placed, so the background is sized
        // last.
        background_->setContentSize({x, h});
        background_->setPosition(0, 0);
    }
}

void PanelDisplay::addEvents() {
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
        [this](Touch* t, Event* e) { onTouchEnded(t, e); },
        [this](Touch*, Event*) {
            // Clears the pressed tint as onTouchEnded does, but without calling the callback.
            if (background_)
                background_->setColor(Color3B::white());
        });
}

void PanelDisplay::onEnter() {
    listener_.reattach(this);
    Node::onEnter();
}

bool PanelDisplay::onCard(Touch& touch) const {
    const Size full = getFullSize();
    return Rect(0, 0, full.width, full.height).containsPoint(convertTouchToNodeSpace(touch));
}

bool PanelDisplay::onTouchBegan(Touch* touch, Event*) {
    if (!NodeTools::isVisible(this) || !onCard(*touch))
        return false;
    // The name column ends at the first line; with no panels the whole card is the name column.
    if (!lines_.empty() && convertTouchToNodeSpace(*touch).x >= lines_.front()->getPositionX())
        return false;
    // The tint is set only after every check has passed, so a refused touch leaves the card
    // unchanged.
    if (background_)
        background_->setColor(kPressedColor);
    return true;
}

void PanelDisplay::onTouchEnded(Touch* touch, Event*) {
    // The tint is cleared before the checks, so a release off the card, or with no callback set,
    // removes it too.
    if (background_)
        background_->setColor(Color3B::white());
    // The release is tested against the full card, not just the name column: with w 100, a press
    // at x 60 let go over a panel at 300 still counts.
    if (!onCard(*touch) || !callback_)
        return;
    // The callback may remove this card or replace callback_, so both are held until it returns.
    auto hold = self();
    auto call = callback_;
    call(this);
}
