#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/widgets/EditBox.h"
#include "games/village/SVBuilding.h"

class SnoutlyPointsLabel;
class SVBuildingData;
class SVCheckMenu;
class SVSite;
namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The panel over the village for one plot: the building page (name, pictures, income, upkeep,
// stars, aura and buff icons, description, price, and buy or upgrade and demolish), the index page
// ("Select a Building") of the kinds an empty plot may take, and the cheque that every purchase,
// upgrade and demolition must be signed on. Prices are Snoutly Points; the play scene (its parent)
// recomputes and saves the village after a change.
class SVSiteMenu : public engine::Node, public engine::EditBoxDelegate {
  public:
    // What the menu tells the play scene: a building bought, upgraded or demolished on the site, and
    // the menu closed without a change.
    struct Changes {
        std::function<void(SVSite*)> bought;
        std::function<void(SVSite*)> upgraded;
        std::function<void(SVSite*)> destroyed;
        std::function<void()> closed;
    };
    static std::shared_ptr<SVSiteMenu> create(SVBuildingData* catalogue, SVSite* site, Changes changes = {});
    static std::shared_ptr<SVSiteMenu> create(const SVBuildingData& catalogue, SVSite* site,
                                              Changes changes = {}) {
        return create(const_cast<SVBuildingData*>(&catalogue), site, std::move(changes));
    }
    using Node::init;
    virtual bool init(SVBuildingData* catalogue, SVSite* site);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    void drawAllBldgMenu();
    void showAllBldgMenu(engine::Node* sender);
    void showNextBldgCall(engine::Node* sender);
    void showPrevBldgCall(engine::Node* sender);
    void showBldgMenu(engine::Node* sender);
    void drawMenu();
    // Tag of the sender: 0 buy, 1 upgrade, 2 demolish.
    void drawCheckMenu(engine::Node* sender);
    void menuBuyCallback(engine::Node* sender);
    void menuUpgdCallback(engine::Node* sender);
    void menuDestroyCallback(engine::Node* sender);
    void menuBackCallback(engine::Node* sender);
    void updateAuraIcons();
    void updateBuffIcons();
    void checkSignature(float dt);

    bool getIndexPressed() const { return indexPressed_; }
    bool getBuyPressed() const { return buyPressed_; }
    bool getSigned() const { return signed_; }
    bool getOtherPressed() const { return otherPressed_; }
    // World positions for the tutorial's hand: the index page's choose button, the building page's
    // buy button, and once buy was pressed the cheque's signature pad and its confirm button. A
    // button that is missing keeps its place in the list with no point.
    std::vector<std::optional<engine::Vec2>> getTutorialPoints() const;

    // --- For the scene and for tests -------------------------------------------------------------
    static constexpr int kDemolishCost = 20;
    static constexpr const char* kIndexTitle = "Select a Building";
    static constexpr const char* kRefusal = "cling1.wav";
    static constexpr const char* kCheckKey = "checkSignature";
    SVSite* getSite() const { return site_; }
    const SVBuilding& getShownBuilding() const { return shown_; }
    const std::vector<SVBuilding>& getIndexRecords() const { return records_; }
    int getIndexPosition() const { return position_; }
    bool isCheckOpen() const { return checkOpen_; }
    bool isBuilt() const { return built_; }
    SVCheckMenu* getCheck() const { return check_.get(); }
    engine::Menu* getPageRow() const { return pageRow_.get(); }
    engine::Menu* getBackRow() const { return backRow_.get(); }
    engine::Menu* getIndexRow() const { return indexRow_.get(); }
    engine::Menu* getCheckRow() const { return checkRow_.get(); }
    engine::Label* getTitleLabel() const { return title_.get(); }
    engine::Label* getIndexNameLabel() const { return indexName_.get(); }
    engine::Label* getIndexPriceLabel() const { return indexPrice_.get(); }
    engine::Label* getPriceLabel() const { return price_.get(); }
    engine::Label* getIncomeLabel() const { return income_.get(); }
    engine::Label* getUpkeepLabel() const { return upkeep_.get(); }
    engine::Label* getStarsLabel() const { return stars_.get(); }
    engine::Sprite* getBuffsIcon() const { return buffsIcon_.get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& getAuraIcons() const { return auraIcons_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getBuffIcons() const { return buffIcons_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getIndexPictures() const { return indexPictures_; }
    float getMenuWidth() const { return wm_; }
    float getMenuHeight() const { return hm_; }

  private:
    Changes changes_;
    void drawPage(bool firstTime);
    void hideMenu();
    std::shared_ptr<engine::Label> text(const std::string& text, const std::string& font, float size,
                                        const engine::Size& box, engine::TextHAlignment h,
                                        engine::TextVAlignment v, const engine::Color4B& colour);
    std::shared_ptr<engine::MenuItem> frameButton(const std::string& normal, const std::string& pressed,
                                                  void (SVSiteMenu::*callback)(engine::Node*));
    void clearIcons(std::vector<std::shared_ptr<engine::Sprite>>& icons);
    void placeIcons(std::vector<std::shared_ptr<engine::Sprite>>& icons,
                    const std::vector<std::string>& names, const std::string& suffix,
                    const engine::Sprite& column);
    bool confirmSigned() const;
    int priceShown() const;

    SVSite* site_ = nullptr;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> buildingPicture_, residentPicture_;
    std::shared_ptr<engine::Sprite> incomeIcon_, upkeepIcon_, starsIcon_, auraIcon_, buffsIcon_;
    std::shared_ptr<engine::Menu> pageRow_, backRow_;
    // The page's back and buy rows, hidden while the cheque and its own rows are up.
    void showPageRows(bool shown);
    std::shared_ptr<engine::Menu> checkRow_;
    std::shared_ptr<SVCheckMenu> check_;
    std::shared_ptr<engine::Menu> indexRow_;
    std::vector<std::shared_ptr<engine::Sprite>> auraIcons_, buffIcons_;
    std::vector<std::shared_ptr<engine::Node>> pagePictures_, pageLabels_;
    std::vector<std::shared_ptr<engine::Sprite>> indexPictures_;
    std::vector<SVBuilding> records_;
    std::vector<std::string> buffs_;
    std::shared_ptr<engine::Label> title_, indexName_, income_, upkeep_, stars_, desc_, indexPrice_;
    std::shared_ptr<engine::Sprite> indexCoin_;
    std::shared_ptr<engine::Sprite> pointsPlate_, pricePlate_;  // dark plates the gold digits stand on
    std::shared_ptr<SnoutlyPointsLabel> points_;
    std::shared_ptr<engine::Label> price_;
    bool checkOpen_ = false;
    bool built_ = false;
    bool pageDrawn_ = false;
    int position_ = 0;
    SVBuilding shown_;
    SVBuildingData* catalogue_ = nullptr;
    bool indexPressed_ = false, buyPressed_ = false, signed_ = false, otherPressed_ = false;
    float wm_ = 0, hm_ = 0, u_ = 0;
    engine::Size win_;
};
