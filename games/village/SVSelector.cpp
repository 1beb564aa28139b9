/*
 * Shows the three village slots and lets the child open a village, found one in a free slot or
 * delete one. The init method picks day or night, reads the names and builds every control at
 * once, with the naming and confirmation parts hidden until they are needed. A tap on a slot
 * stores its number in selected_, which the naming, prompt and delete steps then rely on. Founding
 * and deleting queue rows through SVSaveData and then poll the data manager, where pollFounds_
 * decides whether the finished poll opens the village. The SceneManager's leaving mark keeps
 * further taps from acting while a change is under way.
 */
#include "games/village/SVSelector.h"

#include <cmath>

#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/GameBackKey.h"
#include "games/village/SVGull.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

// A free slot's name: a deep blue, as a light one is faint on the planks.
const Color3B kBlue(0, 95, 140);
// Brown marks a taken slot's name and the confirmation text, while red is for refused names and
// save errors.
const Color3B kBrown(104, 52, 23);
const Color3B kRefused(224, 32, 39);
const char* const kLabelFont = "Architex.ttf";
const char* const kBoxFont = "fonts/Roboto-Regular.ttf";
const char* const kClick = "menuclickv3.mp3";
const char* const kConfirmQuestion = "Are you sure you want to delete this Village? This cannot be undone!";

// Scales a node uniformly so its width becomes `width`; nothing for a node without a size.
float scaleToWidth(Node& node, float width) {
    // The zero check avoids dividing by zero. The scale is returned so that sibling items can
    // share it: a node 400 wide fitted to 200 returns 0.5.
    const float w = node.getContentSize().width;
    if (w > 0)
        node.setScale(width / w);
    return node.getScale();
}
float scaleToHeight(Node& node, float height) {
    const float h = node.getContentSize().height;
    if (h > 0)
        node.setScale(height / h);
    return node.getScale();
}
// The content size ignores the scale, so layout sums need this product to get the height on the
// screen.
float scaledHeight(const Node& node) {
    return node.getContentSize().height * node.getScaleY();
}

std::string slotNameKey(int slot) {
    return SVSaveData::nameKey(slot);
}

}  // namespace

std::shared_ptr<Scene> SVSelector::scene() {
    return engine::sceneHolding<SVSelector>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SVSelector> SVSelector::create() {
    return createNode<SVSelector>();
}

// Both ends count as day: 17:59 is still day, and night runs from 18:00 to 6:59.
std::string SVSelector::timeOfDayForHour(int hour) {
    return hour >= 7 && hour <= 17 ? "day" : "night";
}

// Any value other than "day" gives the night picture. The suffix goes in before the extension, as
// in "SVmovingBGNIGHTCU.png".
std::string SVSelector::backgroundFor(const std::string& timeOfDay) {
    std::string file = timeOfDay == "day" ? "SVmovingBG" : "SVmovingBGNIGHT";
    if (SceneManager::getIsCreditUnion())
        file += "CU";
    return file + ".png";
}

void SVSelector::releaseOwnPictures() {
    // The first of its sheets is its own; the second it shares with the village's plot menus.
    const std::string& own = SVSite::selectorSheets().front();
    // The texture's name is the sheet's name with its extension replaced by ".png".
    std::string texture = own.substr(0, own.rfind('.')) + ".png";
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(own);
    // The sheet's texture is removed by its full path, whereas the backgrounds below are removed
    // by the plain names they were created with.
    engine::TextureCache::getInstance().removeTextureForKey(engine::Files::shared()->fullPathFor(texture));
    // Both backgrounds are dropped, as the hour may have passed from day to night since the screen
    // opened.
    for (const char* timeOfDay : {"day", "night"})
        engine::TextureCache::getInstance().removeTextureForKey(backgroundFor(timeOfDay));
}

std::string SVSelector::getTimeofDay() {
    return timeOfDayForHour(Clock::localNow().tm_hour);
}

bool SVSelector::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    addListener();
    // buildScreen makes its sprites from frame names, so the sheets are requested before it runs.
    engine::PicturePreloader::load(SVSite::selectorSheets());
    win_ = Director::getInstance()->getWinSize();
    // The layout unit is a twentieth of the window's height: a window 640 high gives 32. Text
    // sizes and the edit box are multiples of it.
    u_ = 0.05f * win_.height;

    timeOfDay_ = getTimeofDay();
    SoundManager::playMusic(timeOfDay_ == "day" ? "Ambler.mp3" : "Dirt Rhodes.mp3");
    deleteMode_ = false;
    selected_ = 0;
    // Set before buildScreen creates the birds, because the flock depends on this value.
    SceneManager::setDayorNight(timeOfDay_);

    background_ = Sprite::create(backgroundFor(timeOfDay_));
    // An empty sprite stands in when the picture can't be made, so the calls below always have a
    // node to work on.
    if (!background_)
        background_ = Sprite::create();
    background_->setName(kBackgroundName);
    scaleToHeight(*background_, win_.height);
    background_->setPosition(win_.width / 2, win_.height / 2);
    addChild(background_, 1);
    // Called once by hand so that the first pan does not have to wait for the timer.
    animateBG(0);
    schedule([this](float dt) { animateBG(dt); }, kPanSeconds, kPanKey);

    // The names must be read before buildScreen, which fills the labels and picks their colours
    // from names_.
    getVillages();
    buildScreen();
    return true;
}

void SVSelector::addListener() {
    GameBackKey::listen(*this, [this](KeyCode key, Event* e) { onKeyReleased(key, e); });
}

// The back key leaves even while the screen waits for a save: it is the way out of a stuck one.
void SVSelector::onKeyReleased(KeyCode key, Event*) {
    // Only the back key counts, and not while a scene change is already running.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

void SVSelector::animateBG(float) {
    if (!background_)
        return;
    // Half the difference between window and picture, negative for a picture wider than the
    // window. With a window of 640 and a picture of 1000, d is -180: the picture moves left until
    // its right edge meets the window's, then returns and does the same to the other side.
    const float d = (win_.width - background_->getContentSize().width * background_->getScaleX()) / 2;
    // A cycle that has a frame left when the next one starts would shift the picture a little every
    // 52 s: each cycle starts from the centre.
    background_->stopActionByTag(kPanTag);
    background_->setPosition(win_.width / 2, win_.height / 2);
    // Four moves of 13 s make up the 52 s cycle, and their offsets add up to zero, so it ends at
    // the centre.
    auto pan = Sequence::create(MoveBy::create(13, Vec2(d, 0)), MoveBy::create(13, Vec2(-d, 0)),
                                MoveBy::create(13, Vec2(-d, 0)), MoveBy::create(13, Vec2(d, 0)));
    // The tag lets the next cycle stop this pan alone.
    pan->setTag(kPanTag);
    background_->runAction(pan);
}

void SVSelector::getVillages() {
    const auto names = SVSaveData::getVillageNames();
    for (size_t i = 0; i < names.size(); ++i) names_[i] = names[i];
}

std::shared_ptr<Label> SVSelector::makeLabel(const std::string& text, float height, const Size& box) {
    return Label::createWithTTF(text, kLabelFont, height, box, TextHAlignment::CENTER,
                                TextVAlignment::CENTER);
}

void SVSelector::buildScreen() {
    const float W = win_.width, H = win_.height, u = u_;
    // Y supplies the gap between the planks and the edit box's width, and Z the width shared by
    // planks, logo and board.
    const Size Y(0.65f * W, 0.1f * H), Z(0.7f * W, 0.15f * H);

    // The three slots, stacked on the window's centre.
    const char* normal[] = {"SVselectionBG.png", "SVselectionBGrev.png", "SVselectionBG.png"};
    const char* pressed[] = {"SVselectionBGfade.png", "SVselectionBGrevfade.png", "SVselectionBGfade.png"};
    std::vector<std::shared_ptr<MenuItem>> slotItems;
    float slotScale = 1.f;
    for (int i = 0; i < 3; ++i) {
        auto item = MenuItemImage::createWithSpriteFrameNames(
            normal[i], pressed[i], [this](Node* sender) { menuVillageCallback(sender); });
        // The tag is the slot number, 1 to 3, and is all that the shared callback has to tell the
        // planks apart.
        item->setTag(i + 1);
        // The first plank sets the scale and the others copy it, so all three stay the same size.
        if (i == 0)
            slotScale = scaleToWidth(*item, Z.width);
        else
            item->setScale(slotScale);
        slots_[size_t(i)] = item;
        slotItems.push_back(item);
    }
    slotMenu_ = Menu::createWithArray(slotItems);
    slotMenu_->alignItemsVerticallyWithPadding(Y.height / 5);
    slotMenu_->setPosition(W / 2, H / 2);
    addChild(slotMenu_, 4);
    const float slotH = slots_[0]->getContentSize().height * slotScale;
    // The distance from one plank's centre to the next. With planks 150 high and a Y height of
    // 100, the gap is 20 and s is 170. The names are not children of the menu, so they are placed
    // with this value and must follow the menu's padding.
    const float s = slotH + Y.height / 5;
    const float menuY = slotMenu_->getPositionY();

    if (auto post = Sprite::createWithSpriteFrameName("SVsignpost.png")) {
        scaleToHeight(*post, 0.95f * H);
        // Half its own height puts the post's foot on the window's lower edge.
        post->setPosition(W / 2, scaledHeight(*post) / 2);
        addChild(post, 3);
    }
    if (auto logo = Sprite::createWithSpriteFrameName("SVlogo.png")) {
        scaleToWidth(*logo, Z.width);
        // Leaves one gap above the top plank. With planks of 150 and a gap of 20, the stack ends
        // 245 above the menu's centre and the logo's lower edge is at 225 + 40 = 265.
        logo->setPosition(W / 2, menuY + 1.5f * slotH + Y.height / 2.5f + scaledHeight(*logo) / 2);
        addChild(logo, 4);
    }

    // Each name stands on its plank's middle, inside the plank's face: a long name shrinks, then ends
    // in an ellipsis rather than running onto the post.
    const Size face(0.85f * slots_[0]->getContentSize().width * slotScale, 0.8f * slotH);
    for (int i = 0; i < 3; ++i) {
        const std::string& name = names_[size_t(i)];
        auto label = makeLabel(name, u, face);
        label->setFitToBox(0.5f * u);
        label->setTextColor(Color4B(name == SVSaveData::kFreeName ? kBlue : kBrown));
        // Slot 1 is one step above the centre, slot 2 on it and slot 3 one step below.
        label->setPosition(W / 2, menuY + s - float(i) * s);
        addChild(label, 5);
        labels_[size_t(i)] = label;
    }

    // Delete toggle above the back button.
    auto off = MenuItemImage::createWithSpriteFrameNames("SVdeletebtn.png", "SVdeletebtnfade.png", nullptr);
    auto on =
        MenuItemImage::createWithSpriteFrameNames("SVdeletebtnred.png", "SVdeletebtnredfade.png", nullptr);
    // The off picture comes first, matching deleteMode_, which init sets to false. The two items
    // have no callback of their own, since the toggle's callback handles the tap.
    deleteToggle_ =
        MenuItemToggle::createWithCallback([this](Node* sender) { toggleDeleteMode(sender); }, {off, on});
    scaleToWidth(*deleteToggle_, 0.5f * W);
    const float toggleH = scaledHeight(*deleteToggle_);
    back_ = MenuItemImage::createWithSpriteFrameNames("SVselbackbtn.png", "SVselbackbtnfade.png",
                                                      [this](Node* sender) { menuBackCallback(sender); });
    back_->setTag(kBackTag);
    // The back button takes the toggle's height, so it has to be scaled after it.
    scaleToHeight(*back_, toggleH);
    deleteMenu_ = Menu::create({deleteToggle_, back_});
    deleteMenu_->alignItemsVertically();
    // The third plank is centred one step below the middle, so two steps and the toggle's height
    // put this menu clear of it.
    deleteMenu_->setPosition(W / 2, menuY - 2 * s - toggleH);
    addChild(deleteMenu_, 5);
    // The board, the edit box and the naming buttons are all placed from this point, so they move
    // together with the delete menu.
    const Vec2 deleteAt = deleteMenu_->getPosition();

    if (auto board = Sprite::createWithSpriteFrameName("SVselectionMenuBG.png")) {
        scaleToWidth(*board, Z.width);
        board->setPosition(deleteAt);
        addChild(board, 4);
    }

    // The naming step: the edit box over the hidden delete menu, and its no and yes buttons.
    editBox_ =
        EditBox::create(Size(Y.width, 1.75f * u), NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105)));
    const float boxFont = std::floor(1.75f * u / 3);
    editBox_->setFontColor(Color3B::white());
    editBox_->setFont(kBoxFont, boxFont);
    editBox_->setPlaceholderFont(kBoxFont, boxFont);
    editBox_->setPlaceholderFontColor(Color3B(225, 225, 225));
    editBox_->setPlaceHolder("Village Name");
    editBox_->setTextHorizontalAlignment(TextHAlignment::CENTER);
    editBox_->setText("");
    editBox_->setPosition(W / 2, deleteAt.y + u);
    editBox_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    editBox_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    editBox_->setReturnType(EditBox::KeyboardReturnType::GO);
    // Names are limited to 16 here, while removeInvalidCharacters can shorten them further when
    // editing ends.
    editBox_->setMaxLength(16);
    editBox_->setVisible(false);
    // Makes this object receive the editBox methods below, including the return key that submits
    // the name.
    editBox_->setDelegate(this);
    addChild(editBox_, 5);

    namingNo_ = MenuItemImage::createWithSpriteFrameNames("SVnobtn.png", "SVnobtnfade.png",
                                                          [this](Node* sender) { menuBackCallback(sender); });
    namingNo_->setTag(kNamingNoTag);
    scaleToWidth(*namingNo_, 0.2f * W);
    namingYes_ = MenuItemImage::createWithSpriteFrameNames(
        "SVyesbtn.png", "SVyesbtnfade.png", [this](Node* sender) { submitVillageCallback(sender); });
    scaleToWidth(*namingYes_, 0.2f * W);
    namingMenu_ = Menu::create({namingNo_, namingYes_});
    namingMenu_->alignItemsHorizontallyWithPadding(0.05f * W);
    // The buttons hang just below the point and the edit box sits one unit above it, so both fit
    // on the board the delete menu leaves free.
    namingMenu_->setPosition(deleteAt.x, deleteAt.y - scaledHeight(*namingNo_) / 2);
    namingMenu_->setVisible(false);
    addChild(namingMenu_, 4);

    // The delete confirmation.
    confirmText_ = Label::createWithTTF(kConfirmQuestion, kLabelFont, 0.75f * u, Size(0.68f * W, 0.5f * H),
                                        TextHAlignment::LEFT, TextVAlignment::TOP);
    confirmText_->setTextColor(Color4B(kBrown));
    confirmText_->setPosition(W / 2, 0.4f * H);
    confirmText_->setVisible(false);
    // The panel is drawn at 20, its text at 21 and its buttons at 22, all above the planks at 4
    // and the names at 5.
    addChild(confirmText_, 21);
    confirmBG_ = Sprite::createWithSpriteFrameName("SVmenuBG.png");
    if (!confirmBG_)
        confirmBG_ = Sprite::create();
    scaleToWidth(*confirmBG_, 0.78f * W);
    confirmBG_->setPosition(W / 2, 0.5f * H);
    confirmBG_->setVisible(false);
    addChild(confirmBG_, 20);
    confirmNo_ = MenuItemImage::createWithSpriteFrameNames("SVnobtn.png", "SVnobtnfade.png",
                                                           [this](Node* sender) { deletePrompt(sender); });
    // The yes button reuses this scale, so both buttons match.
    const float confirmScale = scaleToWidth(*confirmNo_, 0.25f * W);
    confirmYes_ = MenuItemImage::createWithSpriteFrameNames("SVyesbtn.png", "SVyesbtnfade.png",
                                                            [this](Node* sender) { deleteConfirm(sender); });
    confirmYes_->setScale(confirmScale);
    confirmMenu_ = Menu::create({confirmNo_, confirmYes_});
    confirmMenu_->alignItemsHorizontallyWithPadding(0.05f * W);
    confirmMenu_->setPosition(W / 2, 0.5f * H - 0.25f * H + 0.7f * scaledHeight(*confirmNo_));
    confirmMenu_->setVisible(false);
    addChild(confirmMenu_, 22);

    // The birds fly back and forth across the top, starting off the left edge.
    if (auto gull = SVGull::create(0.25f * W / 219)) {
        gull->selDrawGulls();
        addChild(gull, 2);
        gull_ = gull;
    }
}

// Takes one of three ways: delete mode opens the confirmation, a taken slot launches its village,
// and a free slot starts the naming step.
void SVSelector::menuVillageCallback(Node* sender) {
    if (SceneManager::isLeaving(this) || !sender)
        return;
    SoundManager::playSound(kClick);
    // Stored before the mode is checked, because deletePrompt and the naming step work on
    // selected_ and not on the sender.
    selected_ = sender->getTag();
    if (selected_ < 1 || selected_ > 3)
        return;
    if (deleteMode_) {
        deletePrompt(sender);
        return;
    }
    const std::string name = labels_[size_t(selected_ - 1)]->getString();
    if (name != SVSaveData::kFreeName) {
        SceneManager::setVillage(name);
        // The short delay comes before the scene change, and the leaving mark set next stops a
        // second tap from scheduling or changing anything in the meantime.
        scheduleOnce([this](float dt) { launchSelectedVillage(dt); }, 0.2f, kLaunchKey);
        SceneManager::beginLeaving(this);
        return;
    }
    createVillageCallback(sender);
}

void SVSelector::createVillageCallback(Node*) {
    if (SceneManager::isLeaving(this))
        return;
    // The naming controls take the delete menu's place on the board. The planks are not hidden, so
    // a tap on another free one changes selected_ and with it the slot the name will go to.
    deleteMenu_->setVisible(false);
    namingMenu_->setVisible(true);
    editBox_->setVisible(true);
}

void SVSelector::toggleDeleteMode(Node*) {
    SoundManager::playSound("drip.wav");
    // Only the flag changes here. It is read at the next tap on a plank, and a finished delete
    // leaves it on.
    deleteMode_ = !deleteMode_;
}

// Undoes createVillageCallback by bringing the delete menu back and hiding the edit box and its
// buttons.
void SVSelector::showSlots() {
    editBox_->setVisible(false);
    for (auto& label : labels_) label->setVisible(true);
    slotMenu_->setVisible(true);
    deleteMenu_->setVisible(true);
    namingMenu_->setVisible(false);
}

// Serves both the back button and the naming step's no button, told apart by their tags: the first
// leaves for the games, the second only closes the naming step.
void SVSelector::menuBackCallback(Node* sender) {
    if (SceneManager::isLeaving(this) || !sender)
        return;
    SoundManager::playSound(kClick);
    if (sender->getTag() == kBackTag) {
        SceneManager::beginLeaving(this);
        SceneManager::backToGames();
    } else if (sender->getTag() == kNamingNoTag) {
        editBox_->closeKeyboard();
        showSlots();
    }
}

// Opens the panel from a plank and closes it from the no button or from deleteConfirm, by flipping
// its visibility. A free slot has nothing to delete, so the call then does nothing.
void SVSelector::deletePrompt(Node*) {
    if (selected_ < 1 || selected_ > 3 || names_[size_t(selected_ - 1)] == SVSaveData::kFreeName)
        return;
    SoundManager::playSound(kClick);
    const bool shown = !confirmText_->isVisible();
    confirmText_->setVisible(shown);
    confirmBG_->setVisible(shown);
    confirmMenu_->setVisible(shown);
}

void SVSelector::deleteConfirm(Node*) {
    if (SceneManager::isLeaving(this) || selected_ < 1 || selected_ > 3)
        return;
    SceneManager::beginLeaving(this);
    SoundManager::playSound("laser1.wav");
    // Must run while names_ still holds the old name. Once the slot counts as free, deletePrompt
    // returns early and the panel would stay open.
    deletePrompt(nullptr);
    auto& label = *labels_[size_t(selected_ - 1)];
    // A copy is taken because the label's text is replaced below.
    const std::string oldName = label.getString();
    // The twelve rows of a free slot under the old name, then the name row "New Village".
    if (!SVSaveData::queueDelete(selected_, oldName, kSaveGroup)) {
        log("SVSelector: no player to delete the village of; back to the games");
        SceneManager::backToGames();
        return;
    }
    // The label and names_ change together: taps on a plank read the label, while deletePrompt and
    // the uniqueness check read names_.
    label.setString(SVSaveData::kFreeName);
    label.setTextColor(Color4B(kBlue));
    names_[size_t(selected_ - 1)] = SVSaveData::kFreeName;
    // Lifts the leaving mark, so the screen can be used while the queued rows are written.
    SceneManager::stayOnScreen(this);
    // Tells the poll to stop quietly when the writes are done, instead of opening a village.
    pollFounds_ = false;
    schedule([this](float dt) { checkMgrState(dt); }, kPollSeconds, kPollKey);
}

// The typed text is cleared because the message is shown as the placeholder. The box is enabled
// again since submitVillageCallback disabled it before checking.
void SVSelector::refuseName(const std::string& message) {
    editBox_->setFontColor(kRefused);
    editBox_->setText("");
    editBox_->setPlaceHolder(message);
    editBox_->setEnabled(true);
}

void SVSelector::submitVillageCallback(Node*) {
    if (SceneManager::isLeaving(this) || selected_ < 1 || selected_ > 3)
        return;
    // Locks the box while the name is checked and saved; refuseName and a failed save unlock it.
    editBox_->setEnabled(false);
    const std::string text = editBox_->getText();
    const std::string name = SceneManager::removeInvalidCharacters(text);
    // A text of dropped characters only would found a village with no name.
    if (text.empty() || text == SVSaveData::kFreeName || name.empty() || name == SVSaveData::kFreeName) {
        refuseName("Must enter a name!");
        return;
    }
    // Play finds a village's slot by its name, so names must differ: with "Elm" in slot 2, a
    // second "Elm" in slot 3 would resolve to "V2" and load the wrong plots. The selected slot is
    // skipped, and the match is exact, so "elm" passes.
    for (int slot = 1; slot <= 3; ++slot) {
        if (slot != selected_ && names_[size_t(slot - 1)] == name) {
            refuseName("Name must be unique!");
            return;
        }
    }
    SoundManager::playSound("coinpickup.wav");
    // Marked before the rows are queued, so a second press of yes or of the return key returns at
    // the top.
    SceneManager::beginLeaving(this);
    setVillageToDefaultsWithName(slotNameKey(selected_), name);
    SceneManager::setVillage(name);
}

void SVSelector::setVillageToDefaultsWithName(const std::string& nameKey, const std::string& villageName) {
    if (!SVSaveData::queueReset(selected_, nameKey, villageName, kSaveGroup)) {
        // No rows under no name: without a player there is no village to found.
        log("SVSelector: no player to found the village for; back to the games");
        SceneManager::beginLeaving(this);
        SceneManager::backToGames();
        return;
    }
    // Set before polling starts, so that the poll opens the new village once its rows are written.
    pollFounds_ = true;
    schedule([this](float dt) { checkMgrState(dt); }, kPollSeconds, kPollKey);
}

// Runs at each poll tick and ends in one of three ways: an error is reported, a finished queue
// stops the poll, or an unfinished one leaves it scheduled for the next tick.
void SVSelector::checkMgrState(float) {
    auto dm = DataManager::getInstance();
    if (!dm) {
        // Without a manager there is nothing to wait for, so the poll ends and no village is
        // opened.
        unschedule(kPollKey);
        return;
    }
    if (dm->getManagerState() == DataManager::kError) {
        unschedule(kPollKey);
        // The failed write blocks the queue for every later save: take it and the rest of this
        // slot's writes off, say what went wrong and let the child try again.
        const std::string group = dm->getLastErrorGroup();
        // The group and the message are copied out before the error is cleared; the group is
        // needed afterwards to drop the remaining rows.
        const std::string error = dm->getLastError();
        dm->clearError();
        dm->dropQueuedGroup(group);
        // Lifts the mark set on submitting, without which the slots and the yes button would
        // ignore the next try.
        SceneManager::stayOnScreen(this);
        if (editBox_)
            editBox_->setEnabled(true);
        showSaveError(error);
        return;
    }
    if (!dm->getDMReadyToProceed())
        return;
    // Stopped before launching, so a later tick can't open the village a second time.
    unschedule(kPollKey);
    // What the poll waits for is decided when it starts: the delete toggle stays usable meanwhile.
    if (pollFounds_)
        launchSelectedVillage(0);
}

void SVSelector::showSaveError(const std::string& error) {
    // An earlier message may still be fading, so it is removed by name to keep two from
    // overlapping.
    if (auto* old = getChildByName(kErrorName))
        old->removeFromParent();
    const std::string text = error.empty() ? "The village could not be saved. Please try again." : error;
    auto label = makeLabel(text, 0.6f * u_, Size(0.7f * win_.width, 0.12f * win_.height));
    label->setTextColor(Color4B(kRefused));
    label->enableOutline(Color4B(255, 255, 255, 255), 1);
    label->setName(kErrorName);
    label->setPosition(win_.width / 2, 0.5f * win_.height);
    // The message stays for 3 s, fades for half a second and then removes itself, so nothing else
    // has to clean it up.
    label->runAction(Sequence::create(DelayTime::create(3.f), FadeOut::create(0.5f), RemoveSelf::create()));
    // Drawn at 30, above the confirmation panel's layers of 20 to 22.
    addChild(label, 30);
}

// The time argument is unused; it lets the method serve as a timer callback as well as a direct
// call from the poll. On both paths setVillage has already been given the name.
void SVSelector::launchSelectedVillage(float) {
    SceneManager::runSVGame();
}

void SVSelector::editBoxEditingDidBegin(EditBox*) {
    SoundManager::playSound(kClick);
}

void SVSelector::editBoxTextChanged(EditBox*, const std::string&) {
    SoundManager::playSound(kClick);
}

void SVSelector::editBoxEditingDidEnd(EditBox* box) {
    SoundManager::playSound(kClick);
    // The cleaned text goes back into the box, so the child sees the name as it will be saved.
    if (box)
        box->setText(SceneManager::removeInvalidCharacters(box->getText()));
}

// Editing ends several ways (a tap elsewhere, the box disabled); only the return key submits.
void SVSelector::editBoxReturn(EditBox* box) {
    if (!box || !box->isEndedByReturnKey())
        return;
    SoundManager::playSound(kClick);
    const std::string text = SceneManager::removeInvalidCharacters(box->getText());
    box->setText(text);
    // The size counts bytes, not letters, so accented letters in UTF-8 reach the limit sooner. The
    // smaller font is 0.3 of the box's height instead of a third: a box 56 high goes from 18 to
    // 16.
    if (text.size() > kFontSwitchBytes)
        box->setFont(kBoxFont, std::floor(0.3f * box->getContentSize().height));
    // Goes through the same checks as the yes button, which ignore the sender.
    submitVillageCallback(box);
}

bool SVSelector::isLeaving() const {
    return SceneManager::isLeaving(this);
}

// Lists what the screen draws, using the same hour rule as init, so the background matches unless
// the hour passes 7 or 18 between the two calls.
ScreenPictures SVSelector::pictures() {
    const std::string timeOfDay = getTimeofDay();
    ScreenPictures list{SVSite::selectorSheets(), {backgroundFor(timeOfDay)}};
    // The flock follows the time of day the selector sets as it opens.
    list.sheets.push_back(timeOfDay == "night" ? "SVbats.plist" : "SVbirds.plist");
    // The village's name box.
    list.pictures.push_back("EditBoxBG.png");
    return list;
}
