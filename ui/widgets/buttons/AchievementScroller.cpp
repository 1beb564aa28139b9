/*
 * Builds a whole shelf in init: background, scroll view, buttons from left to right, then the
 * title, with all sizes derived from the screen's. Nothing is laid out again later, so a button
 * resized afterwards keeps its old place. Scroll events reach scrollViewListener, which does
 * nothing here but can be overridden.
 */
#include "ui/widgets/buttons/AchievementScroller.h"

#include <algorithm>

#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/buttons/TextureButton.h"

using namespace engine;

std::shared_ptr<AchievementScroller> AchievementScroller::create(
    const std::string& bgFrameName, const std::string& title,
    const std::vector<std::shared_ptr<TextureButton>>& buttons) {
    return createNode<AchievementScroller>(bgFrameName, title, buttons);
}

bool AchievementScroller::init(const std::string& bgFrameName, const std::string& title,
                               const std::vector<std::shared_ptr<TextureButton>>& buttons) {
    if (!Node::init())
        return false;
    bgFrameName_ = bgFrameName;
    title_ = title;
    // Null buttons are dropped, so the layout loop can use each entry unchecked and getButtons may
    // return fewer than were passed in.
    for (const auto& button : buttons)
        if (button)
            buttons_.push_back(button);

    const Size screen = UITools::getScaleScreen();
    const float W = 0.95f * screen.width, H = 0.23f * screen.height;
    const float Vw = float(0.9 * double(W)), Vh = 0.7f * H;
    setContentSize({W, H});

    auto& cache = SpriteFrameCache::getInstance();
    background_ =
        cache.hasSpriteFrame(bgFrameName_) ? Sprite::createWithSpriteFrameName(bgFrameName_) : nullptr;
    if (!background_)
        background_ = Sprite::create();
    const Size own = background_->getContentSize();
    if (own.width > 0 && own.height > 0)
        background_->setScale(W / own.width, H / own.height);
    background_->setPosition(0, 0);
    addChild(background_);

    scrollView_ = ScrollView::create();
    scrollView_->setDirection(ScrollView::Direction::HORIZONTAL);
    scrollView_->setBounceEnabled(true);
    scrollView_->setAnchorPoint({0, 0});
    scrollView_->setContentSize({Vw, Vh});
    // The scroll view is anchored at its lower-left corner, so this centres it sideways and rests
    // it on the shelf's bottom edge.
    scrollView_->setPosition(-Vw / 2, -H / 2);
    scrollView_->addEventListener(
        [this](Node* sender, ScrollView::EventType type) { scrollViewListener(sender, int(type)); });
    addChild(scrollView_);

    const float spacing = 0.04f * Vw;
    // The running x is the left edge of the next button. With a Vw of 900 the gap is 36; two
    // buttons 100 wide after scaling get centres at 86 and 222, and the row ends at 308.
    float running = spacing;
    for (const auto& button : buttons_) {
        const float height = button->getContentSize().height;
        if (height > 0)
            button->setScale(0.85f * Vh / height);
        const float width = button->getContentSize().width * button->getScaleX();
        // The bounding box is read after scaling, so half its height puts the button's bottom on
        // the row's bottom.
        button->setPosition(running + width / 2, button->getBoundingBox().size.height / 2);
        scrollView_->addChild(button);
        running += spacing + width;
    }
    // A short row is widened to the view: 308 becomes 900.
    scrollView_->setInnerContainerSize({std::max(running, Vw), Vh});

    titleLabel_ = Label::createWithTTF(title_, "Archer-Bold-Pro.otf", 0.17f * Vh);
    if (!titleLabel_)
        return false;
    titleLabel_->setTextColor(Color4B::white());
    titleLabel_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    // This is one font height above the button tops. With H at 100 and Vh at 70, the tops are at
    // 59.5 - 50 = 9.5 and the title at 21.4.
    titleLabel_->setPosition(0, 0.85f * Vh + 0.17f * Vh - H / 2);
    addChild(titleLabel_, 3);
    return true;
}

void AchievementScroller::scrollViewListener(Node*, int) {}

float AchievementScroller::getBGScale() const {
    return background_->getScaleX();
}
