/*
 * Builds the clothing store, where items from three racks are tried on a figure and priced
 * together. Setting up gathers the stock from the catalogue and the service, lays the screen out
 * from the racks downwards, then loads the owned names and takes those items off the racks. When
 * an item is put on or taken off, its rack calls updateSnoutly, which changes the selection,
 * redresses the figure and recomputes the running total that the purchase code compares with the
 * points. One index from 0 to 2 ties together the categories, racks, owned lists and selections.
 * While a purchase is pending, Clear and released keys are ignored.
 */
#include "games/closet/ClosetStoreScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "api/ClosetItemData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GameDataKeys.h"
#include "core/GameDictionary.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "data/DataQueueItem.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "games/kit/ClosetStoreItem.h"
#include "games/kit/ClosetStoreScroller.h"
#include "games/kit/ClosetText.h"
#include "games/kit/Snoutly.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {
const Color4B kRed(255, 58, 78, 255);
// The buttons' panel: a darker shade of the closet's red, so their white captions read on it.
const Color4B kPanelRed(210, 38, 58, 255);
// The frame's bars stand at this z-order in the middle layer.
constexpr int kBarsZ = 5;

// Stretches a picture to exactly `size` (separate x and y scales).
void stretch(Sprite& sprite, const Size& size) {
    const Size own = sprite.getContentSize();
    // A picture without a size would divide by zero, so it keeps its scale.
    if (own.width > 0 && own.height > 0) {
        sprite.setScaleX(size.width / own.width);
        sprite.setScaleY(size.height / own.height);
    }
}

// A catalogue price: the number truncated toward zero; 0 for anything else.
int catalogueCost(const json::Object& entry) {
    auto found = entry.Find("cost");
    if (found == entry.end() || !found->element.Is<json::Number>())
        return 0;
    const double v = found->element.CastTo<json::Number>().Value();
    // Converting a double outside the range of int is undefined behaviour, so such values are
    // turned away before the cast. A cost of 12.9 becomes 12, while the text "12" has already
    // given 0 above.
    if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0)
        return 0;
    return static_cast<int>(v);
}

// The result points into `entry` and is valid only as long as that object lives. Null covers both
// a missing key and a value that is not text.
const json::String* textAt(const json::Object& entry, const char* key) {
    auto found = entry.Find(key);
    if (found == entry.end() || !found->element.Is<json::String>())
        return nullptr;
    return &found->element.CastTo<json::String>();
}
}  // namespace

// Each row holds the rack's name, the type its items carry and the key its owned list is saved
// under. The order matters: ownedFor and selectedFor use the same index, and finishPurchase takes
// a category as saved when its index is below the number of lists that went through.
const ClosetStoreScene::Category ClosetStoreScene::kCategories[3] = {
    {"hats", "hat", GameDataKeys::kClosetHats},
    {"coats", "coat", GameDataKeys::kClosetCoats},
    {"accs", "accs", GameDataKeys::kClosetAccessories},
};

std::shared_ptr<Scene> ClosetStoreScene::scene() {
    return engine::sceneHolding<ClosetStoreScene>();
}

std::shared_ptr<ClosetStoreScene> ClosetStoreScene::create() {
    return createNode<ClosetStoreScene>();
}

// ---- Stock ------------------------------------------------------------------------------------------

std::vector<StoreItemInfo> ClosetStoreScene::catalogueItems(const std::string& fileName,
                                                            const std::string& member,
                                                            const std::string& array,
                                                            const std::string& type) {
    // Bad data shortens the list instead of failing the screen: a missing file or array gives an
    // empty list, and an entry that is no object or has no name is skipped. An entry without a
    // price is kept at cost 0.
    std::vector<StoreItemInfo> out;
    auto dictionary = GameDictionary::create(fileName);
    if (!dictionary)
        return out;
    const json::Object group = dictionary->getMemberByName(member);
    auto found = group.Find(array);
    if (found == group.end() || !found->element.Is<json::Array>()) {
        log("ClosetStore: the catalogue has no %s in %s", array.c_str(), member.c_str());
        return out;
    }
    for (const auto& element : found->element.CastTo<json::Array>()) {
        if (!element.Is<json::Object>())
            continue;
        const auto& entry = element.CastTo<json::Object>();
        const json::String* name = textAt(entry, "name");
        if (!name) {
            log("ClosetStore: a %s entry without a name is skipped", member.c_str());
            continue;
        }
        StoreItemInfo info;
        // Source 0 marks a catalogue item, which gets picture file names and no itemName here.
        // Service items carry source 1, their id as itemName and a texture.
        info.itemSource = 0;
        info.displayName = name->Value();
        if (const json::String* file = textAt(entry, "fileName"))
            info.fileName = file->Value();
        if (const json::String* display = textAt(entry, "displayFileName"))
            info.displayFileName = display->Value();
        info.itemType = type;
        info.cost = catalogueCost(entry);
        out.push_back(std::move(info));
    }
    return out;
}

std::vector<StoreItemInfo> ClosetStoreScene::serviceItems(const std::string& serverType,
                                                          const std::string& type) {
    std::vector<StoreItemInfo> out;
    auto dm = DataManager::getInstance();
    if (!dm)
        return out;
    for (const auto& item : dm->getAllCLosetItemsForType(serverType)) {
        if (!item)
            continue;
        StoreItemInfo info;
        info.itemSource = 1;
        info.itemName = item->id;
        info.displayName = item->item_name;
        // get() passes the texture on without a share in its ownership, so the item's owner has to
        // keep it alive while the info is in use.
        info.texture = item->displayTexture.get();
        info.itemType = type;
        info.cost = ClosetText::leadingDigits(item->cost);
        out.push_back(std::move(info));
    }
    return out;
}

// ---- Building -------------------------------------------------------------------------------------------

bool ClosetStoreScene::init() {
    // This text remains as the header when neither section is active, or when the active one has
    // no player or login.
    std::string header = "Section Desync";
    auto dm = DataManager::getInstance();
    if (SceneManager::getIsChildSection()) {
        if (auto player = dm ? dm->getCurrentPlayer() : nullptr)
            header = player->playername;
    } else if (SceneManager::getIsParentSection()) {
        if (auto login = DataManager::getCurrentLogin())
            header = login->nickname;
    }
    if (!StyleNode::init(kRed, Color3B(255, 58, 78), header, "Store", "none", LOGO_BOTTOM))
        return false;
    if (getScapeBG())
        getScapeBG()->destroyAllClouds();

    // Stock: the catalogue first, in file order, then the service's items.
    struct Source {
        const char* member;
        const char* array;
        const char* serverType;
    };
    // The rows must stand in the order of kCategories, because the loop below reads both with the
    // same index. The names differ between the two: accessories are "accessory" to the service but
    // "accs" on the rack and its items.
    const Source sources[3] = {{"hats", "AllHats", "hat"},
                               {"coats", "AllCoats", "coat"},
                               {"accessories", "AllAccessories", "accessory"}};
    std::shared_ptr<ClosetStoreScroller> racks[3];
    for (int c = 0; c < 3; ++c) {
        auto items = catalogueItems(kCatalogue, sources[c].member, sources[c].array, kCategories[c].itemType);
        for (auto& item : serviceItems(sources[c].serverType, kCategories[c].itemType))
            items.push_back(std::move(item));
        racks[c] = ClosetStoreScroller::create(items, [this](ClosetStoreItem* item) { updateSnoutly(item); });
        // One rack that cannot be made fails the whole screen, since the layout below dereferences
        // all three.
        if (!racks[c])
            return false;
        // getRack finds a rack by this name among the frame layer's children, so it answers null
        // until the rack has been added there.
        racks[c]->setName(kCategories[c].rack);
    }

    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const Size S = UITools::getScaleScreen();
    const float T = getTopAndBot() ? getTopAndBot()->getTopBound() : H;
    const float B = getTopAndBot() ? getTopAndBot()->getBotBound() : 0.f;
    Node* back = getBackgroundLayer();
    Node* mid = getFrameLayer();
    Node* front = getOverlayLayer();

    // Racks.
    ClosetStoreScroller& hats = *racks[0];
    ClosetStoreScroller& coats = *racks[1];
    ClosetStoreScroller& accs = *racks[2];
    // The racks hang from the top bound, each lower by its own height. With T at 1000 and racks
    // 200 high, they stand at 800, 600 and 400.
    hats.setPosition(0, T - hats.getContentSize().height);
    hats.setCurvature("up");
    mid->addChild(racks[0], 6);
    coats.setPosition(0, hats.getPositionY() - coats.getContentSize().height);
    mid->addChild(racks[1], 6);
    accs.setPosition(0, coats.getPositionY() - accs.getContentSize().height);
    accs.setCurvature("down");
    mid->addChild(racks[2], 6);

    // Backdrop and lighting.
    const float hatsH = hats.getContentSize().height;
    // The backdrop's height runs from a little over half a rack above the hats' position to 0.7 of
    // a rack below the accessories'. With the racks at 800 and 400 and 200 high, that is 910 - 260
    // = 650.
    const float D =
        (hats.getPositionY() + 0.55f * hatsH) - (accs.getPositionY() - 0.7f * accs.getContentSize().height);
    const Vec2 backdropAt(0.5f * W, coats.getPositionY() - 0.03f * coats.getContentSize().height);
    for (const char* file : {"ClosetStoreBackdrop.png", "ClosetStoreLighting.png"}) {
        if (auto sprite = Sprite::create(file)) {
            stretch(*sprite, Size(W, D));
            sprite->setPosition(backdropAt);
            back->addChild(sprite, 1);
        }
    }

    // Shelves.
    struct Shelf {
        const char* file;
        float f;
    };
    const Shelf shelves[4] = {{"ClosetStoreShelf.png", 1.0f},
                              {"ClosetStoreShelfMid.png", 1.1f},
                              {"ClosetStoreShelfMid.png", 1.05f},
                              {"ClosetStoreShelfBot.png", 1.06f}};
    // Repeats the position of the last shelf, i = 3 with factor 1.06, so that the floor and the
    // figure have a place even if that shelf's picture is missing. Change both together. With the
    // hats at 800 and 200 high, it is 930 - 636 = 294.
    Vec2 lowAt(0.5f * W, hats.getPositionY() + 0.65f * hatsH - 3 * 1.06f * hatsH);
    float lowHalf = 0.f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 at(0.5f * W, hats.getPositionY() + 0.65f * hatsH - float(i) * shelves[i].f * hatsH);
        auto shelf = Sprite::create(shelves[i].file);
        if (!shelf)
            continue;
        shelf->setName("Shelf" + std::to_string(i));
        // Anchored at the top middle, so `at` is the shelf's upper edge and the picture hangs down
        // from it.
        shelf->setAnchorPoint({0.5f, 1.f});
        NodeTools::scaleToWidth(*shelf, W);
        shelf->setPosition(at);
        mid->addChild(shelf, 3);
        if (i == 3)
            lowHalf = 0.5f * shelf->getContentSize().height * shelf->getScaleY();
    }

    // Floor.
    const int floorZ = kBarsZ - 3;
    const float floorH = lowAt.y + lowHalf - B;
    if (auto floor = Sprite::create("ClosetStoreFloor.png")) {
        // A negative height would give a negative scale and mirror the picture, so it is held at
        // zero.
        stretch(*floor, Size(W, std::max(floorH, 0.f)));
        floor->setPosition(0.5f * W, lowAt.y - 0.5f * floorH);
        back->addChild(floor, floorZ);
    }

    // The figure, undressed: a try-on starts from nothing.
    auto pig = Snoutly::create();
    if (pig) {
        pig->setPigSize(Size(0.3f * S.width, 0.2f * S.width));
        pig->setPosition(0.5f * W, lowAt.y - 0.4f * pig->getContentSize().height);
        mid->addChild(pig, 7);
        pig->updateOutfit("", "", "");
        // The frame layer owns the figure and this is a bare pointer to it. It stays null when the
        // figure could not be made, hence the checks before each use.
        figure_ = pig.get();
    }

    // Points.
    const Size P(0.5f * W, 0.5f * (T - (backdropAt.y + 0.5f * D)));
    if (auto points = SnoutlyPointsLabel::create(SceneManager::getPigPoints())) {
        // getPointsLabel searches for this name; without it a purchase would count the player as
        // having 0 points.
        points->setName(kPointsLabel);
        points->setSPSize(P);
        points->setPosition(0.5f * W + 0.5f * P.width, T - 0.7f * P.height);
        points->alignLeft();
        mid->addChild(points, 7);
    }

    // The button panel and its shadows.
    const float panelH = 0.2f * H - B;
    const int panelZ = floorZ + 2;
    auto panel = ColorLayer::create(kPanelRed, W, panelH);
    panel->setPosition(0, B);
    mid->addChild(panel, panelZ);
    if (auto panelShadow = Sprite::create("ClosetButtonPanelShadow.png")) {
        panelShadow->setAnchorPoint({0.5f, 1.f});
        NodeTools::scaleToWidth(*panelShadow, W);
        panelShadow->setPosition(0.5f * W, B + panelH);
        back->addChild(panelShadow, panelZ + 1);
    }
    if (auto shade = Sprite::create("shadow.png")) {
        shade->setAnchorPoint({0.5f, 0.f});
        NodeTools::scaleToWidth(*shade, W);
        shade->setFlippedY(true);
        shade->setPosition(0.5f * W, B + panelH);
        back->addChild(shade, floorZ + 1);
    }

    // Buttons.
    struct ButtonRow {
        const char* label;
        const char* normal;
        const char* selected;
        float dx;  // in button sides from the middle
        void (ClosetStoreScene::*callback)(Node*);
    };
    const ButtonRow rows[3] = {
        {"Back", "ClosetBackButtonUnselected.png", "ClosetBackButtonSelected.png", -1.5f,
         &ClosetStoreScene::menuBackCallback},
        {"Clear", "ClosetClearButtonUnselected.png", "ClosetClearButtonSelected.png", 0.f,
         &ClosetStoreScene::clearOutfit},
        {"Buy it!", "ClosetStoreBuyButtonUnselected.png", "ClosetStoreBuyButtonSelected.png", 1.5f,
         &ClosetStoreScene::menuBuyCallback},
    };
    // Three buttons a side apart: on a tall phone the panel's height would make them wider than the window.
    const float Q = std::min(0.9f * panelH, 0.23f * W);
    // The same spot as the last row's button, kept for the meter that stands above it.
    Vec2 buyAt(0.5f * W + 1.5f * Q, B + 0.5f * panelH);
    for (const auto& row : rows) {
        // Copied because the button keeps the lambda after init returns, when `rows` is gone.
        auto cb = row.callback;
        auto button = LabeledButton::create(row.label, row.normal, row.selected,
                                            [this, cb](Node* sender) { (this->*cb)(sender); });
        if (!button)
            continue;
        button->setButtonSize(Size(Q, Q));
        button->setPosition(0.5f * W + row.dx * Q, B + 0.5f * panelH);
        mid->addChild(button, panelZ + 2);
        buttons_.push_back(button.get());
        // The button is still created and listed in buttons_, so getButton can find it although it
        // is hidden and disabled.
        if (row.callback == &ClosetStoreScene::menuBackCallback) {
            // The screen is left through the frame's back key and menus.
            button->setVisible(false);
            button->setButtonEnabled(false);
        }
    }

    // Both calls depend on what came before: the racks must be in the frame layer for getRack to
    // find them, and the owned names must be loaded before their items can be taken off.
    loadOwnedClothes(0);
    markOwnedAsSold(0);

    // The running total.
    const Size M(1.3f * Q, 0.45f * Q);
    const int meterZ = floorZ + 3;
    auto meter = TopMeterContainer::create({TopMeterInfo{kMeterBox, "Total:", "0", kSpendBG}}, M);
    if (meter) {
        meter->setHeadersHidden(true);
        meter->setPosition(buyAt.x, B + panelH + M.height);
        mid->addChild(meter, meterZ);
        totalMeter_ = meter.get();
        const Vec2 meterAt = meter->getPosition();
        if (auto top = Sprite::create("MeterTopBG.png")) {
            stretch(*top, Size(1.1f * M.width, 1.1f * M.height));
            top->setPosition(meterAt);
            mid->addChild(top, meterZ - 1);
        }
        if (auto stand = Sprite::create("MeterStand.png")) {
            // The backing is 1.1 times the meter's height and centred on it, so 0.55 below the
            // centre is its lower edge. The stand hangs from there and is scaled to that same
            // height, which brings its foot to 0. A meter at 300 and 40 high gives a stand of 278.
            const float standH = meterAt.y - 0.55f * M.height;
            stand->setAnchorPoint({0.5f, 1.f});
            if (stand->getContentSize().height > 0)
                NodeTools::scaleToHeight(*stand, standH);
            stand->setPosition(meterAt.x, standH);
            mid->addChild(stand, meterZ - 2);
        }
    }

    // The purchase panel.
    auto confirm =
        FmtConfOB::create(Size(S.width, T - B), "Closet", "Confirm Purchase", {"Text", "Text"},
                          "Are you sure you want to buy these items?", {"Buy it!", "Cancel"},
                          Color3B(255, 58, 78), [this](Node* sender) { confirmBuyCallback(sender); });
    // Without a panel purchasePanel_ stays null, and then openConfirmationPurchaseDialog and
    // confirmBuyCallback return at once, so nothing can be bought.
    if (confirm) {
        confirm->setPosition(0.5f * W, B);
        front->addChild(confirm, 15);
        confirm->addEvents();
        purchasePanel_ = confirm.get();
    }
    return true;
}

// The cast also gives null when a child of that name is of another type, so callers test the
// result in each case.
ClosetStoreScroller* ClosetStoreScene::getRack(const std::string& name) const {
    return dynamic_cast<ClosetStoreScroller*>(getFrameLayer() ? getFrameLayer()->getChildByName(name)
                                                              : nullptr);
}

SnoutlyPointsLabel* ClosetStoreScene::getPointsLabel() const {
    return dynamic_cast<SnoutlyPointsLabel*>(getFrameLayer() ? getFrameLayer()->getChildByName(kPointsLabel)
                                                             : nullptr);
}

LabeledButton* ClosetStoreScene::getButton(const std::string& label) const {
    for (auto* b : buttons_)
        if (b->getLabelText() == label)
            return b;
    return nullptr;
}

// Returns the list itself, which purchases append to and erase from. Anything other than 0 or 1
// means accessories, so the index has to be checked by the caller.
std::vector<std::string>& ClosetStoreScene::ownedFor(int category) {
    return category == 0 ? ownedHats_ : category == 1 ? ownedCoats_ : ownedAccs_;
}

std::string& ClosetStoreScene::selectedFor(int category) {
    return category == 0 ? selectedHatName_ : category == 1 ? selectedCoatName_ : selectedAccsName_;
}

// The name the clothes are saved under: the login's user id in the parent section, the current
// player's name everywhere else, and an empty text when there is none.
std::string ClosetStoreScene::ownerName() const {
    if (SceneManager::getIsParentSection()) {
        auto login = DataManager::getCurrentLogin();
        return login ? login->userid : std::string();
    }
    auto dm = DataManager::getInstance();
    auto player = dm ? dm->getCurrentPlayer() : nullptr;
    return player ? player->playername : std::string();
}

// ---- Owned lists ----------------------------------------------------------------------------------------

std::vector<std::string> ClosetStoreScene::checkForOldFormatAndConvert(float) {
    return ClosetText::convertLegacy(Settings::shared()->getString(kOldClothes, ""));
}

void ClosetStoreScene::loadOwnedClothes(float dt) {
    auto settings = Settings::shared();
    std::vector<std::string> converted;
    // The flag is set whatever the conversion finds, so the old text is read on one visit only and
    // later visits do not merge it in again.
    if (!settings->getBool(kCheckedOldCloset, false)) {
        converted = checkForOldFormatAndConvert(dt);
        settings->setBool(kCheckedOldCloset, true);
        settings->flush();
    }
    const std::string owner = ownerName();
    auto dm = DataManager::getInstance();
    std::string lists[3];
    for (int c = 0; c < 3; ++c)
        lists[c] = dm ? dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, kCategories[c].key) : "";
    // Only a result of exactly three lists counts as converted clothes, one for each category in
    // the order of kCategories.
    if (converted.size() == 3 && dm) {
        // Stored entries stay; converted names join them once.
        for (int c = 0; c < 3; ++c) {
            lists[c] = ClosetText::mergeOwnedLists(lists[c], converted[size_t(c)]);
            dm->queueDataAction(DataQueueItem(
                DM_ACTION(updateGame), {owner, GameDataKeys::kClosetGame, kCategories[c].key, lists[c]}, 2));
            // Held at once, so that a purchase on this visit or the next builds on the merged lists.
            dm->putGameDataByGameAndKey(GameDataKeys::kClosetGame, kCategories[c].key, lists[c]);
        }
        scheduleCheck();
    }
    // separateByCommaAndFillVec appends, so without clearing first a second load would list each
    // name twice.
    ownedHats_.clear();
    ownedCoats_.clear();
    ownedAccs_.clear();
    for (int c = 0; c < 3; ++c) separateByCommaAndFillVec(lists[c], kCategories[c].rack);
}

// The category is the rack's name, not the item type. A name that matches no rack adds nothing.
void ClosetStoreScene::separateByCommaAndFillVec(const std::string& text, const std::string& category) {
    for (int c = 0; c < 3; ++c)
        if (category == kCategories[c].rack)
            for (auto& name : ClosetText::separateByCommas(text)) ownedFor(c).push_back(std::move(name));
}

void ClosetStoreScene::markOwnedAsSold(float) {
    for (int c = 0; c < 3; ++c) {
        ClosetStoreScroller* rack = getRack(kCategories[c].rack);
        if (!rack)
            continue;
        markSoldInScroller(ownedFor(c), rack);
        // Runs once for each rack, after all its sold items have been removed.
        rack->updateItemArrangement();
    }
}

void ClosetStoreScene::markSoldInScroller(std::vector<std::string> names, ClosetStoreScroller* scroller) {
    if (!scroller)
        return;
    for (const auto& name : names) {
        ClosetStoreItem* item = scroller->getItemByName(name);
        if (!item)
            continue;
        // The item is marked before its removal and not touched afterwards, as the rack may no
        // longer keep it. Owned names that this rack does not stock are skipped above.
        item->setItemPurchased(true);
        scroller->removeItemByName(name);
    }
}

// ---- Trying on ------------------------------------------------------------------------------------------

void ClosetStoreScene::updateSnoutly(ClosetStoreItem* item) {
    // Runs after the item has changed its own worn state, and brings the selection, the figure and
    // the total into line with it.
    if (!item)
        return;
    const std::string type = item->getItemType();
    const bool worn = item->getItemWorn();
    for (int c = 0; c < 3; ++c) {
        if (type != kCategories[c].itemType)
            continue;
        std::string& selected = selectedFor(c);
        // At most one item per category is worn. The old one is taken off while `selected` still
        // holds its name; storing the new name first would take off the item just put on.
        if (worn) {
            if (!selected.empty())
                deselectExistingForCategory(kCategories[c].rack, selected);
            selected = item->getItemName();
        } else {
            selected.clear();
        }
    }
    if (figure_)
        figure_->updateOutfit(selectedHatName_, selectedCoatName_, selectedAccsName_);
    updateRunningTotal();
}

// Changes only the card in the rack. The selected name stays, and the caller replaces or clears
// it.
void ClosetStoreScene::deselectExistingForCategory(const std::string& category, const std::string& name) {
    ClosetStoreScroller* rack = name.empty() ? nullptr : getRack(category);
    ClosetStoreItem* item = rack ? rack->getItemByName(name) : nullptr;
    if (!item)
        return;
    item->unhighlightItem();
    item->setItemWorn(false);
}

void ClosetStoreScene::clearOutfit(Node*) {
    if (SceneManager::getOverlayOpen() || SceneManager::isLeaving(this) || isPurchasePending())
        return;
    SoundManager::playSound(kClickSound);
    // The names are needed to find the cards, so they are cleared only after this loop.
    for (int c = 0; c < 3; ++c) deselectExistingForCategory(kCategories[c].rack, selectedFor(c));
    selectedHatName_.clear();
    selectedCoatName_.clear();
    selectedAccsName_.clear();
    if (figure_)
        figure_->updateOutfit("", "", "");
    updateRunningTotal();
}

void ClosetStoreScene::setMeterBackground(const std::string& background) {
    if (!totalMeter_)
        return;
    TopMeterInfo info = totalMeter_->getInfoByBoxID(kMeterBox);
    // An answer with another id means the meter has no such box, and there is nothing to write
    // back. Otherwise the info is returned with only its background changed, so the label and the
    // value stay.
    if (info.boxID != kMeterBox)
        return;
    info.background = background;
    totalMeter_->updateBoxByBoxID(kMeterBox, info);
}

// Adds up from zero each time instead of adjusting the old total, so it cannot drift. It also puts
// back the spending background that confirmBuyCallback replaces during a purchase.
void ClosetStoreScene::updateRunningTotal() {
    setMeterBackground(kSpendBG);
    runningTotal_ = 0;
    for (int c = 0; c < 3; ++c) {
        ClosetStoreScroller* rack = selectedFor(c).empty() ? nullptr : getRack(kCategories[c].rack);
        ClosetStoreItem* item = rack ? rack->getItemByName(selectedFor(c)) : nullptr;
        // Items already bought add nothing: with a hat at 30 and an owned coat at 50 selected, the
        // total is 30.
        if (item && !item->getItemPurchased())
            runningTotal_ += item->getItemPrice();
    }
    if (totalMeter_)
        totalMeter_->setValueByBoxID(kMeterBox, std::to_string(runningTotal_));
}

// Swallows keys while a purchase is pending, so that the back key cannot leave the screen before
// the answer is handled here.
void ClosetStoreScene::onKeyReleased(KeyCode key, Event* event) {
    if (isPurchasePending())
        return;
    StyleNode::onKeyReleased(key, event);
}

void ClosetStoreScene::menuBackCallback(Node*) {
    // The overlay is tested first, so that beginLeaving is not called while one is open. When
    // beginLeaving refuses, the press has no effect.
    if (SceneManager::getOverlayOpen() || !SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound(kClickSound);
    SceneManager::runCloset();
}

ScreenPictures ClosetStoreScene::pictures() {
    // Nothing ties this list to init: a picture that is added, renamed or dropped there has to be
    // changed here by hand.
    ScreenPictures list{
        {"SCDisplaySpriteSheet.plist", Snoutly::kSheet},
        {"ClosetStoreBackdrop.png", "ClosetStoreLighting.png", "ClosetStoreShelf.png",
         "ClosetStoreShelfMid.png", "ClosetStoreShelfBot.png", "ClosetStoreFloor.png",
         "ClosetStoreItemContainer.png", "ClosetStorePriceTag.png", "ClosetButtonPanelShadow.png",
         "ClosetBackButtonUnselected.png", "ClosetClearButtonUnselected.png",
         "ClosetStoreBuyButtonUnselected.png", "MeterTopBG.png", "MeterStand.png", "TopMeterContainer.png",
         "SpendBG.png", "snoutlycoin.png"}};
    // The figure's outfit pictures are added as a whole, because what will be tried on is not
    // known before the screen opens.
    return list.add(ScreenPictures{{}, Snoutly::outfitPictureFiles()});
}
