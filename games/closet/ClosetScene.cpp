/*
 * Builds the dressing screen in timed steps and keeps the outfit on show in step with the clothes
 * marked as worn. init sets up the frame and buttons, startSceneProper sizes the shelf from the
 * owned clothes and adds the mascot, and beginLoad makes the items and polls until the boxes can
 * be filled. finishLoad then marks what the mascot wears and clears loading_; while that flag is
 * set, the three buttons do nothing. The outfit lives in currentHat_, currentCoat_ and
 * currentAccs_, one name each, empty for nothing worn, and updateSnoutly and clearCurrentOutfit
 * change names, marks and mascot together.
 */
#include "games/closet/ClosetScene.h"

#include "api/ClosetItemData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/CircleMaths.h"
#include "core/GameDataKeys.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/ClosetBox.h"
#include "games/kit/ClosetBoxItem.h"
#include "games/kit/ClosetText.h"
#include "games/kit/ScrollingNode.h"
#include "games/kit/Snoutly.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/LabeledButton.h"

using namespace engine;

namespace {
const Color4B kRed(255, 58, 78, 255);
// The buttons' panel: a darker shade of the closet's red, so their white captions read on it.
const Color4B kPanelRed(210, 38, 58, 255);
}  // namespace

std::shared_ptr<Scene> ClosetScene::scene() {
    return engine::sceneHolding<ClosetScene>();
}

std::shared_ptr<ClosetScene> ClosetScene::create() {
    return createNode<ClosetScene>();
}

ClosetScene::~ClosetScene() {
    boxes_.clear();
    boxItems_.clear();
}

bool ClosetScene::init() {
    // This text also remains when a section is active but its record is absent, where the games
    // hub shows an empty header instead.
    std::string name = "Section Desync";
    auto dm = DataManager::getInstance();
    if (SceneManager::getIsParentSection()) {
        if (auto login = DataManager::getCurrentLogin())
            name = login->nickname;
    } else if (SceneManager::getIsChildSection() && dm) {
        if (auto player = dm->getCurrentPlayer())
            name = player->playername;
    }
    if (!StyleNode::init(kRed, Color3B(255, 58, 78), name, kTitle, "none", LOGO_BOTTOM))
        return false;
    // The item sheet's frames go into the cache here, ahead of the first ClosetBoxItem that
    // loadBoxItems makes.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(ClosetBoxItem::kSheet);
    if (getScapeBG())
        getScapeBG()->destroyAllClouds();

    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    // The bottom bar's upper bound, or 0 without bars. The button strip runs from B up to 0.2 H.
    const float B = getTopAndBot() ? getTopAndBot()->getBotBound() : 0.f;
    Node* back = getBackgroundLayer();
    Node* mid = getFrameLayer();

    back->addChild(ColorLayer::create(kPanelRed, W, 0.2f * H), 8);
    if (auto panelShadow = Sprite::create("ClosetButtonPanelShadow.png")) {
        // Anchored by its top edge on the panel's upper edge, this shadow falls down over the
        // panel; the next one is anchored by its bottom edge on the same line and reaches up
        // towards the shelf.
        panelShadow->setAnchorPoint({0.5f, 1.f});
        panelShadow->setPosition(0.5f * W, 0.2f * H);
        if (panelShadow->getContentSize().width > 0)
            NodeTools::scaleToWidth(*panelShadow, W);
        back->addChild(panelShadow, 9);
    }
    if (auto shade = Sprite::create("shadow.png")) {
        if (shade->getContentSize().width > 0)
            NodeTools::scaleToWidth(*shade, W);
        shade->setAnchorPoint({0.5f, 0.f});
        shade->setPosition(0.5f * W, 0.2f * H);
        shade->setFlippedY(true);
        mid->addChild(shade, 7);
    }

    // The label is the caption and also the key getButton searches by; x is a fraction of the
    // window's width.
    struct ButtonLayout {
        const char* label;
        const char* normal;
        const char* selected;
        float x;
        void (ClosetScene::*callback)(Node*);
    };
    const ButtonLayout layouts[] = {
        {"Clear", "ClosetClearButtonUnselected.png", "ClosetClearButtonSelected.png", 0.25f,
         &ClosetScene::clearCurrentOutfit},
        {"Wear it!", "ClosetWearItButtonUnselected.png", "ClosetWearItButtonSelected.png", 0.5f,
         &ClosetScene::wearCurrentOutfit},
        {"Store", "ClosetStoreButtonUnselected.png", "ClosetStoreButtonSelected.png", 0.75f,
         &ClosetScene::menuStoreCallback},
    };
    // The strip left above the bar sets the size. With H = 1000 and B = 50 it is 150 high, so a
    // button is 135 square and centred at 50 + 75 = 125.
    const float side = 0.9f * (0.2f * H - B);
    for (const auto& s : layouts) {
        // The member pointer is copied because the table is local to init, while the lambda that
        // uses it lives as long as the button.
        auto cb = s.callback;
        auto button = LabeledButton::create(s.label, s.normal, s.selected,
                                            [this, cb](Node* sender) { (this->*cb)(sender); });
        if (!button)
            continue;
        button->setButtonSize({side, side});
        button->setPosition(s.x * W, B + 0.5f * (0.2f * H - B));
        mid->addChild(button, 10);
        buttons_.push_back(button);
    }
    // init returns with the frame and buttons in place; the shelf and mascot follow 0.2 seconds
    // later, from the scheduler.
    scheduleOnce([this](float dt) { startSceneProper(dt); }, 0.2f, "Start Closet");
    return true;
}

// Matches the whole caption, so "Wear it!" needs its exclamation mark. The result is null for an
// unknown caption or a button that could not be created, and buttons_ still owns what is returned.
LabeledButton* ClosetScene::getButton(const std::string& label) const {
    for (const auto& b : buttons_)
        if (b->getLabelText() == label)
            return b.get();
    return nullptr;
}

void ClosetScene::startSceneProper(float dt) {
    log("Starting to build the scene");
    // Must come first: the shelf's width below depends on how many clothes are owned.
    loadOwnedClothes(dt);

    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const float B = getTopAndBot() ? getTopAndBot()->getBotBound() : 0.f;
    const Size S = UITools::getScaleScreen();
    Node* back = getBackgroundLayer();
    Node* mid = getFrameLayer();

    const size_t n = ownedHats_.size() + ownedCoats_.size() + ownedAccs_.size();
    const float T = 0.25f * S.width;
    // Each garment adds half a step of 1.1 T, on top of five fixed steps. With S.width = 400, T is
    // 100; six garments give 10 + (3 + 5) * 110 = 890 by 230, and an empty closet still gets a
    // shelf 560 wide.
    const Size shelf(0.1f * T + (0.5f * float(n) + 5.f) * 1.1f * T, 2.3f * T);
    scroller_ = ScrollingNode::create([this](Node* sender) { scrollNodeCallback(sender); });
    scroller_->setScrollerSize(shelf);
    scroller_->setTileSize({T, T});
    scroller_->setPosition(0, 0.5f * H);
    mid->addChild(scroller_, 6);

    const float shelfY = scroller_->getPositionY();
    // What is left of the lower half once the shelf's height is taken off. With H = 1000 and a
    // shelf of 230 it is 270 high, so the doodad hangs from y = 500 down to 230.
    const Size D(W, 0.5f * H - shelf.height);
    float doodadY = shelfY;
    if (auto doodad = Sprite::create("ClosetDecorationDoodad.png")) {
        const Size own = doodad->getContentSize();
        // Guards the divisions. Each axis has its own factor, so the picture is stretched to fill
        // the area and its proportions are not kept.
        if (own.width > 0 && own.height > 0) {
            doodad->setScaleX(D.width / own.width);
            doodad->setScaleY(D.height / own.height);
        }
        doodad->setAnchorPoint({0.5f, 1.f});
        doodad->setPosition(0.5f * W, shelfY);
        mid->addChild(doodad, 5);
    }
    if (auto light = Sprite::create("ClosetLighting.png")) {
        const Size own = light->getContentSize();
        if (own.width > 0 && own.height > 0) {
            light->setScaleX(W / own.width);
            // Covers the doodad and the shelf's height in one piece: in the example 230 + 270 =
            // 500, starting at y = 230.
            light->setScaleY((shelf.height + D.height) / own.height);
        }
        light->setAnchorPoint({0.f, 0.f});
        light->setPosition(0, shelfY - D.height);
        mid->addChild(light, 7);
    }
    // The floor starts at B and ends a tenth of the doodad's height above the doodad's lower edge,
    // so no gap shows between them. With B = 50 in the example it is 500 - 243 - 50 = 207 high and
    // reaches y = 257. The max keeps the height from going negative when the bar is tall.
    back->addChild(
        ColorLayer::create(Color4B(88, 89, 91, 255), W, std::max(0.f, doodadY - 0.9f * D.height - B)), 4);
    // Takes the last child to be the floor layer just added, so nothing may be added to this layer
    // between the two statements.
    back->getChildren().back()->setPosition(0, B);

    snoutly_ = Snoutly::create();
    if (snoutly_) {
        snoutly_->setPigSize({0.3f * S.width, 0.1f * S.height});
        snoutly_->setPosition(0.5f * W, doodadY - 0.5f * D.height - 0.5f * 0.1f * S.height);
        mid->addChild(snoutly_, 8);
        // The mascot's outfit is the starting point; finishLoad later finds the matching items by
        // these names.
        currentHat_ = snoutly_->getHat();
        currentCoat_ = snoutly_->getCoat();
        currentAccs_ = snoutly_->getAccessory();
    }
    scheduleOnce([this](float t) { beginLoad(t); }, 0.2f, "beginLoad");
}

// loading_ is raised before any item exists and stays up until finishLoad, so a button cannot
// change the outfit while its items are still being made.
void ClosetScene::beginLoad(float dt) {
    loading_ = true;
    loadBoxItems(dt);
    log("loadBoxData started");
    loadBoxData(dt);
    // Repeats every 0.2 seconds until delayAsyncLoadBegin sees the box data and unschedules this
    // key.
    schedule([this](float t) { delayAsyncLoadBegin(t); }, 0.2f, "asyncLoad");
}

void ClosetScene::delayAsyncLoadBegin(float dt) {
    if (!boxDataLoaded_)
        return;
    // Stopped before the boxes are filled, so the filling runs once and not again on the next
    // tick.
    unschedule("asyncLoad");
    fillBoxes(dt);
    scheduleOnce([this](float t) { finishLoad(t); }, 0.2f, "finishLoad");
}

// Sets the marks directly and not through updateSnoutly, since the mascot already wears these
// clothes and a toggle would take them off again.
void ClosetScene::finishLoad(float) {
    loading_ = false;
    for (const auto& item : boxItems_) {
        const std::string name = item->getItemName();
        if (name == currentHat_ || name == currentCoat_ || name == currentAccs_)
            item->setItemWorn(true);
    }
}

void ClosetScene::loadOwnedClothes(float) {
    auto dm = DataManager::getInstance();
    // Emptied before the manager is asked for, so a repeated call does not double the lists and a
    // call without a manager leaves them empty.
    ownedHats_.clear();
    ownedCoats_.clear();
    ownedAccs_.clear();
    if (!dm)
        return;
    separateByCommaAndFillVec(
        dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, GameDataKeys::kClosetHats), "hats");
    separateByCommaAndFillVec(
        dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, GameDataKeys::kClosetCoats), "coats");
    separateByCommaAndFillVec(
        dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, GameDataKeys::kClosetAccessories), "accs");
}

// The category words here are "hats", "coats" and "accs"; the item types that currentFor takes are
// "hat", "coat" and "accs". An unknown word drops the text, and names are appended to what the
// list already holds.
void ClosetScene::separateByCommaAndFillVec(const std::string& text, const std::string& category) {
    std::vector<std::string>* list = category == "hats"    ? &ownedHats_
                                     : category == "coats" ? &ownedCoats_
                                     : category == "accs"  ? &ownedAccs_
                                                           : nullptr;
    if (!list)
        return;
    for (auto& name : ClosetText::separateByCommas(text)) list->push_back(std::move(name));
}

std::vector<std::string> ClosetScene::separateByPipes(const std::string& text) const {
    return ClosetText::separateByPipes(text);
}

int ClosetScene::getBoxNum(const std::string& key) const {
    return ClosetText::getBoxNum(key);
}

void ClosetScene::loadBoxItems(float) {
    boxItems_.clear();
    const float side = 0.17f * UITools::getScaleScreen().width;
    auto dm = DataManager::getInstance();
    const std::pair<const std::vector<std::string>*, const char*> lists[] = {
        {&ownedHats_, "hat"}, {&ownedCoats_, "coat"}, {&ownedAccs_, "accs"}};
    for (const auto& [list, category] : lists) {
        for (const auto& name : *list) {
            closetItemInfo info;
            // A name that is a whole number is an id to look up in the data manager; anything else
            // names picture files. "412" is looked up, while "TopHat" leads to TopHat.png and
            // TopHatDisplay.png.
            info.itemSource = CircleMaths::isInteger(name) ? 1 : 0;
            info.itemName = name;
            info.displayName = name;
            if (info.itemSource == 1) {
                // An id the manager does not hold keeps its id as its name and shows a stand-in.
                auto held = dm ? dm->getClosetItemByID(name) : nullptr;
                if (held) {
                    // Only the shown name is replaced; itemName keeps the id, which is also what
                    // the owned lists hold.
                    info.displayName = held->item_name;
                    info.texture = held->displayTexture.get();
                } else {
                    log("Closet: no closet item %s is held; showing a stand-in", name.c_str());
                }
            }
            info.fileName = name + ".png";
            info.displayFileName = name + "Display.png";
            // Must be one of the words currentFor knows, or wearing the item would leave the
            // outfit names unchanged.
            info.itemType = category;
            info.flag = false;
            auto item = ClosetBoxItem::create(info, {side, side});
            if (!item)
                continue;
            getFrameLayer()->addChild(item, 8);
            boxItems_.push_back(item);
        }
    }
}

// Returns a pointer into the scene so that the caller can both read and replace the worn name;
// null for an unknown type.
std::string* ClosetScene::currentFor(const std::string& category) {
    if (category == "hat")
        return &currentHat_;
    if (category == "coat")
        return &currentCoat_;
    if (category == "accs")
        return &currentAccs_;
    return nullptr;
}

// Toggles the box's selected item. With "TopHat" worn, choosing "Beret" marks Beret, unmarks
// TopHat and stores "Beret" as the hat; choosing Beret again unmarks it and empties the name. Coat
// and accessory stay as they are.
void ClosetScene::updateSnoutly(ClosetBox* box) {
    if (!box || !box->getSelectedItem())
        return;
    ClosetBoxItem* item = box->getSelectedItem();
    std::string* current = currentFor(item->getItemInfo().itemType);
    if (item->getItemWorn()) {
        item->setItemWorn(false);
        if (current)
            current->clear();
    } else {
        item->setItemWorn(true);
        if (current) {
            // The old name is the only link to the item worn until now, so it is unmarked before
            // the name is overwritten.
            if (!current->empty())
                deselectExistingForCategory(item->getItemInfo().itemType, *current);
            *current = box->getSelectedItemName();
        }
    }
    if (snoutly_)
        snoutly_->updateOutfit(currentHat_, currentCoat_, currentAccs_);
}

void ClosetScene::scrollNodeCallback(Node*) {}

// The category is ignored: the search goes by name through the boxes and stops at the first match,
// which is why clearCurrentOutfit can pass an empty one.
void ClosetScene::deselectExistingForCategory(const std::string&, const std::string& name) {
    for (const auto& box : boxes_)
        for (const auto& item : box->getItemsInBox())
            if (item->getItemName() == name) {
                item->setItemWorn(false);
                return;
            }
}

void ClosetScene::clearCurrentOutfit(Node*) {
    if (loading_)
        return;
    SoundManager::playSound(kClickSound);
    // Runs before the names are cleared, because the worn items are found through them.
    for (std::string* current : {&currentHat_, &currentCoat_, &currentAccs_})
        if (!current->empty())
            deselectExistingForCategory("", *current);
    currentHat_.clear();
    currentCoat_.clear();
    currentAccs_.clear();
    // Undresses the mascot on screen only; saving is left to wearCurrentOutfit.
    if (snoutly_)
        snoutly_->updateOutfit("", "", "");
}

void ClosetScene::wearCurrentOutfit(Node*) {
    // loading_ is tested first so that a tap during loading does not claim the screen. The claim
    // comes before the save, so a second tap cannot save again.
    if (loading_ || !SceneManager::beginLeaving(this))
        return;
    if (snoutly_)
        snoutly_->saveCurrentOutfit();
    scheduleCheck();
}

// A success moves on only while the screen is still leaving; one that arrives after the claim was
// given up changes nothing.
void ClosetScene::successResponse() {
    if (SceneManager::isLeaving(this))
        SceneManager::backToGames();
}

// Gives back the claim taken by wearCurrentOutfit, so the player remains in the closet and can try
// again.
void ClosetScene::errorResponse() {
    SceneManager::stayOnScreen(this);
}

void ClosetScene::menuStoreCallback(Node*) {
    if (loading_)
        return;
    SoundManager::playSound(kClickSound);
    SceneManager::runClosetStore();
}

bool ClosetScene::isLeaving() const {
    return SceneManager::isLeaving(this);
}

ScreenPictures ClosetScene::pictures() {
    ScreenPictures list{{"SCDisplaySpriteSheet.plist"},
                        {"ClosetWearItButtonUnselected.png", "ClosetStoreButtonUnselected.png",
                         "ClosetClearButtonUnselected.png", "ClosetButtonPanelShadow.png"}};
    // The mascot lists its own outfit pictures, so a change to them needs no edit here.
    return list.add(ScreenPictures{{}, Snoutly::outfitPictureFiles()});
}
