/*
 * Shows one plot's page, lets the player leaf through an index of buildings for an unbuilt plot,
 * and buys, upgrades or demolishes once a cheque is signed. shown_ is the building the page
 * describes, and drawPage builds its pictures and labels anew for each choice while the title and
 * button rows stay. The index is made hidden by drawAllBldgMenu, which has to run before
 * showAllBldgMenu can switch to it. drawCheckMenu opens the cheque, and its confirm button leads
 * to a callback that takes the points, changes the site, reports through changes_ and hides the
 * menu. checkOpen_ keeps the page and the index still while the cheque is up.
 */
#include "games/village/SVSiteMenu.h"

#include <algorithm>
#include <cstdlib>

#include "core/NodeTools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/GameTimers.h"
#include "games/village/SVBuildingData.h"
#include "games/village/SVCheckMenu.h"
#include "games/village/SVLabels.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {

constexpr Color4B kBrown = SVLabels::kBrown;
constexpr Color4B kGold{255, 186, 0, 255};
constexpr Color4B kGreen = SVLabels::kGreen;
constexpr Color4B kBlue{0, 174, 239, 255};
constexpr const char* kClick = "menuclickv3.mp3";
constexpr const char* kBold = "Bryant-Bold.ttf";
constexpr const char* kRegular = "Bryant-RegularAlt.ttf";
constexpr const char* kTitleFont = "Archer-Bold-Pro.otf";

// Tags on the page's buttons, by which drawCheckMenu tells the three actions apart.
constexpr int kTagBuy = 0;
constexpr int kTagUpgrade = 1;
constexpr int kTagDemolish = 2;

// Size as drawn, with the node's own scale; layout needs this because getContentSize leaves the
// scale out.
Size shown(const Node& node) {
    return Size(node.getContentSize().width * node.getScaleX(),
                node.getContentSize().height * node.getScaleY());
}

// Gold does not read on the cream page, so the points and the index price stand on a dark plate that
// fits their digits and their coin. The plate is a child of `owner` drawn under it, so it shows and
// hides with the text.
void fitPlate(std::shared_ptr<Sprite>& plate, Node& owner, const Label& digits, const Node& coin) {
    // The plate is made on the first call and only stretched and moved on later ones, so a caller
    // passes the same pointer and owner each time.
    if (!plate) {
        plate = NodeTools::frameOrEmpty("SVpricebg.png");
        owner.addChild(plate, -1);
    }
    bool any = false;
    float x0 = 0, x1 = 0, top = 0, bottom = 0;  // the digits' box, y down from the label's top
    for (const auto& letter : digits.getLayout().letters()) {
        if (!letter.drawn())
            continue;
        const float l = float(letter.x), r = float(letter.x + letter.width);
        const float t = float(letter.y), b = float(letter.y + letter.height);
        x0 = any ? std::min(x0, l) : l, x1 = any ? std::max(x1, r) : r;
        top = any ? std::min(top, t) : t, bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    plate->setVisible(any);
    if (!any)
        return;
    // Letters measure y downwards from the label's top while nodes measure it upwards. In a label
    // 40 high, a letter from 5 to 30 spans 10 to 35 in node space.
    const float h = digits.getContentSize().height;
    Vec2 lo = owner.convertToNodeSpace(digits.convertToWorldSpace(Vec2(x0, h - bottom)));
    Vec2 hi = owner.convertToNodeSpace(digits.convertToWorldSpace(Vec2(x1, h - top)));
    const Size c = coin.getContentSize();
    // Both corners go through world space because the coin may be a sibling of the owner with its
    // own scale. Coin and digits must therefore be in place before this is called.
    const Vec2 coinLo = owner.convertToNodeSpace(coin.convertToWorldSpace(Vec2()));
    const Vec2 coinHi = owner.convertToNodeSpace(coin.convertToWorldSpace(Vec2(c.width, c.height)));
    lo = Vec2(std::min({lo.x, coinLo.x, coinHi.x}), std::min({lo.y, coinLo.y, coinHi.y}));
    hi = Vec2(std::max({hi.x, coinLo.x, coinHi.x}), std::max({hi.y, coinLo.y, coinHi.y}));
    // The margin grows with the text: for contents 100 wide and 20 high pad is 6, so the plate is
    // 118 by 26, wider at the sides than above and below.
    const float pad = 0.3f * (hi.y - lo.y);
    NodeTools::stretchTo(*plate, hi.x - lo.x + 3 * pad, hi.y - lo.y + pad);
    plate->setPosition((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
}

}  // namespace

// The callbacks are stored after the node has been made, so nothing that runs during init can
// report through changes_.
std::shared_ptr<SVSiteMenu> SVSiteMenu::create(SVBuildingData* catalogue, SVSite* site, Changes changes) {
    auto menu = createNode<SVSiteMenu>(catalogue, site);
    if (menu)
        menu->changes_ = std::move(changes);
    return menu;
}

std::shared_ptr<Label> SVSiteMenu::text(const std::string& text, const std::string& font, float size,
                                        const Size& box, TextHAlignment h, TextVAlignment v,
                                        const Color4B& colour) {
    return SVLabels::text(text, font, size, box, h, colour, v);
}

std::shared_ptr<MenuItem> SVSiteMenu::frameButton(const std::string& normal, const std::string& pressed,
                                                  void (SVSiteMenu::*callback)(Node*)) {
    return MenuItemImage::createWithSpriteFrameNames(
        normal, pressed, [this, callback](Node* sender) { (this->*callback)(sender); });
}

bool SVSiteMenu::init(SVBuildingData* catalogue, SVSite* site) {
    if (!Node::init())
        return false;
    SVSite::loadSheets();
    site_ = site;
    catalogue_ = catalogue;
    // Both pointers may be null: without a site the page shows the empty plot, and later code
    // tests site_ and catalogue_ before using them.
    shown_ = site ? site->getBuilding() : SVBuildingData::emptyPlot();
    built_ = shown_.name != "No";
    pageDrawn_ = false;
    checkOpen_ = false;
    win_ = Director::getInstance()->getWinSize();

    background_ = NodeTools::frameOrEmpty("SVmenuBG.png");
    NodeTools::scaleToWidth(*background_, 0.95f * win_.width);
    background_->setPosition(0, 0);
    addChild(background_, 1);
    wm_ = 0.95f * win_.width;
    const Size bs = background_->getContentSize();
    hm_ = bs.width > 0 ? wm_ * bs.height / bs.width : 0.6f * win_.height;
    u_ = 0.05f * hm_;
    drawPage(true);
    return true;
}

// The first call also makes the title, points and button rows, which outlive later calls. A later
// call expects the old pictures and labels to be off the node already, as showBldgMenu sees to,
// because the members are simply overwritten here.
void SVSiteMenu::drawPage(bool firstTime) {
    const float wm = wm_, hm = hm_, u = u_;

    // Pictures.
    buildingPicture_ = NodeTools::frameOrEmpty(shown_.fileName);
    NodeTools::scaleToWidth(*buildingPicture_, wm / 3);
    buildingPicture_->setPosition(-0.25f * wm, 0.15f * hm);
    addChild(buildingPicture_, 2);

    // charName comes in three forms: Snoutly or nobody, who both show Snoutly; a complete frame
    // name for the three stops; or the base name of a sheet, whose first frame is the name
    // followed by "0.png".
    const std::string& who = shown_.charName;
    std::string residentFrame;
    if (who == "Snoutly" || who == "No") {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("snoutlyblinks.plist");
        residentFrame = "snoutly0.png";
    } else if (who == "SVtrafficlight0.png" || who == "SVbusstop0.png" || who == "SVtrolleystop0.png") {
        residentFrame = who;
    } else {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(who + ".plist");
        residentFrame = who + "0.png";
    }
    residentPicture_ = NodeTools::frameOrEmpty(residentFrame);
    NodeTools::scaleToHeight(*residentPicture_, hm / 6);
    // The resident hangs directly under the building, so both pictures must be scaled before their
    // drawn heights are taken.
    residentPicture_->setPosition(buildingPicture_->getPositionX(), buildingPicture_->getPositionY() -
                                                                        shown(*buildingPicture_).height / 2 -
                                                                        shown(*residentPicture_).height / 2);
    addChild(residentPicture_, 2);

    incomeIcon_ = NodeTools::frameOrEmpty("SVplus.png");
    NodeTools::scaleToWidth(*incomeIcon_, 0.08f * wm);
    incomeIcon_->setPosition(0.05f * wm, 0.24f * hm);
    addChild(incomeIcon_, 2);
    float y = incomeIcon_->getPositionY();
    // Each call moves y down one step and leaves it there, so the order of the calls below is the
    // order of the column. The icons copy the first one's scale rather than its width.
    auto column = [&](const char* frame) {
        auto icon = NodeTools::frameOrEmpty(frame);
        icon->setScale(incomeIcon_->getScaleX(), incomeIcon_->getScaleY());
        y -= 0.09f * wm;
        icon->setPosition(incomeIcon_->getPositionX(), y);
        addChild(icon, 2);
        return icon;
    };
    upkeepIcon_ = column("SVminus.png");
    starsIcon_ = column("SVstar.png");
    auraIcon_ = column("SVaura.png");
    buffsIcon_ = column("SVbuffs.png");

    if (firstTime) {
        title_ = text(shown_.name == "No" ? "Unbuilt" : shown_.name, kTitleFont, 1.5f * u,
                      Size(0.95f * wm, 0.1f * hm), TextHAlignment::CENTER, TextVAlignment::CENTER, kBrown);
        title_->setPosition(0, 0.5f * hm - 3.8f * u);
        addChild(title_, 2);
        points_ = SnoutlyPointsLabel::create(SceneManager::getPigPoints());
        if (points_) {
            points_->setSPSize(Size(0.9f * wm, 0.65f * u));
            points_->alignRight();
            points_->setFontColor(Color3B(kGold.r, kGold.g, kGold.b));
            points_->setPosition(-u, title_->getPositionY() + u);
            addChild(points_, 2);
            // The label and the coin may each be missing, and the plate needs both to find its
            // size.
            if (points_->getCountLabel() && points_->getCoin())
                fitPlate(pointsPlate_, *points_, *points_->getCountLabel(), *points_->getCoin());
        }
    }

    // Values: a built plot's effective ones, greener where its neighbours help.
    int income = shown_.income, upkeep = shown_.upkeep, stars = shown_.stars;
    // Only the first page of a built plot describes the site itself. A building chosen from the
    // index stands nowhere yet, so its catalogue values are shown.
    if (firstTime && built_ && site_) {
        income = site_->getIncome();
        upkeep = site_->getUpkeep();
        stars = site_->getStars();
    }
    const float valueX = incomeIcon_->getPositionX() + shown(*incomeIcon_).width / 2 + 0.22f * wm;
    auto valueLabel = [&](int value, bool better, const Sprite& icon) {
        auto label = text(std::to_string(value), kBold, u, Size(0.4f * wm, 0.1f * wm), TextHAlignment::LEFT,
                          TextVAlignment::TOP, better ? kGreen : kBrown);
        label->setPosition(valueX, icon.getPositionY());
        addChild(label, 2);
        return label;
    };
    // Green marks a value better than the base: with a base of 25, an income of 32 or an upkeep of
    // 17. For upkeep better means lower, hence the turned comparison.
    const bool recolour = firstTime && built_;
    income_ = valueLabel(income, recolour && income > shown_.income, *incomeIcon_);
    upkeep_ = valueLabel(upkeep, recolour && upkeep < shown_.upkeep, *upkeepIcon_);
    stars_ = valueLabel(stars, recolour && stars > shown_.stars, *starsIcon_);

    desc_ = text(shown_.desc, kBold, 0.65f * u, Size(0.89f * wm, 0.24f * hm), TextHAlignment::CENTER,
                 TextVAlignment::CENTER, kBrown);
    desc_->setPosition(0, -0.2f * hm);
    addChild(desc_, 3);

    std::string priceText = std::to_string(shown_.cost);

    if (firstTime) {
        auto back = MenuItemImage::create("ClosetBackButtonUnselected.png", "ClosetBackButtonSelected.png",
                                          [this](Node* sender) { menuBackCallback(sender); });
        NodeTools::scaleToWidth(*back, 0.2f * wm);
        back->setTag(999);
        // The back button has a row of its own so that the index can hide the page's buttons and
        // still leave a way back.
        backRow_ = Menu::create({back});
        if (built_) {
            // On a built plot the price shown is that of the upgrade, not of the building standing
            // there. menuUpgdCallback charges what this label says.
            const SVBuilding upgrade =
                catalogue_ ? catalogue_->getBuildingByName(shown_.upgrade) : SVBuilding();
            priceText = std::to_string(upgrade.cost);
            // A copy taken once; auras the site receives later do not reach an open menu.
            buffs_ = site_ ? site_->getBuffs() : std::vector<std::string>();
            auto destroy =
                frameButton("SVdestroybtn.png", "SVdestroybtnfade.png", &SVSiteMenu::drawCheckMenu);
            destroy->setTag(kTagDemolish);
            auto upgd = frameButton("SVupgdbtn.png", "SVupgdbtnfade.png", &SVSiteMenu::drawCheckMenu);
            upgd->setTag(kTagUpgrade);
            NodeTools::scaleToWidth(*destroy, 0.2f * wm);
            NodeTools::scaleToWidth(*upgd, 0.2f * wm);
            // Fading does not disable the button. Pressing it still calls drawCheckMenu, which
            // returns when there is no upgrade.
            if (shown_.upgrade == "No")
                upgd->setOpacity(20);
            pageRow_ = Menu::create({destroy, upgd});
        } else {
            auto index = frameButton("SVindexbtn.png", "SVindexbtnfade.png", &SVSiteMenu::showAllBldgMenu);
            index->setName("index");
            index->setVisible(false);
            auto buy = frameButton("SVbuybtn.png", "SVbuybtnfade.png", &SVSiteMenu::drawCheckMenu);
            buy->setTag(kTagBuy);
            buy->setName("buy");
            NodeTools::scaleToWidth(*index, 0.2f * wm);
            NodeTools::scaleToWidth(*buy, 0.2f * wm);
            // Faded while no building is chosen; a press gets the refusal sound from
            // drawCheckMenu. The branch for later pages restores full opacity once shown_ names a
            // building.
            if (shown_.name == "No")
                buy->setOpacity(20);
            pageRow_ = Menu::create({index, buy});
        }
        pageRow_->alignItemsHorizontallyWithPadding(0.1f * wm);
        pageRow_->setPosition(0.15f * wm, -0.4f * hm);
        addChild(pageRow_, 5);
        backRow_->setPosition(-0.3f * wm, pageRow_->getPositionY());
        addChild(backRow_, 5);
    } else if (auto* buy = pageRow_ ? pageRow_->getChildByTag(kTagBuy) : nullptr) {
        if (shown_.name != "No")
            buy->setOpacity(255);
    }

    price_ = text(priceText, kBold, 0.75f * u, Size(0.4f * wm, 0.1f * wm), TextHAlignment::CENTER,
                  TextVAlignment::TOP, kBrown);
    // Placed from the button row, which must already have its position.
    price_->setPosition(pageRow_->getPositionX() + 0.15f * wm, pageRow_->getPositionY() + 0.1f * wm);
    addChild(price_, 6);

    // The road plot receives no auras, and an unbuilt plot has none to show, so neither gets the
    // buffs icon.
    const bool roadPlot = site_ && site_->getSitePos() == SVSite::kRoadPlot;
    if (!built_ || roadPlot)
        buffsIcon_->setVisible(false);
    if (shown_.name == "No") {
        price_->setVisible(false);
        buffsIcon_->setVisible(false);
    }
    // Without an upgrade the label holds the cost of the "No" record, which would read as an
    // offer.
    if (built_ && shown_.upgrade == "No")
        price_->setVisible(false);

    if (built_ && !roadPlot)
        updateBuffIcons();
    updateAuraIcons();

    // These lists are what showAllBldgMenu hides and showBldgMenu removes, so a node added to the
    // page must be entered here or it stays behind. The small aura and buff icons are kept in
    // vectors of their own.
    pagePictures_ = {buildingPicture_, residentPicture_, incomeIcon_, upkeepIcon_,
                     starsIcon_,       auraIcon_,        buffsIcon_};
    pageLabels_ = {income_, upkeep_, stars_, desc_, price_};
    pageDrawn_ = true;
}

void SVSiteMenu::drawMenu() {
    drawPage(false);
}

// --- Aura and buff icons -----------------------------------------------------------------------------

void SVSiteMenu::clearIcons(std::vector<std::shared_ptr<Sprite>>& icons) {
    for (auto& icon : icons) icon->removeFromParent();
    icons.clear();
}

// Names become frames by joining: "Posh" with "buff.png" gives "SVPoshbuff.png". Counting starts
// at one so that the first icon clears the column's own: with a column icon 40 high, they stand
// 44, 88 and 132 to its right.
void SVSiteMenu::placeIcons(std::vector<std::shared_ptr<Sprite>>& icons,
                            const std::vector<std::string>& names, const std::string& suffix,
                            const Sprite& column) {
    const float s = shown(column).height;
    int k = 0;
    for (const auto& name : names) {
        ++k;
        auto icon = NodeTools::frameOrEmpty("SV" + name + suffix);
        NodeTools::scaleToWidth(*icon, s);
        icon->setPosition(column.getPositionX() + 1.1f * s * float(k), column.getPositionY());
        addChild(icon, 10);
        icons.push_back(icon);
    }
}

void SVSiteMenu::updateAuraIcons() {
    // With no aura the icons of an earlier building stay in the vector. showAllBldgMenu has hidden
    // them by then, and the next building with an aura clears them.
    if (shown_.aura == "No")
        return;
    clearIcons(auraIcons_);
    placeIcons(auraIcons_, SVSite::splitAuras(shown_.aura), "aura.png", *auraIcon_);
}

void SVSiteMenu::updateBuffIcons() {
    if (buffs_.empty())
        return;
    clearIcons(buffIcons_);
    placeIcons(buffIcons_, buffs_, "buff.png", *buffsIcon_);
}

// --- Index page --------------------------------------------------------------------------------------

void SVSiteMenu::drawAllBldgMenu() {
    const float wm = wm_, hm = hm_;
    position_ = 0;
    const int plot = site_ ? site_->getSitePos() : 0;
    // The mayor's plot has a single building to offer, so there is nothing to leaf through and
    // otherPressed_ is not set for it.
    if (plot != SVSite::kMayorPlot)
        otherPressed_ = true;
    records_.clear();
    if (catalogue_) {
        if (plot == SVSite::kMayorPlot)
            records_ = {catalogue_->getBuildingByName("Mayor's House")};
        else if (plot == SVSite::kRoadPlot)
            records_ = catalogue_->getAllTransBuildings();
        else
            records_ = catalogue_->getAllLev1Buildings();
    }
    for (auto& picture : indexPictures_) picture->removeFromParent();
    indexPictures_.clear();
    // One hidden picture per record, in the same order, so that position_ indexes both lists.
    for (const auto& record : records_) {
        auto picture = NodeTools::frameOrEmpty(record.fileName);
        NodeTools::scaleToHeight(*picture, 0.3f * hm);
        picture->setPosition(0, 0.07f * hm);
        picture->setVisible(false);
        addChild(picture, 4);
        indexPictures_.push_back(picture);
    }
    indexName_ = text("", kBold, 0.05f * hm, Size(0.9f * wm, 0.1f * wm), TextHAlignment::CENTER,
                      TextVAlignment::TOP, kBlue);
    // The blue name reads on the cream sheet inside a navy rim, just below the title.
    indexName_->enableOutline(SVLabels::kDarkBlue, 2);
    indexName_->setPosition(0, 0.237f * hm);
    indexName_->setVisible(false);
    addChild(indexName_, 5);

    auto prev = frameButton("SVleftbtn.png", "SVleftbtnfade.png", &SVSiteMenu::showPrevBldgCall);
    auto select = frameButton("SVindexbtn.png", "SVindexbtnfade.png", &SVSiteMenu::showBldgMenu);
    select->setName("select");
    auto next = frameButton("SVrightbtn.png", "SVrightbtnfade.png", &SVSiteMenu::showNextBldgCall);
    NodeTools::scaleToWidth(*next, 0.15f * wm);
    // The other two take the scale of the next button, not its width, so frames of different
    // widths keep their proportions to each other.
    prev->setScale(next->getScaleX());
    select->setScale(next->getScaleX());
    indexRow_ = Menu::create({prev, select, next});
    indexRow_->alignItemsHorizontallyWithPadding(0.1f * wm);
    indexRow_->setPosition(0, -0.24f * hm);
    indexRow_->setVisible(false);
    addChild(indexRow_, 5);

    const float f = 0.75f * 0.05f * hm;
    // Starts with the first record's cost, matching position_ 0; the next and previous buttons
    // keep it in step from then on.
    indexPrice_ = text(records_.empty() ? "0" : std::to_string(records_.front().cost), kRegular, f,
                       Size(0.9f * wm, 0.1f * wm), TextHAlignment::RIGHT, TextVAlignment::CENTER, kGold);
    indexPrice_->setPosition(-0.45f * wm + 0.5f * f, indexRow_->getPositionY() + 0.075f * wm + 0.05f * wm);
    indexPrice_->setVisible(false);
    addChild(indexPrice_, 5);
    indexCoin_ = NodeTools::pictureOrEmpty("snoutlycoin.png");
    NodeTools::scaleToHeight(*indexCoin_, f);
    // The page width cancels out between price and coin, leaving the coin at x = f: with a page
    // 800 high f is 30, and so is the coin's x.
    indexCoin_->setPosition(indexPrice_->getPositionX() + 0.45f * wm + 0.5f * f, indexPrice_->getPositionY());
    indexCoin_->setVisible(false);
    addChild(indexCoin_, 5);
    // Comes last, since the plate is measured from the final positions of price and coin.
    fitPlate(pricePlate_, *indexPrice_, *indexPrice_, *indexCoin_);
}

// Switches from the page to the index and keeps position_, so the player comes back to the
// building last looked at. It does nothing while a cheque is open or before drawAllBldgMenu has
// made the index.
void SVSiteMenu::showAllBldgMenu(Node*) {
    if (checkOpen_ || !indexRow_)
        return;
    title_->setString(kIndexTitle);
    pageRow_->setVisible(false);
    indexRow_->setVisible(true);
    // With no records the name stays empty and no picture is touched.
    if (position_ < int(records_.size())) {
        indexName_->setString(records_[size_t(position_)].name);
        indexPictures_[size_t(position_)]->setVisible(true);
    }
    indexName_->setVisible(true);
    indexPrice_->setVisible(true);
    indexCoin_->setVisible(true);
    if (shown_.aura != "No")
        for (auto& icon : auraIcons_) icon->setVisible(false);
    for (auto& node : pagePictures_) node->setVisible(false);
    for (auto& node : pageLabels_) node->setVisible(false);
}

void SVSiteMenu::showNextBldgCall(Node*) {
    SoundManager::playSound(kClick);
    otherPressed_ = true;
    // The index stops at its ends instead of wrapping: with three records and position_ 2, 2 + 1
    // reaches the size and nothing moves. The test also covers an empty list.
    if (position_ + 1 >= int(records_.size()))
        return;
    indexPictures_[size_t(position_)]->setVisible(false);
    ++position_;
    indexPictures_[size_t(position_)]->setVisible(true);
    indexName_->setString(records_[size_t(position_)].name);
    indexPrice_->setString(std::to_string(records_[size_t(position_)].cost));
    // Costs differ in their number of digits, so the plate is fitted again after each change of
    // text.
    fitPlate(pricePlate_, *indexPrice_, *indexPrice_, *indexCoin_);
}

void SVSiteMenu::showPrevBldgCall(Node*) {
    SoundManager::playSound(kClick);
    otherPressed_ = true;
    if (position_ <= 0 || records_.empty())
        return;
    indexPictures_[size_t(position_)]->setVisible(false);
    --position_;
    indexPictures_[size_t(position_)]->setVisible(true);
    indexName_->setString(records_[size_t(position_)].name);
    indexPrice_->setString(std::to_string(records_[size_t(position_)].cost));
    fitPlate(pricePlate_, *indexPrice_, *indexPrice_, *indexCoin_);
}

// Takes the building on display as the new shown_ and goes back to the page. The old nodes have to
// come off before drawMenu, which adds a full new set and refills both lists.
void SVSiteMenu::showBldgMenu(Node*) {
    SoundManager::playSound(kClick);
    if (checkOpen_ || position_ >= int(records_.size()))
        return;
    indexPressed_ = true;
    shown_ = records_[size_t(position_)];
    pageRow_->setVisible(true);
    indexRow_->setVisible(false);
    indexName_->setVisible(false);
    indexPictures_[size_t(position_)]->setVisible(false);
    indexPrice_->setVisible(false);
    indexCoin_->setVisible(false);
    if (built_)
        clearIcons(buffIcons_);
    for (auto& node : pagePictures_) node->removeFromParent();
    for (auto& node : pageLabels_) node->removeFromParent();
    pagePictures_.clear();
    pageLabels_.clear();
    // Replaces the index title, which drawPage leaves alone on later calls. menuBackCallback tells
    // the index from the page by this text.
    title_->setString(shown_.name);
    drawMenu();
}

// --- Cheque ------------------------------------------------------------------------------------------

void SVSiteMenu::drawCheckMenu(Node* sender) {
    if (checkOpen_)
        return;
    // Set before the refusals below, so getTutorialPoints lists the cheque's points from the first
    // press, even if no cheque opens.
    buyPressed_ = true;
    GameTimers::schedule(
        *this, [this](float dt) { checkSignature(dt); }, 0.5f, kCheckKey);
    const int tag = sender ? sender->getTag() : kTagBuy;
    const char* action = tag == kTagUpgrade ? "Upgrade" : tag == kTagDemolish ? "Demolition" : "Building";
    // The cheque names the building paid for: the next one for an upgrade, the one on the page for
    // buying or demolishing.
    SVBuilding record = shown_;
    if (tag == kTagUpgrade) {
        if (shown_.upgrade == "No")
            return;
        record = catalogue_ ? catalogue_->getBuildingByName(shown_.upgrade) : SVBuilding();
    }
    const int points = SceneManager::getPigPoints();
    // Demolishing has a fixed cost and ignores the building's own. In the other cases having
    // exactly the cost is enough: 500 points buy a building for 500.
    if (tag == kTagDemolish) {
        if (points < kDemolishCost) {
            SoundManager::playSound(kRefusal);
            return;
        }
    } else if (shown_.name == "No" || record.cost > points) {
        SoundManager::playSound(kRefusal);
        return;
    }
    SoundManager::playSound(kClick);

    // Set only after all refusals, since otherwise a refused press would leave the menu locked.
    checkOpen_ = true;
    // The cheque brings its own back and confirm buttons: the page's pair would show beside them.
    showPageRows(false);
    check_ = SVCheckMenu::create(record, action);
    if (check_) {
        check_->setPosition(0, 0);
        addChild(check_, 12);
    }
    const float g = 0.15f * wm_;
    auto back = MenuItemImage::create("ClosetBackButtonUnselected.png", "ClosetBackButtonSelected.png",
                                      [this](Node* s) { menuBackCallback(s); });
    NodeTools::scaleToWidth(*back, g);
    std::shared_ptr<MenuItem> confirm;
    if (tag == kTagUpgrade)
        confirm = frameButton("SVupgdbtn.png", "SVupgdbtnfade.png", &SVSiteMenu::menuUpgdCallback);
    else if (tag == kTagDemolish)
        confirm = frameButton("SVdestroybtn.png", "SVdestroybtnfade.png", &SVSiteMenu::menuDestroyCallback);
    else
        confirm = frameButton("SVbuybtn.png", "SVbuybtnfade.png", &SVSiteMenu::menuBuyCallback);
    confirm->setName("confirm");
    NodeTools::scaleToHeight(*confirm, g);
    checkRow_ = Menu::create({back, confirm});
    checkRow_->alignItemsHorizontally();
    const float chequeY = check_ ? check_->getPositionY() : 0;
    const float chequeHeight = check_ ? check_->getHeight() : 0;
    // One button height below the cheque's lower edge: on a page 1000 wide g is 150, so a cheque
    // 400 high at the centre puts the row at -350.
    checkRow_->setPosition(0, chequeY - chequeHeight / 2 - g);
    addChild(checkRow_, 13);
}

bool SVSiteMenu::confirmSigned() const {
    return SVCheckMenu::isSigned();
}

// Buying and upgrading charge the number read back from the label, so it must hold plain digits. A
// label that is missing counts as 0.
int SVSiteMenu::priceShown() const {
    return price_ ? std::atoi(price_->getString().c_str()) : 0;
}

// Leaves the menu ready to be shown again: the cheque is gone, checkOpen_ is false and the rows
// are visible beneath the hidden node. It does not call changes_.closed, as the action's own
// callback has already reported.
void SVSiteMenu::hideMenu() {
    if (check_)
        check_->removeFromParent();
    if (checkRow_)
        checkRow_->removeFromParent();
    check_.reset();
    checkRow_.reset();
    checkOpen_ = false;
    showPageRows(true);
    setVisible(false);
}

void SVSiteMenu::showPageRows(bool shown) {
    for (auto* row : {pageRow_.get(), backRow_.get()})
        if (row)
            row->setVisible(shown);
}

// An unsigned cheque makes the button do nothing and stays open. The points are read again here
// instead of relying on the test made when the cheque was opened.
void SVSiteMenu::menuBuyCallback(Node*) {
    if (!confirmSigned() || shown_.name == "No" || !site_)
        return;
    const int price = priceShown();
    const int points = SceneManager::getPigPoints();
    if (points < price)
        return;
    SceneManager::setPigPoints(points - price);
    site_->cloudAnimation();
    site_->updateSite(shown_);
    // Reported after updateSite, so the receiver finds the new building on the site.
    if (changes_.bought)
        changes_.bought(site_);
    hideMenu();
}

void SVSiteMenu::menuUpgdCallback(Node*) {
    if (!confirmSigned() || shown_.upgrade == "No" || !site_ || !catalogue_)
        return;
    const int price = priceShown();
    const int points = SceneManager::getPigPoints();
    if (points < price)
        return;
    SceneManager::setPigPoints(points - price);
    site_->cloudAnimation();
    // shown_ still names the old building at this point, and its upgrade field leads to the new
    // one.
    site_->updateSite(catalogue_->getBuildingByName(shown_.upgrade));
    if (changes_.upgraded)
        changes_.upgraded(site_);
    hideMenu();
}

void SVSiteMenu::menuDestroyCallback(Node*) {
    if (!confirmSigned() || !site_ || !catalogue_)
        return;
    const int points = SceneManager::getPigPoints();
    if (points < kDemolishCost)
        return;
    SceneManager::setPigPoints(points - kDemolishCost);
    site_->cloudAnimation();
    // Demolishing puts the catalogue's "No" record on the plot, which makes the site count as
    // unbuilt.
    site_->updateSite(catalogue_->getBuildingByName("No"));
    if (changes_.destroyed)
        changes_.destroyed(site_);
    hideMenu();
}

void SVSiteMenu::menuBackCallback(Node*) {
    SoundManager::playSound(kClick);
    otherPressed_ = true;
    // Serves the cheque's back button as well as the page's. The innermost layer goes first: an
    // open cheque closes and uncovers the page, the index or a built plot's page closes the menu,
    // and an unbuilt plot's page returns to the index.
    if (checkOpen_) {
        if (checkRow_)
            checkRow_->removeFromParent();
        if (check_)
            check_->removeFromParent();
        checkRow_.reset();
        check_.reset();
        checkOpen_ = false;
        showPageRows(true);
        return;
    }
    if (title_ && title_->getString() == kIndexTitle) {
        if (changes_.closed)
            changes_.closed();
        setVisible(false);
        return;
    }
    if (built_) {
        if (changes_.closed)
            changes_.closed();
        setVisible(false);
        return;
    }
    showAllBldgMenu(this);
}

// Runs every half second from drawCheckMenu on. signed_ is only ever set here, so it keeps its
// value after the cheque is closed.
void SVSiteMenu::checkSignature(float) {
    if (SVCheckMenu::isSignedForTutorial())
        signed_ = true;
}

// Entries have fixed places: select, buy, then pen and confirm once a buy, upgrade or demolish
// button has been pressed. A target that does not exist now is an empty entry, so the later ones
// do not shift.
std::vector<std::optional<Vec2>> SVSiteMenu::getTutorialPoints() const {
    auto pointOf = [](Node* row, const std::string& name) -> std::optional<Vec2> {
        if (!row)
            return std::nullopt;
        Node* child = row->getChildByName(name);
        if (!child)
            return std::nullopt;
        // A child's position is relative to its row, so the row does the conversion.
        return row->convertToWorldSpace(child->getPosition());
    };
    std::vector<std::optional<Vec2>> points = {pointOf(indexRow_.get(), "select"),
                                               pointOf(pageRow_.get(), "buy")};
    if (buyPressed_) {
        points.push_back(pointOf(check_.get(), SVCheckMenu::kPenName));
        points.push_back(pointOf(checkRow_.get(), "confirm"));
    }
    return points;
}

// --- Edit-box delegate -------------------------------------------------------------------------------

void SVSiteMenu::editBoxEditingDidBegin(EditBox*) {
    SoundManager::playSound(kClick);
}

void SVSiteMenu::editBoxEditingDidEnd(EditBox*) {
    SoundManager::playSound(kClick);
}

void SVSiteMenu::editBoxTextChanged(EditBox*, const std::string&) {
    SoundManager::playSound(kClick);
}

void SVSiteMenu::editBoxReturn(EditBox* box) {
    SoundManager::playSound(kClick);
    if (!box)
        return;
    const std::string clean = SceneManager::removeInvalidCharacters(box->getText());
    box->setText(clean);
    // size() counts bytes, not letters: ten letters of two bytes each make 20 and already switch
    // the font. Its size is a whole number, so a box 55 high gives 16.
    if (clean.size() > 18)
        box->setFont("fonts/Roboto-Regular.ttf", float(int(0.3f * box->getContentSize().height)));
}
