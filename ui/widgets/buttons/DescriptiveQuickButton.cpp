/*
 * Turns a quick button into a wide one with a title, icon, description and border, placed as
 * fractions of the content size. updateButton does the layout after the inherited one; it creates
 * the extra children on its first run and only adjusts them later. titleSpec and descriptionSpec
 * serve both that layout and prepare, so the texts prepared ahead match those shown. A change to a
 * font, size or box belongs in these two functions.
 */
#include "ui/widgets/buttons/DescriptiveQuickButton.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr const char* kTitleFont = "Archer-Bold-Pro.otf";

// The title and the description as a button of this size lays them out.
Label::TextSpec titleSpec(const std::string& title, const Size& size) {
    return {title, kTitleFont, 0.2f * size.height, Size(size.width, 0), TextHAlignment::LEFT};
}

// Under the title, down to the face's rim: a long description shrinks rather than running over the rim.
Label::TextSpec descriptionSpec(const std::string& description, const Size& size) {
    // A 400 by 100 button gets font size 14 in a box 260 wide and 40 high, with 10 as the floor
    // for the fitting.
    const float h = size.height;
    return {description,          "Archer-Book-Pro.otf", 0.14f * h, Size(0.65f * size.width, 0.4f * h),
            TextHAlignment::LEFT, TextVAlignment::TOP,   0.1f * h};
}

}  // namespace

std::shared_ptr<DescriptiveQuickButton> DescriptiveQuickButton::create(const std::string& title,
                                                                       const std::string& description,
                                                                       const std::string& icon,
                                                                       const Color3B& color,
                                                                       Callback callback, const Size& size) {
    auto button =
        createNode<DescriptiveQuickButton>(title, description, icon, color, std::move(callback), size);
    if (button)
        button->addEvents();
    return button;
}

bool DescriptiveQuickButton::init(const std::string& title, const std::string& description,
                                  const std::string& icon, const Color3B& color, Callback callback,
                                  const Size& size) {
    // Loaded before the base init so that frames looked up by name from then on can be found. The
    // fields are filled before it too, because updateButton reads them.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    title_ = title;
    description_ = description;
    icon_ = icon;
    color_ = color;
    // A size with either side at zero or below counts as no size.
    if (size.width > 0 && size.height > 0)
        return initAtSize(title, "ParentHomeButtonBG.png", "ParentHomeButtonBGSelected.png",
                          std::move(callback), size);
    return QuickButton::init(title, "ParentHomeButtonBG.png", "ParentHomeButtonBGSelected.png",
                             std::move(callback));
}

void DescriptiveQuickButton::prepare(const std::string& title, const std::string& description,
                                     const Size& size) {
    // The title is first laid out as the plain quick button has it, then in its own font.
    Label::prepare({title, kFont, 0.25f * size.height});
    // updateButton changes the font name before the font size, so the title font is briefly used
    // at the earlier size. Reordering those setters changes which steps need preparing here.
    Label::prepare({title, kTitleFont, 0.25f * size.height});
    Label::prepare(titleSpec(title, size));
    Label::prepare(descriptionSpec(description, size));
}

void DescriptiveQuickButton::updateButton() {
    QuickButton::updateButton();
    const Size size = getContentSize();
    const float w = size.width, h = size.height;

    const Label::TextSpec title = titleSpec(title_, size);
    buttonLabel_->setFontName(title.fontName);
    buttonLabel_->setFontSize(title.fontSize);
    buttonLabel_->setDimensions(title.dimensions.width, title.dimensions.height);
    buttonLabel_->setHorizontalAlignment(title.hAlignment);
    // Half the label's height is taken off so that its top stays at 0.25 h however tall the text
    // is; the height is read only after font and width are set.
    buttonLabel_->setPosition(0.26f * w, 0.25f * h - 0.5f * buttonLabel_->getContentSize().height);

    buttonSprite_->setColor(color_);

    if (!iconSprite_) {
        iconSprite_ = Sprite::createWithSpriteFrameName(icon_);
        // The empty sprite stands in for good: later layouts find iconSprite_ set, so a missing
        // frame is logged once and not looked up again.
        if (!iconSprite_) {
            log("DescriptiveQuickButton: no sprite frame \"%s\"", icon_.c_str());
            iconSprite_ = Sprite::create();
        }
        addChild(iconSprite_, 2);
    }
    // An icon 150 high on a button 100 high gets scale 0.4 and is drawn 60 high; an empty sprite
    // without height is left unscaled.
    const float iconH = iconSprite_->getContentSize().height;
    if (iconH > 0)
        iconSprite_->setScale(0.6f * h / iconH);
    iconSprite_->setPosition(
        buttonSprite_->getPositionX() - 0.35f * buttonSprite_->getBoundingBox().size.width, 0);

    const Label::TextSpec description = descriptionSpec(description_, size);
    if (!descriptionLabel_) {
        descriptionLabel_ =
            Label::createWithTTF(description_, description.fontName, description.fontSize,
                                 description.dimensions, description.hAlignment, description.vAlignment);
        descriptionLabel_->setTextColor(Color4B::white());
        addChild(descriptionLabel_, 2);
    }
    descriptionLabel_->setFontSize(description.fontSize);
    descriptionLabel_->setDimensions(description.dimensions.width, description.dimensions.height);
    descriptionLabel_->setAlignment(description.hAlignment, description.vAlignment);
    descriptionLabel_->setFitToBox(description.fitFloor);
    // The box is 0.4 h high and centred at -0.16 h, so it reaches from 0.04 h down to -0.36 h.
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
    // Both axes grow by 0.01 w, so the overhang is even: on a 400 by 100 button the border
    // measures 404 by 104, 2 beyond each edge. The scale comes from the unscaled content size, so
    // repeated layouts do not add up.
    const Size own = border_->getContentSize();
    if (own.width > 0 && own.height > 0) {
        border_->setScaleX((w + 0.01f * w) / own.width);
        border_->setScaleY((h + 0.01f * w) / own.height);
    }
}
