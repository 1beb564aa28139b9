/*
 * Fills a village page from the building catalogue: the plots first, then one updateBuffs pass
 * over them, then the summary panel and the details list, which are given the same plots. The
 * plots travel as raw pointers, valid only while the parent node keeps its children. createScene
 * sets the window size and the day mode before it builds the village.
 */
#include "host/headless/pages/SVGallery.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/village/SVBuildingData.h"
#include "games/village/SVCheckMenu.h"
#include "games/village/SVDetails.h"
#include "games/village/SVSite.h"
#include "games/village/SVVillage.h"
#include "shell/SceneManager.h"

using namespace engine;

// addVillage indexes this list by plot number, so it needs at least SVSite::kPlotCount names.
const std::vector<std::string>& SVGallery::kinds() {
    static const std::vector<std::string> names = {
        "Small Library", "Gobblers",     "Park",        "School",      "Mayor's House",
        "Power Plant",   "Ice Creamery", "Mini Museum", "Toy Express", "Buses"};
    return names;
}

SVGallery::Village SVGallery::addVillage(Node& parent, const Size& window) {
    SceneManager::setVillage(kVillageName);
    SVBuildingData catalogue;
    catalogue.createBuildingData();
    // At 640 wide the scale is 0.25 * 640 / 400 = 0.4.
    const float w = window.width, h = window.height, scale = 0.25f * w / 400;
    Village village;
    village.sites.resize(SVSite::kPlotCount);
    for (int p = SVSite::kPlotCount - 1; p >= 0; --p) {
        auto site = SVSite::create(catalogue.getBuildingByName(kinds()[size_t(p)]), scale, p);
        // A plot that can't be created leaves a null in its slot, so the other indices still match
        // their plot numbers.
        if (!site)
            continue;
        // Three plots to a row, rows going up: plot 4 is column 1, row 1, so it stands at 0.5 w
        // and 0.55 h.
        site->setPosition(0.15f * w + 0.35f * w * float(p % 3), 0.3f * h + 0.25f * h * float(p / 3));
        site->setVisible(p != SVSite::kRoadPlot);
        parent.addChild(site, 4);
        village.sites[size_t(p)] = site.get();
    }
    SVSite::updateBuffs(village.sites);
    if (auto panel = SVVillage::create(scale, kVillageName, village.sites, catalogue)) {
        panel->setPosition(0.5f * w, 0.1f * h);
        parent.addChild(panel, 6);
        village.panel = panel.get();
    }
    return village;
}

std::shared_ptr<SVDetails> SVGallery::addDetails(Node& parent, const Size& window,
                                                 const std::vector<SVSite*>& sites) {
    auto details =
        SVDetails::create(Size(0.28f * window.width, 0.025f * window.height), 0.025f * window.height, sites);
    if (details) {
        details->setPosition(0.5f * window.width, 0.5f * window.height);
        parent.addChild(details, 20);
    }
    return details;
}

std::shared_ptr<Scene> SVGallery::createScene(const Size& window, bool withCheque) {
    Director::getInstance()->setWinSize(window);
    auto scene = Scene::create("Village Gallery");
    scene->addChild(ColorLayer::create(Color4B(120, 190, 90, 255), window.width, window.height), -1);
    SceneManager::setDayorNight("day");
    const Village village = addVillage(*scene, window);
    addDetails(*scene, window, village.sites);
    if (withCheque) {
        SVBuildingData catalogue;
        if (auto cheque = SVCheckMenu::create(catalogue.getBuildingByName("Junior Bank"), "Building")) {
            cheque->setPosition(0.5f * window.width, 0.5f * window.height);
            scene->addChild(cheque, 30);
        }
    }
    return scene;
}
