/*
 * Turns a catalogue building into one drawn plot and works out what its neighbours' auras do to
 * its income, upkeep and stars. building_ holds the base values; takeBuilding copies them into the
 * effective ones, and applyAura writes over those from the base again. init and updateSite both
 * run takeBuilding before choosing frames, since the choice depends on built_ and building_.
 * updateBuffs treats a whole village in two passes, clearing received auras before handing out new
 * ones. updateSite does not start that, so the neighbours keep their old auras until a caller runs
 * updateBuffs.
 */
#include "games/village/SVSite.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

// These names also form icon frame names in SVSiteMenu::placeIcons ("Posh" gives
// "SVPoshaura.png"), so renaming an aura means renaming its pictures and the catalogue's aura
// texts too.
constexpr const char* kEducation = "Education";
constexpr const char* kPosh = "Posh";
constexpr const char* kProductivity = "Productivity";

bool isPark(const std::string& name) {
    return name == "Park" || name == "Pirate Park";
}

}  // namespace

// The lists are function statics, so the returned reference stays valid after the call. A text
// other than "night" gets the day list.
const std::vector<std::string>& SVSite::sheets(const std::string& timeOfDay) {
    static const std::vector<std::string> day{"SVSpriteSheet3.plist", "SVSpriteSheet2.plist",
                                              "SVSpriteSheet0.plist"};
    static const std::vector<std::string> night{"SVSpriteSheet3.plist", "SVSpriteSheet2.plist",
                                                "SVSpriteSheet0NIGHT.plist", "SVSpriteSheet0.plist"};
    return timeOfDay == "night" ? night : day;
}

const std::vector<std::string>& SVSite::selectorSheets() {
    // The selector's boards and buttons, and the confirmation board it shares with the plot menus.
    static const std::vector<std::string> list{"SVSpriteSheet1.plist", "SVSpriteSheet2.plist"};
    return list;
}

void SVSite::loadSheets() {
    // Large sheets: decoded side by side on the workers.
    engine::PicturePreloader::load(sheets(SceneManager::getDayorNight()));
}

std::shared_ptr<SVSite> SVSite::create(const SVBuilding& building, float scale, int plot) {
    return createNode<SVSite>(building, scale, plot);
}

bool SVSite::init(const SVBuilding& building, float scale, int plot) {
    if (!Node::init())
        return false;
    // The sheets must be in before the frames below are asked for by name.
    loadSheets();
    scale_ = scale;
    sitePos_ = plot;
    takeBuilding(building);
    hasTreat_ = false;

    plotPicture_ = NodeTools::frameOrEmpty(plotFrame());
    plotPicture_->setScale(scale_);
    plotPicture_->setPosition(0, 0);
    addChild(plotPicture_, 1);
    buildBuildingPicture();
    refreshBuffs();
    return true;
}

// A park lies on the bare plot picture even when built. isPark matches whole names, so a further
// park has to be added there.
std::string SVSite::plotFrame() const {
    return built_ && !isPark(building_.name) ? "SVplotbuilt.png" : "SVplot.png";
}

std::string SVSite::getFileName() const {
    return SceneManager::getDayorNight() == "day" ? building_.fileName : building_.nightFileName;
}

void SVSite::buildBuildingPicture() {
    // The road plot is tested first and gets the vehicle whether built or not. The mayor and
    // hammer frames are reached only by plots without a building.
    std::string frame;
    if (sitePos_ == kRoadPlot)
        frame = "SVvehicle.png";
    else if (built_)
        frame = SceneManager::getDayorNight() == "night" ? building_.nightFileName : building_.fileName;
    else if (sitePos_ == kMayorPlot)
        frame = "SVmayor.png";
    else
        frame = "SVhammer.png";
    buildingPicture_ = NodeTools::frameOrEmpty(frame);
    buildingPicture_->setScale(scale_);
    // A building is raised by 0.4 of its drawn height so that it stands on the plot: a picture 200
    // high at scale 0.5 goes up 40.
    if (built_)
        buildingPicture_->setPosition(0, buildingPicture_->getContentSize().height * scale_ * 0.4f);
    else
        buildingPicture_->setPosition(0, 0);
    // The road strip draws the road plot.
    if (sitePos_ == kRoadPlot) {
        plotPicture_->setVisible(false);
        buildingPicture_->setVisible(false);
    }
    addChild(buildingPicture_, 2);
}

// --- Auras ------------------------------------------------------------------------------------------

std::vector<std::string> SVSite::splitAuras(const std::string& auras) {
    // "Productivity,Posh" gives two names and an empty text none. Two commas in a row give an
    // empty name, which applyAura ignores.
    std::vector<std::string> names;
    size_t start = 0;
    while (start < auras.size()) {
        const size_t comma = auras.find(',', start);
        if (comma == std::string::npos) {
            names.push_back(auras.substr(start));
            break;
        }
        names.push_back(auras.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

// Every effect is computed from the base value in single precision, so an aura never stacks.
void SVSite::applyAura(const std::string& aura) {
    // The conversions cut the fraction off: an upkeep of 25 becomes 17, an income of 25 becomes
    // 32.
    if (aura == kEducation)
        upkeep_ = int(float(building_.upkeep) * 0.7f);
    else if (aura == kPosh)
        stars_ = building_.stars + 1;
    else if (aura == kProductivity)
        income_ = int(float(building_.income) * 1.3f);
}

void SVSite::addBuff(const std::string& auras) {
    for (const auto& name : splitAuras(auras)) {
        // Two neighbours that both give Posh count once, so 2 stars become 3 and not 4.
        if (std::find(buffs_.begin(), buffs_.end(), name) != buffs_.end())
            continue;
        buffs_.push_back(name);
        applyAura(name);
    }
}

void SVSite::removeBuffs() {
    auto listed = [this](const char* name) {
        return std::find(buffs_.begin(), buffs_.end(), name) != buffs_.end();
    };
    // Read before the list is emptied; afterwards nothing would be found and no base value
    // restored.
    const bool education = listed(kEducation), posh = listed(kPosh), productivity = listed(kProductivity);
    buffs_.clear();
    if (education)
        upkeep_ = building_.upkeep;
    if (posh)
        stars_ = building_.stars;
    if (productivity)
        income_ = building_.income;
}

void SVSite::removeBuff(const std::string& aura) {
    auto it = std::find(buffs_.begin(), buffs_.end(), aura);
    if (it != buffs_.end())
        buffs_.erase(it);
    if (aura == kEducation)
        upkeep_ = building_.upkeep;
    else if (aura == kPosh)
        stars_ = building_.stars;
    else if (aura == kProductivity)
        income_ = building_.income;
}

void SVSite::refreshBuffs() {
    for (const auto& name : buffs_) applyAura(name);
}

// --- Building changes -------------------------------------------------------------------------------

// The building becomes the base, and the effective values start from it.
void SVSite::takeBuilding(const SVBuilding& building) {
    building_ = building;
    built_ = building.name != "No";
    cost_ = building.cost;
    income_ = building.income;
    upkeep_ = building.upkeep;
    stars_ = building.stars;
    treat_ = building.treat;
}

void SVSite::updateSite(const SVBuilding& building) {
    takeBuilding(building);
    // The parent holds the old picture as well, so replacing the pointer alone would leave it
    // drawn under the new one.
    if (buildingPicture_)
        buildingPicture_->removeFromParent();
    buildBuildingPicture();
    plotPicture_->setSpriteFrame(plotFrame());
    refreshBuffs();
}

void SVSite::cloudAnimation() {
    SoundManager::playSound(kHammerSound);
    auto cloud = ParticleSystem::createFire();
    if (!cloud)
        return;
    cloud->setTexture(TextureCache::getInstance().addImage(kCloudPicture));
    // The cloud takes itself off the plot when it has finished, so no pointer to it is kept.
    cloud->setAutoRemoveOnFinish(true);
    cloud->setDuration(1.5f);
    cloud->setStartSize(plotPicture_->getContentSize().width * scale_ * 0.25f);
    cloud->setStartColor(Color4B(255, 255, 255, 255));
    cloud->setPosition(0, 0);
    cloud->setName(kCloudName);
    addChild(cloud, 10);
}

// --- Neighbours -------------------------------------------------------------------------------------

const std::vector<int>& SVSite::getNeighbours(int plot) {
    // The last row is the road plot's. Plot 9 stands in no row, so the road gives an aura but
    // receives none.
    static const std::vector<std::vector<int>> table = {
        {1, 3},    {0, 4, 2}, {1, 5},    {0, 4, 6}, {1, 3, 5, 7},
        {2, 4, 8}, {3, 7},    {4, 6, 8}, {5, 7},    {0, 1, 2, 3, 4, 5, 6, 7, 8},
    };
    static const std::vector<int> none;
    if (plot < 0 || plot >= int(table.size()))
        return none;
    return table[size_t(plot)];
}

void SVSite::updateBuffs(const std::vector<SVSite*>& sites) {
    SVSite* byPlot[kPlotCount] = {};
    for (auto* site : sites) {
        if (!site)
            continue;
        // Every site is cleared before the second loop gives anything; clearing and giving in one
        // loop would wipe auras already received.
        site->removeBuffs();
        // A site with a plot number outside the table is cleared but neither gives nor receives.
        // Of two sites on one plot, the later one counts.
        if (site->getSitePos() >= 0 && site->getSitePos() < kPlotCount)
            byPlot[site->getSitePos()] = site;
    }
    // Givers are visited in plot order, which therefore sets the order of names in buffs_ whatever
    // the order of `sites`.
    for (auto* giver : byPlot) {
        if (!giver || giver->getAura() == "No")
            continue;
        for (int n : getNeighbours(giver->getSitePos())) {
            SVSite* receiver = byPlot[n];
            if (receiver && receiver->getName() != "No")
                receiver->addBuff(giver->getAura());
        }
    }
}
