/*
 * Lays out a summary panel of the village and fills it with sums over the sites. init places the
 * fixed icons, captions and empty value labels once; after that computeTotals caches the sums,
 * writeTexts turns them into text and updateAuraIcons rebuilds the aura row. updateVillage repeats
 * those three steps with a new site list, so the panel shows a change in a site only after that
 * call. The points are read from SceneManager and can be refreshed alone.
 */
#include "games/village/SVVillage.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/village/SVLabels.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<SVVillage> SVVillage::create(float scale, const std::string& villageName,
                                             const std::vector<SVSite*>& sites,
                                             const SVBuildingData& catalogue) {
    return createNode<SVVillage>(scale, villageName, sites, catalogue);
}

std::shared_ptr<Sprite> SVVillage::icon(const std::string& frame, float x, float y, float scale) {
    auto sprite = NodeTools::frameOrEmpty(frame);
    sprite->setScale(scale);
    sprite->setPosition(x, y);
    addChild(sprite, 2);
    return sprite;
}

std::shared_ptr<Label> SVVillage::caption(const std::string& text, float x, float y) {
    auto label = SVLabels::text(text, SVLabels::kBoldFont, 0.75f * iconBox_.height, iconBox_,
                                TextHAlignment::LEFT, SVLabels::kBrown);
    label->setPosition(x, y);
    addChild(label, 2);
    return label;
}

// Values share their caption's box, right-aligned in it.
std::shared_ptr<Label> SVVillage::value(float x, float y) {
    auto label = SVLabels::text("", SVLabels::kBoldFont, 0.75f * iconBox_.height, iconBox_,
                                TextHAlignment::RIGHT, SVLabels::kBrown);
    label->setPosition(x, y);
    addChild(label, 2);
    return label;
}

bool SVVillage::init(float /*scale*/, const std::string& villageName, const std::vector<SVSite*>& sites,
                     const SVBuildingData& catalogue) {
    if (!Node::init())
        return false;
    // Comes before the first picture below is looked up by its frame name.
    SVSite::loadSheets();
    win_ = Director::getInstance()->getWinSize();
    panel_ = Size(win_.width, 0.2f * win_.height);
    // Every size derives from the panel: in a 1000 by 500 window the panel is 1000 by 100 and this
    // box 350 by 16, with a 12 point font.
    iconBox_ = Size(0.35f * panel_.width, 0.16f * panel_.height);
    aurasBox_ = Size(0.25f * panel_.width, 0.16f * panel_.height);
    wideBox_ = Size(0.95f * panel_.width, 0.16f * panel_.height);
    sites_ = sites;
    catalogue_ = catalogue;
    villageName_ = villageName;
    const float ih = iconBox_.height;

    auto background = NodeTools::frameOrEmpty("SVvillageBG.png");
    NodeTools::stretchTo(*background, panel_.width, panel_.height);
    background->setPosition(0, 0);
    addChild(background, 1);

    title_ = SVLabels::text(SceneManager::getVillage(), SVLabels::kTitleFont, wideBox_.height, wideBox_,
                            TextHAlignment::CENTER, SVLabels::kBrown);
    // The origin is the panel's centre, so its top is at half its height. With a height of 100 the
    // title sits at 50 - 19.2 = 30.8, the first row at 14.8 and the fourth at -35.6, still above
    // the bottom edge at -50.
    const float titleY = 0.5f * panel_.height - 1.2f * wideBox_.height;
    title_->setPosition(0, titleY);
    addChild(title_, 2);

    const float leftX = -0.5f * panel_.width + ih;
    auto plus = NodeTools::frameOrEmpty("SVplus.png");
    NodeTools::scaleToHeight(*plus, ih);
    // The sheet icons share the plus sign's scale; the coin is a separate picture and is scaled by
    // its own height.
    const float s = plus->getScale();
    plus->setPosition(leftX, titleY - wideBox_.height);
    addChild(plus, 2);
    const float step = 1.05f * ih;
    const float y0 = plus->getPositionY();
    icon("SVminus.png", leftX, y0 - step, s);
    icon("SVequals.png", leftX, y0 - 2 * step, s);
    icon("SVstar.png", leftX, y0 - 3 * step, s);

    const float rightX = leftX + iconBox_.width + ih + 0.05f * panel_.width;
    icon("SVaura.png", rightX, y0, s);
    icon("SVstarALT.png", rightX, y0 - step, s);
    icon("SVvehicle.png", rightX, y0 - 2 * step, s);
    auto coin = NodeTools::pictureOrEmpty("snoutlycoin.png");
    NodeTools::scaleToHeight(*coin, ih);
    coin->setPosition(rightX, y0 - 3 * step);
    addChild(coin, 2);

    // Labels are placed by their box's centre, so this puts the box's left edge half an icon
    // height right of the icon's centre.
    const float offset = 0.5f * iconBox_.width + 0.5f * ih;
    const char* captions[] = {"Income", "Expenses", "Net", "Stars"};
    // Same order as the captions and the icons of the left column; the index picks the row for all
    // three.
    std::shared_ptr<Label>* values[] = {&incomeValue_, &upkeepValue_, &netValue_, &starsValue_};
    for (int i = 0; i < 4; ++i) {
        caption(captions[i], leftX + offset, y0 - float(i) * step);
        *values[i] = value(leftX + offset, y0 - float(i) * step);
    }
    road_ = caption("", rightX + offset, y0 - 2 * step);
    const float roadLeft = rightX + offset - 0.5f * iconBox_.width;
    // The room from the text's left edge to the button's corner, at most one icon box and at least
    // 1 so that the fitting box keeps a positive width.
    roadWidth_ = std::clamp((0.5f - kButtonCorner) * panel_.width - roadLeft, 1.f, iconBox_.width);
    points_ = caption("", rightX + offset, y0 - 3 * step);

    aurasCaption_ = SVLabels::text("Auras", SVLabels::kBoldFont, 0.75f * ih, aurasBox_, TextHAlignment::LEFT,
                                   SVLabels::kBrown);
    aurasCaption_->setPosition(rightX + 0.5f * aurasBox_.width + 0.5f * aurasBox_.height, y0);
    addChild(aurasCaption_, 2);

    // The rating's wide box would reach past the panel's right edge; only its empty part is cut.
    rating_ =
        SVLabels::text("", SVLabels::kBoldFont, 0.75f * ih, wideBox_, TextHAlignment::LEFT, SVLabels::kBrown);
    SVLabels::placeLeftWithin(*rating_, rightX + 0.5f * wideBox_.width + 0.5f * wideBox_.height, y0 - step,
                              wideBox_, 0.5f * panel_.width);
    addChild(rating_, 2);

    // The labels must exist by now, and the totals must come first because both the texts and the
    // aura icons read them.
    computeTotals();
    writeTexts();
    updateAuraIcons();
    return true;
}

void SVVillage::computeTotals() {
    income_ = totalIncome();
    upkeep_ = totalUpkeep();
    stars_ = totalStars();
    auras_ = totalAuras();
}

void SVVillage::writeTexts() {
    incomeValue_->setString(std::to_string(income_));
    upkeepValue_->setString(std::to_string(upkeep_));
    netValue_->setString(std::to_string(getNet()));
    starsValue_->setString(std::to_string(stars_));
    rating_->setString(totalRating());
    std::string roadText = kEmptyRoadText;
    // A road plot named "No" counts as empty and keeps the default text; if several sites had the
    // road position, the last would win.
    for (auto* site : sites_)
        if (site && site->getSitePos() == SVSite::kRoadPlot && site->getName() != "No")
            roadText = site->getName();
    // The road's text has one row of the panel, left of the pause button: a name too wide for it is set
    // smaller, not wrapped into the points below it or run under the button.
    road_->setFontSize(0.75f * iconBox_.height);
    // The font was just set back to full size, so a short name following a long one is not left
    // small.
    road_->setString(roadText);
    Label::FontFit oneRow;
    oneRow.box = Size(roadWidth_, iconBox_.height);
    oneRow.wrapWidth = 0;  // measured on one line
    // In a box 16 high the text starts at 12 and may shrink to 4.8.
    oneRow.minFontSize = 0.3f * iconBox_.height;
    road_->shrinkFontToFit(oneRow);
    updatePigPoints();
}

// The list holds plain pointers that the panel does not own, so the sites must stay alive while it
// reads them.
void SVVillage::updateVillage(const std::vector<SVSite*>& sites) {
    sites_ = sites;
    computeTotals();
    writeTexts();
    updateAuraIcons();
}

void SVVillage::updatePigPoints() {
    points_->setString(std::to_string(SceneManager::getPigPoints()));
}

// Null entries are skipped, as in the other totals, and an empty list gives 0.
int SVVillage::totalIncome() const {
    int sum = 0;
    for (auto* site : sites_)
        if (site)
            sum += site->getIncome();
    return sum;
}

int SVVillage::totalUpkeep() const {
    int sum = 0;
    for (auto* site : sites_)
        if (site)
            sum += site->getUpkeep();
    return sum;
}

int SVVillage::totalStars() const {
    int sum = 0;
    for (auto* site : sites_)
        if (site)
            sum += site->getStars();
    return sum;
}

// Lists each of the three known auras once, in order of first appearance, and drops other names. A
// site with Posh followed by one with Education and Posh gives "Posh,Education,"; updateAuraIcons
// relies on the comma after the last name.
std::string SVVillage::totalAuras() const {
    std::string text;
    bool education = false, posh = false, productivity = false;
    for (auto* site : sites_) {
        if (!site)
            continue;
        for (const auto& name : SVSite::splitAuras(site->getAura())) {
            if (name == "Education" && !education) {
                text += "Education,";
                education = true;
            } else if (name == "Posh" && !posh) {
                text += "Posh,";
                posh = true;
            } else if (name == "Productivity" && !productivity) {
                text += "Productivity,";
                productivity = true;
            }
        }
    }
    return text.empty() ? "None" : text;
}

// The first match wins, so the order of the tests matters. Income 80, upkeep 25 and 10 stars is
// "Hard Working" although the upkeep test would pass too; with 30 stars the same sums give
// "Knowledgeable", not "Fancy". A village with 30 stars that runs at a loss is "Fancy", since
// "Troubled" is tested later.
std::string SVVillage::ratingFor(int income, int upkeep, int stars) {
    const int net = income - upkeep;
    if (net >= 50 && stars <= 19)
        return "Hard Working";
    if (upkeep >= 20 && float(upkeep) <= float(income) * 0.5f)
        return "Knowledgeable";
    if (stars >= 30)
        return "Fancy";
    if (net <= 0)
        return "Troubled";
    return "Up and Coming";
}

std::string SVVillage::totalRating() const {
    return ratingFor(income_, upkeep_, stars_);
}

void SVVillage::updateAuraIcons() {
    // The old icons leave the panel first, or each update would stack new ones on top of them.
    for (auto& icon : auraIcons_) icon->removeFromParent();
    auraIcons_.clear();
    if (auras_ == "None")
        return;
    const float ih = iconBox_.height;
    float x = aurasCaption_->getPositionX() + ih;
    size_t start = 0;
    // Each comma closes one name. For "Posh,Education," the first is at 4 and yields
    // "SVPoshaura.png", the next at 14 yields "SVEducationaura.png", and the search from 15 finds
    // none and ends the loop.
    for (size_t comma = auras_.find(','); comma != std::string::npos; comma = auras_.find(',', start)) {
        auto sprite = NodeTools::frameOrEmpty("SV" + auras_.substr(start, comma - start) + "aura.png");
        NodeTools::scaleToWidth(*sprite, ih);
        sprite->setPosition(x, aurasCaption_->getPositionY());
        addChild(sprite, 10);
        auraIcons_.push_back(sprite);
        x += ih;
        start = comma + 1;
    }
}
