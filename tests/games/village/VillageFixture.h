#pragma once
// The village pieces on the game kit's driven 540 x 960 scene: the catalogue built for a bank or a
// credit-union edition, and plots made from kind names.
#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "games/village/SVBuildingData.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"
#include "tests/games/KitFixture.h"

namespace villagetest {

// Switches the edition the catalogue reads: a running scene with a login of that owner type.
inline void setEdition(bool creditUnion) {
    auto login = std::make_shared<LoginData>();
    login->ownertype = creditUnion ? "Credit Union" : "Bank";
    SceneManager::setCurrentLogin(login);
    SceneManager::noteSceneRunning(true);
}

class VillageTest : public kittest::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        setEdition(false);
        catalogue.createBuildingData();
    }
    // Ten plots of the named kinds ("No" where the list is short), in plot order, on the scene.
    std::vector<SVSite*> plots(std::vector<std::string> names) {
        names.resize(10, "No");
        sites.clear();
        for (int p = 0; p < 10; ++p) {
            auto site = SVSite::create(catalogue.getBuildingByName(names[size_t(p)]), 0.3375f, p);
            scene->addChild(site, 4);
            sites.push_back(site);
        }
        return raw();
    }
    std::vector<SVSite*> raw() const {
        std::vector<SVSite*> out;
        for (const auto& s : sites) out.push_back(s.get());
        return out;
    }

    SVBuildingData catalogue;
    std::vector<std::shared_ptr<SVSite>> sites;
};

}  // namespace villagetest
