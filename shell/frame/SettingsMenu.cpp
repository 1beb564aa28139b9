/*
 * Builds a settings panel whose records, texts, text items and icons lie in parallel lists, so one
 * index reaches all parts of an entry. Switches and the exit entry are found by their current
 * label, which is why every change of the displayed text must also reach items_. The toggles
 * change the state, read it back and redraw their row through setItemWithIndex. Sliding uses the x
 * position as the open state, below zero being away, and the touch handler closes the panel
 * itself. Help and exit leave the work to callbacks given at creation.
 */
#include "shell/frame/SettingsMenu.h"

#include <algorithm>

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/SlideOutPanel.h"
#include "ui/overlays/TipManager.h"

using namespace engine;

namespace {
const char* const kClick = "menuclickv3.mp3";
const char* const kSwipe = "menuswipe.mp3";

struct IconPair {
    const char* normal;
    const char* selected;
};
// Matches the exact switch text; anything else gives null names, which setItemWithIndex reads as
// "leave the icon alone".
IconPair iconsFor(const std::string& text) {
    if (text == "Sound: On")
        return {"SoundOnButtonUnselected.png", "SoundOnButtonSelected.png"};
    if (text == "Sound: Off")
        return {"SoundOffButtonUnselected.png", "SoundOffButtonSelected.png"};
    if (text == "Music: On")
        return {"MusicOnButtonUnselected.png", "MusicOnButtonSelected.png"};
    if (text == "Music: Off")
        return {"MusicOffButtonUnselected.png", "MusicOffButtonSelected.png"};
    return {nullptr, nullptr};
}
}  // namespace

std::shared_ptr<SettingsMenu> SettingsMenu::create(const std::vector<SettingsMenuItem>& items,
                                                   Callback helpCallback, Callback exitCallback) {
    auto menu = createNode<SettingsMenu>(items, std::move(helpCallback), std::move(exitCallback));
    if (menu)
        menu->addEvents();
    return menu;
}

bool SettingsMenu::init(std::vector<SettingsMenuItem> records, Callback helpCallback, Callback exitCallback) {
    if (!Node::init())
        return false;
    helpCallback_ = std::move(helpCallback);
    exitCallback_ = std::move(exitCallback);

    items_.clear();
    // The labels show the state as it is now, not what a tap would do.
    const std::string sound = SoundManager::getSoundState() ? "Sound: On" : "Sound: Off";
    const std::string music = SoundManager::getMusicState() ? "Music: On" : "Music: Off";
    // Turns a member handler into an item callback. It captures a plain this: the menu owns the
    // items, so a shared pointer in them would keep the menu alive for good.
    auto self = [this](void (SettingsMenu::*handler)(Node*)) {
        return [this, handler](Node* sender) { (this->*handler)(sender); };
    };
    items_.push_back(
        {sound, iconsFor(sound).normal, iconsFor(sound).selected, self(&SettingsMenu::toggleSound)});
    items_.push_back(
        {music, iconsFor(music).normal, iconsFor(music).selected, self(&SettingsMenu::toggleMusic)});
    items_.push_back({"Help", "SettingsHelpButtonUnselected.png", "SettingsHelpButtonSelected.png",
                      self(&SettingsMenu::openHelp)});
    // The frame's entries go between Help and Reset Tips. With two of them the indexes run from 0
    // to 6, and the exit entry is 6.
    for (auto& record : records) items_.push_back(std::move(record));
    items_.push_back(
        {"Reset Tips", "Reset_Button.png", "Reset_Button_Pressed.png", self(&SettingsMenu::resetTips)});
    items_.push_back({exitType_, "LogoutButtonUnselected.png", "LogoutButtonSelected.png",
                      self(&SettingsMenu::logOutOfAccount)});

    labelMenu_ = Menu::create();
    iconMenu_ = Menu::create();

    const Size P = SlideOutPanel::build(*this, "");

    // The panel's own five entries keep the divisor above zero. With a panel 1000 high and 6
    // entries, a row is 100 high and the font size is min(30, 40) = 30.
    const float r = 0.6f * P.height / static_cast<float>(items_.size());
    rowHeight_ = r;
    const Size T(0.6f * P.width, r);
    const Size I(r, r);
    const float fontSize = std::min(0.3f * r, 0.04f * P.height);
    // Each pass adds exactly one element to texts_, textItems_ and icons_, which keeps their
    // indexes equal to those of items_. Skipping an entry here would make later updates hit the
    // wrong row.
    for (size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        auto label = Label::createWithTTF(item.label, "Archer-Semibold.otf", fontSize, T,
                                          TextHAlignment::LEFT, TextVAlignment::CENTER);
        label->setTextColor(Color4B(88, 89, 91, 255));
        auto text = MenuItemLabel::create(label, item.callback);
        text->setName(item.label);
        text->setTag(static_cast<int>(i));
        labelMenu_->addChild(text);
        texts_.push_back(label);
        textItems_.push_back(text);
        auto icon = MenuItemImage::createWithSpriteFrameNames(item.image, item.selectedImage, item.callback);
        const float h = icon->getContentSize().height;
        if (h > 0)
            icon->setScale(r / h);
        icon->setName(item.label);
        icon->setTag(static_cast<int>(i));
        iconMenu_->addChild(icon);
        icons_.push_back(icon);
    }
    labelMenu_->alignItemsVertically();
    labelMenu_->setPosition(0.08f * T.width + I.width, 0);
    addChild(labelMenu_, 3);
    iconMenu_->alignItemsVertically();
    // For a panel 600 by 1000 with 6 entries, the texts sit at x 28.8 + 100 = 128.8 and the icons
    // at 128.8 - 180 - 60 = -111.2.
    iconMenu_->setPosition(labelMenu_->getPositionX() - 0.5f * T.width - 0.6f * I.width,
                           labelMenu_->getPositionY());
    addChild(iconMenu_, 3);

    shadowLayer_ = SlideOutPanel::addShadow(*this);
    return true;
}

void SettingsMenu::addEvents() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// Takes both labels of a switch, since either may be showing. init adds both switches ahead of the
// frame's entries, so the first match is the panel's own.
int SettingsMenu::findEntry(const char* a, const char* b) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].label == a || items_[i].label == b)
            return static_cast<int>(i);
    return 0;
}

void SettingsMenu::toggleSound(Node*) {
    const int index = findEntry("Sound: On", "Sound: Off");
    SceneManager::toggleSound();
    std::string text = "Sound: Off";
    // Asked after the switch, so the click is heard only when sound has just come on, and the
    // label follows the real state.
    if (SoundManager::getSoundState()) {
        SoundManager::playSound(kClick);
        text = "Sound: On";
    }
    items_[index].label = text;
    setItemWithIndex(text, index);
}

void SettingsMenu::toggleMusic(Node*) {
    const int index = findEntry("Music: On", "Music: Off");
    // Unlike in toggleSound, the click comes before the switch, as music does not decide whether
    // it may sound.
    SoundManager::playSound(kClick);
    SceneManager::toggleMusic();
    std::string text;
    if (SoundManager::getMusicState()) {
        // With no track set, the switch still goes to on but nothing starts playing.
        if (!music_.empty())
            SoundManager::playMusic(music_);
        text = "Music: On";
    } else {
        if (auto audio = Audio::shared())
            audio->stopBackgroundMusic();
        text = "Music: Off";
    }
    // Keeps the stored label in step with the display; the next findEntry searches by it.
    items_[index].label = text;
    setItemWithIndex(text, index);
}

// Changes only what is displayed, the text and, for a switch label, the two icon images. Callers
// update items_ themselves.
void SettingsMenu::setItemWithIndex(const std::string& text, int index) {
    // The negative case is tested first, because the cast to size_t would turn it into a huge
    // number.
    if (index < 0 || size_t(index) >= texts_.size())
        return;
    texts_[size_t(index)]->setString(text);
    const IconPair icons = iconsFor(text);
    if (!icons.normal)
        return;
    if (auto* icon = icons_[size_t(index)].get()) {
        // A frame that cannot be loaded leaves the previous image in place.
        if (auto normal = Sprite::createWithSpriteFrameName(icons.normal))
            icon->setNormalImage(normal);
        if (auto selected = Sprite::createWithSpriteFrameName(icons.selected))
            icon->setSelectedImage(selected);
    }
}

// Renames the exit entry and swaps its icon. The entry is looked up by the old type, so exitType_
// may change only after the search and the relabelling. If no entry matches, the new type is still
// stored.
void SettingsMenu::setExitType(const std::string& type) {
    if (type == exitType_)
        return;
    // The exit entry is the one still called by the old type.
    size_t at = 0;
    while (at < items_.size() && items_[at].label != exitType_) ++at;
    const bool found = at < texts_.size();
    Label* label = found ? texts_[at].get() : nullptr;
    MenuItemImage* icon = found ? icons_[at].get() : nullptr;
    if (label)
        label->setString(type);
    if (icon) {
        // The width on screen has to be taken before the images change, since the new scale is
        // derived from it.
        const float width = icon->getContentSize().width * icon->getScaleX();
        const bool changeUser = type == "Change User";
        // The factors nearly cancel out, 1.1 * 0.91 = 1.001, so switching back and forth hardly
        // changes the size.
        const float factor = changeUser ? 1.1f : 0.91f;
        auto normal = Sprite::createWithSpriteFrameName(changeUser ? "ChangeUserButtonUnselected.png"
                                                                   : "LogoutButtonUnselected.png");
        auto selected = Sprite::createWithSpriteFrameName(changeUser ? "ChangeUserButtonSelected.png"
                                                                     : "LogoutButtonSelected.png");
        if (normal)
            icon->setNormalImage(normal);
        if (selected)
            icon->setSelectedImage(selected);
        // Measured again on the new image. An icon 100 wide on screen becomes 110 for "Change
        // User"; if the new image is 220 wide, the scale is 0.5.
        const float own = icon->getContentSize().width;
        if (own > 0)
            icon->setScale(width * factor / own);
    }
    for (auto& item : items_)
        if (item.label == exitType_)
            item.label = type;
    exitType_ = type;
    if (found)
        textItems_[at]->setName(type);
    if (icon)
        icon->setName(type);
}

void SettingsMenu::openHelp(Node*) {
    // An empty callback is a frame that gave none: log it rather than fail.
    if (!helpCallback_) {
        engine::log("SettingsMenu: no help callback");
        return;
    }
    // Hands over the panel itself, not the tapped item.
    helpCallback_(this);
}

void SettingsMenu::resetTips(Node*) {
    SoundManager::playSound("drip.wav");
    if (auto tips = TipManager::getInstance())
        tips->resetAllTips();
}

// One callback serves both exit types; getExitType() tells which one is showing.
void SettingsMenu::logOutOfAccount(Node*) {
    SoundManager::playSound(kClick);
    if (!exitCallback_) {
        engine::log("SettingsMenu: no exit callback");
        return;
    }
    exitCallback_(this);
}

void SettingsMenu::showMenu(Node*) {
    if (getPositionX() >= 0.f)
        return;
    SoundManager::playSound(kSwipe);
    setVisible(true);
    runAction(MoveTo::create(kSlideSeconds, Vec2(0.5f * getContentSize().width, getPositionY())));
    // The shadow waits for the length of the slide, so it appears once the panel has arrived.
    scheduleOnce([this](float dt) { showShadowLayer(dt); }, kSlideSeconds, kShadowKey);
}

void SettingsMenu::showShadowLayer(float) {
    SlideOutPanel::coverWindow(*this, *shadowLayer_);
    shadowLayer_->setVisible(true);
}

// Drops the shadow at once, then slides out. The final Hide makes onTouchBegan refuse touches, so
// the screen beneath reacts again.
void SettingsMenu::hideMenu(Node*) {
    if (getPositionX() < 0.f)
        return;
    SoundManager::playSound(kSwipe);
    shadowLayer_->setVisible(false);
    const float w = Director::getInstance()->getWinSize().width;
    runAction(Sequence::create(MoveTo::create(kSlideSeconds, Vec2(-w, getPositionY())), Hide::create()));
}

bool SettingsMenu::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible())
        return false;
    const Size size = getContentSize();
    const Vec2 at = convertTouchToNodeSpace(*touch);
    // The closing area in the panel's own coordinates: for a size of 600 by 1000, x from 180 to
    // 300 and y from 400 to 500. It is tested before the background, so a touch here closes the
    // panel even where the two overlap.
    if (Rect(0.3f * size.width, 0.4f * size.height, 0.2f * size.width, 0.1f * size.height)
            .containsPoint(at)) {
        hideMenu(this);
        return true;
    }
    // With no background to measure against, the touch is taken and the panel stays open.
    auto bg = getChildByName("bg");
    if (!bg)
        return true;
    if (bg->getBoundingBox().containsPoint(at))
        return true;
    hideMenu(this);
    return true;
}
