#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "games/village/SVBuildingData.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class SVSite;

// The strip along the bottom of the village screen that sums the village up: its name, daily income,
// expenses and net, the stars, the auras present, a rating, the transport on the road and the
// player's points. It keeps the last totals for the play scene.
class SVVillage : public engine::Node {
  public:
    static std::shared_ptr<SVVillage> create(float scale, const std::string& villageName,
                                             const std::vector<SVSite*>& sites,
                                             const SVBuildingData& catalogue);
    virtual bool init(float scale, const std::string& villageName, const std::vector<SVSite*>& sites,
                      const SVBuildingData& catalogue);

    // Recomputes the totals, the aura text and the rating from the plots and rewrites every text.
    void updateVillage(const std::vector<SVSite*>& sites);
    void updatePigPoints();

    int getIncome() const { return income_; }
    int getUpkeep() const { return upkeep_; }
    int getNet() const { return income_ - upkeep_; }
    int getStars() const { return stars_; }
    const std::string& getAuras() const { return auras_; }
    const std::string& getVillageName() const { return villageName_; }

    // Computed now from the plots; nothing is stored.
    int totalIncome() const;
    int totalUpkeep() const;
    int totalStars() const;
    // Each aura present once, in the order first met, each followed by a comma; "None" without any.
    std::string totalAuras() const;
    // The rating phrase of the stored totals.
    std::string totalRating() const;
    static std::string ratingFor(int income, int upkeep, int stars);
    void updateAuraIcons();

    // The texts it keeps up to date.
    engine::Label* getTitleLabel() const { return title_.get(); }
    engine::Label* getIncomeLabel() const { return incomeValue_.get(); }
    engine::Label* getUpkeepLabel() const { return upkeepValue_.get(); }
    engine::Label* getNetLabel() const { return netValue_.get(); }
    engine::Label* getStarsLabel() const { return starsValue_.get(); }
    engine::Label* getRatingLabel() const { return rating_.get(); }
    engine::Label* getRoadLabel() const { return road_.get(); }
    engine::Label* getPointsLabel() const { return points_.get(); }
    engine::Label* getAurasLabel() const { return aurasCaption_.get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& getAuraIcons() const { return auraIcons_; }
    const engine::Size& getPanelSize() const { return panel_; }

    static constexpr const char* kEmptyRoadText = "Tap Road to Build";
    // The screen's pause button stands in the panel's lower right corner: this share of the panel's
    // width from its right edge is the button's.
    static constexpr float kButtonCorner = 0.13f;

  private:
    void computeTotals();
    void writeTexts();
    std::shared_ptr<engine::Sprite> icon(const std::string& frame, float x, float y, float scale);
    std::shared_ptr<engine::Label> caption(const std::string& text, float x, float y);
    std::shared_ptr<engine::Label> value(float x, float y);

    engine::Size win_, panel_, iconBox_, aurasBox_, wideBox_;
    float roadWidth_ = 0;  // what the road's text may fill of its box, left of the pause button
    std::vector<SVSite*> sites_;
    SVBuildingData catalogue_;
    int income_ = 0, upkeep_ = 0, stars_ = 0;
    std::string auras_ = "None";
    std::string villageName_;

    std::shared_ptr<engine::Label> title_, incomeValue_, upkeepValue_, netValue_, starsValue_, rating_, road_,
        points_, aurasCaption_;
    std::vector<std::shared_ptr<engine::Sprite>> auraIcons_;
};
