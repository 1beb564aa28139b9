/*
 * Lays out a pause menu in two stages and runs its opening and closing on timers. init works out
 * the sizes and creates the backdrop and box; the title, labels and buttons follow through
 * ensureItems, from a timer or on first access. shown_ and moving_ together decide whether
 * showMenu and hideMenu act, and finishMoving clears moving_ once the animation time is over. The
 * sound and music toggles flip the state in SoundManager and then relabel the matching entry by
 * its index.
 */
#include "games/kit/GameMenu.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

const Color4B kGrey(150, 150, 150, 255);
const Color4B kGreen(85, 174, 30, 255);
// Tints that darken the menu's light sheet and entry faces to slate.
const Color3B kSheet(58, 70, 84);
const Color3B kFace(40, 48, 58);

}  // namespace

std::shared_ptr<GameMenu> GameMenu::create(const std::vector<GameMenuPiece>& pieces) {
    return createNode<GameMenu>(pieces);
}

bool GameMenu::init(const std::vector<GameMenuPiece>& pieces) {
    if (!Node::init())
        return false;
    pieces_ = pieces;
    const Size win = Director::getInstance()->getWinSize();
    const Size design = UITools::getScaleScreen();
    const float n = float(pieces_.size());

    boxSize_ = Size(0.85f * design.width, 0.75f * design.height);
    // Entries share 90% of the box height, and an empty menu takes a fixed height to avoid
    // dividing by zero. With a design height of 1000 and 5 pieces, the box is 750 high and an
    // entry 135, so the font would be 121.5. The cap below then sets both font and entry height to
    // 30. It applies up to 20 pieces; from 21 on, the shared height decides.
    entrySize_ = Size(0.95f * boxSize_.width, n > 0 ? 0.9f * boxSize_.height / n : 0.03f * design.height);
    fontSize_ = 0.9f * entrySize_.height;
    if (fontSize_ > 0.03f * design.height) {
        fontSize_ = 0.03f * design.height;
        entrySize_.height = fontSize_;
    }
    const float e = fontSize_;
    const float Ih = entrySize_.height;
    // Two font sizes of margin plus one font size and one entry height per piece: with font and
    // entry at 30, 5 pieces give 60 + 5 x 60 = 360.
    contentHeight_ = 2 * e + n * (e + Ih);

    backdrop_ = ColorLayer::create(Color4B(0, 0, 0, 200), win.width, win.height);
    backdrop_->setPosition(0, 0);
    backdrop_->setVisible(false);
    addChild(backdrop_, 0, "backdrop");

    box_ = NodeTools::pictureOrEmpty("bdshadowed2.png");
    const Size image = box_->getContentSize();
    // A picture without a size would make the scale a division by zero.
    if (image.width > 0 && image.height > 0)
        box_->setScale(boxSize_.width / image.width, boxSize_.height / image.height);
    box_->setPosition(win.width / 2, win.height / 2);
    // The grey and green captions read on a dark sheet, not on the picture's light one.
    box_->setColor(kSheet);
    box_->setVisible(false);
    addChild(box_, 1, "containerBG");

    // showMenu reads this size back as the box's open size, so it replaces the scale set above at
    // the first opening.
    setContentSize({boxSize_.width, contentHeight_ + Ih});
    // The entries show only once the menu is opened: their texts are laid out after the entry frame,
    // or at once when something asks for them first.
    scheduleOnce([this](float) { ensureItems(); }, 0.f, "buildItems");
    return true;
}

void GameMenu::ensureItems() const {
    if (itemsBuilt_)
        return;
    // Set before building, so the build runs at most once, even when it stops early because a
    // label or button could not be created. The flag is mutable because the const getters come
    // through here.
    itemsBuilt_ = true;
    const_cast<GameMenu*>(this)->buildItems();
}

void GameMenu::buildItems() {
    const Size win = Director::getInstance()->getWinSize();
    const float e = fontSize_;
    const float Ih = entrySize_.height;
    const float titleY = win.height / 2 + contentHeight_ / 2 - Ih;

    items_ = Node::create();
    // Parked one window width to the left until showShaderLayer brings it to 0. hideMenu moves it
    // back out without hiding it, so after the first opening it is the position that keeps the
    // entries off the window.
    items_->setPosition(-win.width, 0);
    items_->setVisible(false);
    addChild(items_, 2);

    title_ = Label::createWithTTF(kTitle, kFont, 1.25f * e, Size(entrySize_.width, 1.25f * e),
                                  TextHAlignment::CENTER, TextVAlignment::TOP);
    if (!title_)
        return;
    title_->setTextColor(kGrey);
    title_->setPosition(win.width / 2, titleY);
    items_->addChild(title_, 4);

    std::vector<std::shared_ptr<MenuItem>> buttons;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const GameMenuPiece& piece = pieces_[i];
        auto label = Label::createWithTTF(piece.text, kFont, e, Size(entrySize_.width, 0),
                                          TextHAlignment::CENTER, TextVAlignment::TOP);
        if (!label)
            return;
        label->setTextColor(piece.text == GameMenuPiece::kKeepPlaying ? kGreen : kGrey);
        // Labels and buttons are placed separately and have to line up. In a window 1000 high with
        // font and entry at 30 and 5 pieces, the title is at 650 and the labels at 590, 530 and on
        // down to 350.
        label->setPosition(win.width / 2, titleY - 2 * e - 2 * e * float(i));
        label->setTag(int(i));
        items_->addChild(label, 4);
        labels_.push_back(label);

        // Copied so that the button's handler does not refer back into pieces_. The test inside
        // matters because a default-built piece has an empty callback, and calling an empty
        // std::function throws.
        auto callback = piece.callback;
        auto button =
            MenuItemImage::create("AccountBoxBG.png", "GameMenuBoxGreen.png", [callback](Node* sender) {
                if (callback)
                    callback(sender);
            });
        if (!button)
            return;
        if (Node* face = button->getNormalImage())
            face->setColor(kFace);
        const Size bs = button->getContentSize();
        if (bs.width > 0 && bs.height > 0)
            button->setScale(entrySize_.width / bs.width, 1.7f * Ih / bs.height);
        button->setTag(int(i));
        buttons.push_back(button);
    }
    buttons_ = Menu::createWithArray(buttons);
    if (!buttons_)
        return;
    buttons_->setPosition(win.width / 2, win.height / 2 - e);
    // A button is 1.7 entry heights tall, so this padding makes the step from one to the next one
    // font size plus one entry height. At 30 and 30 that is 51 + 9 = 60, the same as the label
    // step.
    buttons_->alignItemsVerticallyWithPadding(e - 0.7f * Ih);
    items_->addChild(buttons_, 3);
}

Label* GameMenu::getEntryLabel(int index) const {
    ensureItems();
    // Checked against labels_ rather than pieces_, since a build that stopped early leaves fewer
    // labels than pieces.
    if (index < 0 || size_t(index) >= labels_.size())
        return nullptr;
    return labels_[size_t(index)].get();
}

// ---- Opening and closing ----

void GameMenu::showMenu(const Vec2& point) {
    if (shown_ || moving_)
        return;
    // Must come before the timers below, since showShaderLayer uses items_. hideMenu relies on it
    // as well: shown_ becomes true only after this call.
    ensureItems();
    SoundManager::playSound("menuclickv3.mp3");
    shown_ = true;
    origin_ = point;
    const Size win = Director::getInstance()->getWinSize();
    const Size image = box_->getContentSize();
    const Size target = getContentSize();
    box_->stopAllActions();
    box_->setScale(0);
    box_->setPosition(point);
    box_->setVisible(true);
    // The scale is the open size divided by the picture's own size: a height of 390 with a picture
    // 260 high gives 1.5. The move and the growth run side by side and end together.
    box_->runAction(
        Spawn::create(MoveTo::create(kMoveSeconds, Vec2(win.width / 2, win.height / 2)),
                      ScaleTo::create(kMoveSeconds, image.width > 0 ? target.width / image.width : 0.f,
                                      image.height > 0 ? target.height / image.height : 0.f)));
    moving_ = true;
    // Both steps wait as long as the box animation, so the backdrop and entries appear when it has
    // arrived. They need different keys, because scheduling a pending key again replaces it.
    scheduleOnce([this](float dt) { showShaderLayer(dt); }, kMoveSeconds, "showShaderLayer");
    scheduleOnce([this](float dt) { finishMoving(dt); }, kMoveSeconds, "finishMoving");
}

void GameMenu::toggle(const engine::Node* sender) {
    // A null sender, or one without a parent, opens the menu from (0, 0).
    const Vec2 at = sender && sender->getParent() ? sender->getParent()->getPosition() : Vec2();
    if (shown_)
        hideMenu(at);
    else
        showMenu(at);
}

void GameMenu::hideMenu(const Vec2&) {
    if (!shown_ || moving_)
        return;
    SoundManager::playSound("menuclickv3.mp3");
    shown_ = false;
    box_->stopAllActions();
    box_->runAction(Spawn::create(MoveTo::create(kMoveSeconds, origin_), ScaleTo::create(kMoveSeconds, 0.f)));
    // The entries and backdrop leave at once, and only the box is animated back to origin_.
    items_->setPosition(-Director::getInstance()->getWinSize().width, 0);
    backdrop_->setVisible(false);
    moving_ = true;
    scheduleOnce([this](float dt) { finishMoving(dt); }, kMoveSeconds, "finishMoving");
}

void GameMenu::showShaderLayer(float) {
    backdrop_->setVisible(true);
    items_->setVisible(true);
    items_->setPosition(0, 0);
}

void GameMenu::finishMoving(float) {
    moving_ = false;
}

// ---- Entries and switches ----

void GameMenu::setElementAtIndex(const std::string& text, int index) {
    if (Label* label = getEntryLabel(index))
        label->setString(text);
}

// Relabelling leaves the stored texts alone, so an entry created as "Sound: On" is still found
// after its label has changed to "Sound: Off".
int GameMenu::findPiece(const char* on, const char* off) const {
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].text == on || pieces_[i].text == off)
            return int(i);
    return -1;
}

void GameMenu::toggleSound() {
    const int index = findPiece("Sound: On", "Sound: Off");
    SoundManager::setSoundState(!SoundManager::getSoundState());
    // Without a switch entry the switch still flips; there is nothing to relabel.
    if (index >= 0)
        setElementAtIndex(GameMenuPiece::soundText(SoundManager::getSoundState()), index);
}

void GameMenu::toggleMusic(const std::string& musicFile) {
    const int index = findPiece("Music: On", "Music: Off");
    SoundManager::setMusicState(!SoundManager::getMusicState());
    // Read back after the change, so the label shows the state SoundManager actually holds.
    const bool on = SoundManager::getMusicState();
    if (on)
        SoundManager::playMusic(musicFile);
    if (index >= 0)
        setElementAtIndex(GameMenuPiece::musicText(on), index);
}

// Keep these names in step with the pictures that init and buildItems load.
ScreenPictures GameMenu::pictures() {
    return {{}, {"bdshadowed2.png", "AccountBoxBG.png", "GameMenuBoxGreen.png"}};
}
