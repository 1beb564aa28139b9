#include "ui/widgets/buttons/DescriptiveQuickButton.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<DescriptiveQuickButton> DescriptiveQuickButton::create(const std::string& title,
                                                                       const std::string& description,
                                                                       const std::string& icon,
                                                                       const Color3B& color,
                                                                       Callback callback) {
    auto button = createNode<DescriptiveQuickButton>(title, description, icon, color, std::move(callback));
    if (button)
        button->addEvents();
    return button;
}

bool DescriptiveQuickButton::init(const std::string& title, const std::string& description,
                                  const std::string& icon, const Color3B& color, Callback callback) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    title_ = title;
    description_ = description;
    icon_ = icon;
    color_ = color;
    return QuickButton::init(title, "ParentHomeButtonBG.png", "ParentHomeButtonBGSelected.png",
                             std::move(callback));
}

void DescriptiveQuickButton::updateButton() {
    QuickButton::updateButton();
    const Size size = getContentSize();
    const float w = size.width, h = size.height;

    buttonLabel_->setFontName("Archer-Bold-Pro.otf");
    buttonLabel_->setFontSize(0.2f * h);
    buttonLabel_->setDimensions(w, 0);
    buttonLabel_->setHorizontalAlignment(TextHAlignment::LEFT);
    buttonLabel_->setPosition(0.26f * w, 0.25f * h - 0.5f * buttonLabel_->getContentSize().height);

    buttonSprite_->setColor(color_);

    if (!iconSprite_) {
        iconSprite_ = Sprite::createWithSpriteFrameName(icon_);
        if (!iconSprite_) {
            log("DescriptiveQuickButton: no sprite frame \"%s\"", icon_.c_str());
            iconSprite_ = Sprite::create();
        }
        addChild(iconSprite_, 2);
    }
    const float iconH = iconSprite_->getContentSize().height;
    if (iconH > 0)
        iconSprite_->setScale(0.6f * h / iconH);
    iconSprite_->setPosition(
        buttonSprite_->getPositionX() - 0.35f * buttonSprite_->getBoundingBox().size.width, 0);

    if (!descriptionLabel_) {
        descriptionLabel_ = Label::createWithTTF(description_, "Archer-Book-Pro.otf", 0.14f * h);
        descriptionLabel_->setTextColor(Color4B::white());
        descriptionLabel_->setHorizontalAlignment(TextHAlignment::LEFT);
        addChild(descriptionLabel_, 2);
    }
    // Under the title, down to the face's rim: a long description shrinks rather than running over
    // the rim.
    descriptionLabel_->setFontSize(0.14f * h);
    descriptionLabel_->setDimensions(0.65f * w, 0.4f * h);
    descriptionLabel_->setVerticalAlignment(TextVAlignment::TOP);
    descriptionLabel_->setFitToBox(0.1f * h);
    descriptionLabel_->setPosition(0.09f * w, 0.04f * h - 0.2f * h);

    if (!border_) {
        border_ = NineSlice::createWithSpriteFrameName("ParentHomeButtonBorder.png", Rect(56, 46, 572, 103));
        if (!border_) {
            log("DescriptiveQuickButton: no sprite frame \"ParentHomeButtonBorder.png\"");
            border_ = std::make_shared<NineSlice>();
        }
        border_->setPosition(0, 0);
        addChild(border_, 3);
    }
    const Size own = border_->getContentSize();
    if (own.width > 0 && own.height > 0) {
        border_->setScaleX((w + 0.01f * w) / own.width);
        border_->setScaleY((h + 0.01f * w) / own.height);
    }
}
