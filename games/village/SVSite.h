#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "games/village/SVBuilding.h"

namespace engine {
class Sprite;
}

// One plot of a village: the building on it (its catalogue values are the base), the auras it
// receives from its neighbours, the effective numbers that result and its two pictures. Plots 0 to 8
// form a 3 by 3 grid in row order; 4 is the mayor's plot and 9 the road plot.
class SVSite : public engine::Node {
  public:
    static constexpr int kMayorPlot = 4;
    static constexpr int kRoadPlot = 9;
    static constexpr int kPlotCount = 10;

    static std::shared_ptr<SVSite> create(const SVBuilding& building, float scale, int plot);
    virtual bool init(const SVBuilding& building, float scale, int plot);

    // Effective values (base values with the received auras applied).
    int getCost() const { return cost_; }
    int getIncome() const { return income_; }
    int getUpkeep() const { return upkeep_; }
    int getStars() const { return stars_; }
    int getSitePos() const { return sitePos_; }
    const std::string& getName() const { return building_.name; }
    const std::string& getAura() const { return building_.aura; }
    const std::string& getDesc() const { return building_.desc; }
    const std::string& getUpgrade() const { return building_.upgrade; }
    const std::string& getCharName() const { return building_.charName; }
    const std::string& getTreatName() const { return building_.treatName; }
    SVBuilding getBuilding() const { return building_; }
    std::vector<std::string> getBuffs() const { return buffs_; }
    bool isBuilt() const { return built_; }
    bool isTreat() const { return treat_; }
    bool hasTreat() const { return hasTreat_; }
    void updateTreat(bool waiting) { hasTreat_ = waiting; }
    // The day or the night picture, after the village's time of day.
    std::string getFileName() const;

    // Records and applies an aura text ("Productivity,Posh"); a name already listed is skipped.
    void addBuff(const std::string& auras);
    // Empties the list and restores the base values the listed auras governed.
    void removeBuffs();
    // Removes one aura and restores the base value it governs, listed or not.
    void removeBuff(const std::string& aura);
    // Applies every listed aura again to the base values.
    void refreshBuffs();

    // Puts another building on the plot (buying, upgrading, demolishing); buffs still listed apply.
    void updateSite(const SVBuilding& building);
    // The building dust cloud with its hammer sound.
    void cloudAnimation();

    engine::Sprite* getPlotPicture() const { return plotPicture_.get(); }
    engine::Sprite* getBuildingPicture() const { return buildingPicture_.get(); }
    float getSiteScale() const { return scale_; }

    // Loads the play screen's sprite sheets for the time of day the village shows (a sheet already
    // loaded costs nothing); every village piece calls it before taking frames.
    static void loadSheets();
    // The play screen's sheets for "day" or "night": the night buildings only at night, the day ones
    // always (the plot menu shows a building's day picture at any hour).
    static const std::vector<std::string>& sheets(const std::string& timeOfDay);
    // The village selector's sheets: its boards and buttons, no buildings.
    static const std::vector<std::string>& selectorSheets();

    // --- Neighbour auras -------------------------------------------------------------------------
    // The plots a plot hands its aura to: its grid neighbours, or every grid plot for the road.
    static const std::vector<int>& getNeighbours(int plot);
    // Recomputes every plot's received auras: all buffs removed, then each plot's aura handed to
    // its built neighbours. `sites` holds the plots in any order; each is found by its plot number.
    static void updateBuffs(const std::vector<SVSite*>& sites);
    // An aura text split at its commas; a comma at the very end starts no further name.
    static std::vector<std::string> splitAuras(const std::string& auras);

    static constexpr const char* kCloudPicture = "SVcloud.png";
    static constexpr const char* kHammerSound = "hammer-1.mp3";
    static constexpr const char* kCloudName = "cloud";

  private:
    void applyAura(const std::string& aura);
    void takeBuilding(const SVBuilding& building);
    void buildBuildingPicture();
    std::string plotFrame() const;

    float scale_ = 1.f;
    bool built_ = false;
    SVBuilding building_;
    std::shared_ptr<engine::Sprite> plotPicture_;
    std::shared_ptr<engine::Sprite> buildingPicture_;
    int sitePos_ = 0;
    int cost_ = 0, income_ = 0, upkeep_ = 0, stars_ = 0;
    std::vector<std::string> buffs_;
    bool treat_ = false;
    bool hasTreat_ = false;
};
