/*
 * Builds a column of paragraphs from a list of entries, working downwards with a running y, and
 * puts an optional link under the last one. Every size derives from the text size b_, which is
 * fixed before anything is laid out. The contents stay hidden until the base class has finished
 * its opening slide, and both the picture and the caption of the link end in urlCallback, which
 * opens the stored address.
 */
#include "ui/overlays/panels/HelpTipOverlayBox.h"

#include "engine/platform/Browser.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"

using namespace engine;

std::shared_ptr<HelpTipOverlayBox> HelpTipOverlayBox::create(const Size& size,
                                                             const std::vector<TipEntry>& entries,
                                                             const std::string& caption,
                                                             const std::string& address,
                                                             const Color3B& color) {
    auto box = std::make_shared<HelpTipOverlayBox>();
    if (!box->init(size, entries, caption, address, color))
        return nullptr;
    box->addEvents();
    return box;
}

bool HelpTipOverlayBox::init(const Size& size, const std::vector<TipEntry>& entries,
                             const std::string& caption, const std::string& address, const Color3B& color) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    address_ = address;
    entries_ = entries;
    labels_.clear();
    icons_.clear();

    const float w = size.width, h = size.height;
    // With h = 600 up to five entries get b = 18 and six or more get 15.3, which also tightens the
    // spacing, as that is measured in b.
    b_ = 0.03f * h * (entries.size() > 5 ? 0.85f : 1.f);
    const float b = b_;
    const Color4B accent(color, 255);

    heading_ = Label::createWithTTF("Welcome!", "Archer-Bold-Pro.otf", 1.15f * b);
    heading_->setTextColor(Color4B::white());
    heading_->setPosition(0, 0.4f * h);
    addChild(heading_, 1);
    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, 0.4f * h - b), accent);

    float y = 0.35f * h;
    for (const TipEntry& entry : entries) {
        // A frame the screen did not load is shown as no icon rather than as an empty gap.
        SpriteFramePtr frame;
        if (entry.icon != "None")
            frame = SpriteFrameCache::getInstance().getSpriteFrameByName(entry.icon);
        // An icon takes 0.1 h from the left of the text while the right edge stays put. With w =
        // 800 and h = 600 the text is 620 wide around x = 30, from -280 to 340; without an icon it
        // runs from -340 to 340.
        const float boxWidth = frame ? 0.85f * w - 0.1f * h : 0.85f * w;
        const float boxX = frame ? 0.05f * h : 0.f;

        auto label = Label::createWithTTF(entry.text, "Archer-Semibold.otf", b, Size(boxWidth, 0),
                                          TextHAlignment::LEFT, TextVAlignment::CENTER);
        label->setTextColor(Color4B::white());
        // y is the paragraph's top edge here and becomes its middle, which is why half the
        // measured height comes off before placing it.
        y -= 0.5f * label->getContentSize().height;
        label->setPosition(boxX, y);
        addChild(label, 1);
        labels_.push_back(label);

        if (frame) {
            auto icon = Sprite::createWithSpriteFrame(frame);
            const float iconHeight = icon->getContentSize().height;
            // Guards the division; a frame without height keeps its own scale.
            if (iconHeight > 0)
                icon->setScale(0.1f * h / iconHeight);
            // The icon's centre lies 0.05 h left of the text's edge: -280 - 30 = -310 in the
            // example above, so a square icon fills -340 to -280.
            icon->setPosition(boxX - 0.5f * boxWidth - 0.05f * h, y);
            addChild(icon, 1);
            icons_.push_back(icon);
        }
        // The step from this paragraph's middle to the next one's top is 2.48 b, 44.6 with b = 18,
        // whatever the paragraph's own height.
        y -= 0.62f * 4 * b;
    }

    // Both are needed: a caption without an address, or the reverse, leaves link_ null and the
    // panel without a link.
    if (!caption.empty() && !address.empty()) {
        auto open = [this](Node* sender) { urlCallback(sender); };
        auto projector =
            MenuItemImage::create("ProjectorButtonUnselected.png", "ProjectorButtonSelected.png", open);
        const float pictureHeight = projector->getContentSize().height;
        if (pictureHeight > 0)
            projector->setScale(2.5f * b / pictureHeight);
        auto captionLabel = Label::createWithTTF(caption, "Archer-Bold-Pro.otf", b);
        captionLabel->setTextColor(Color4B::white());
        auto text = MenuItemLabel::create(captionLabel, open);
        link_ = Menu::create({projector, text});
        // y already includes the step after the last entry, so the link follows the column's real
        // length.
        link_->setPosition(-1.25f * b, y - 2 * b - 0.55f * b);
        link_->alignItemsHorizontally();
        addChild(link_, 1);
    }

    createBottomBorder(accent);
    hideChildren();
    return true;
}

// Replaces the base class's test, so touchEnabled_ is not consulted here; during a slide slideIn
// itself refuses.
bool HelpTipOverlayBox::onTouchBegan(Touch* touch, Event*) {
    return closeOnTopStrip(*touch);
}

void HelpTipOverlayBox::slideIn() {
    OverlayBox::slideIn();
}

void HelpTipOverlayBox::urlCallback(Node*) {
    Browser::shared()->openUrl(address_);
}
