#pragma once
#include <memory>
#include <string>
#include <vector>

#include "games/kit/StoreItemInfo.h"
#include "shell/ScreenPictures.h"
#include "shell/frame/StyleNode.h"

namespace engine {
class Scene;
}
class ClosetStoreItem;
class ClosetStoreScroller;
class FmtConfOB;
class LabeledButton;
class Snoutly;
class SnoutlyPointsLabel;
class TopMeterContainer;

// The clothing store: three curved racks of hats, coats and accessories, stocked from the built-in
// catalogue "closetdata.json" and the service's closet items, with what the player owns taken off.
// A tapped card is tried on the figure (one per category); the meter shows what the tried-on,
// unowned items cost together; "Clear" takes everything off and "Buy it!" asks, then writes the
// three owned lists and takes the points off. The try-on never changes the saved outfit.
class ClosetStoreScene : public StyleNode {
  public:
    static constexpr const char* kTitle = "Closet Store";
    static constexpr const char* kCatalogue = "closetdata.json";
    static constexpr const char* kCheckedOldCloset = "CheckedOldCloset";
    static constexpr const char* kOldClothes = "SCClothes";
    static constexpr const char* kMeterBox = "RunningTotal";
    static constexpr const char* kSpendBG = "SpendBG.png";
    static constexpr const char* kSaveBG = "SaveBG.png";
    static constexpr const char* kPointsLabel = "spLabel";

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<ClosetStoreScene> create();

    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    // The back key waits while a purchase's saves run, so that what was bought is also paid for.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The catalogue's items of one category ("hats", "coats" or "accessories" and its array), in
    // file order, as records of the given store type.
    static std::vector<StoreItemInfo> catalogueItems(const std::string& fileName, const std::string& member,
                                                     const std::string& array, const std::string& type);
    // The service's closet items of a server type, as records of the given store type.
    static std::vector<StoreItemInfo> serviceItems(const std::string& serverType, const std::string& type);

    void updateSnoutly(ClosetStoreItem* item);
    void deselectExistingForCategory(const std::string& category, const std::string& name);
    void clearOutfit(engine::Node* sender);
    void updateRunningTotal();
    void loadOwnedClothes(float dt);
    void markOwnedAsSold(float dt);
    void markSoldInScroller(std::vector<std::string> names, ClosetStoreScroller* scroller);
    void menuBackCallback(engine::Node* sender);
    void separateByCommaAndFillVec(const std::string& text, const std::string& category);
    std::vector<std::string> checkForOldFormatAndConvert(float dt);

    // The purchase.
    void menuBuyCallback(engine::Node* sender);
    void notEnoughPoints(float dt);
    void openConfirmationPurchaseDialog(float dt);
    void confirmBuyCallback(engine::Node* sender);
    void savePurchased(float dt);

    // Read access for the shell and tests.
    ClosetStoreScroller* getRack(const std::string& name) const;
    const std::string& getSelectedHatName() const { return selectedHatName_; }
    const std::string& getSelectedCoatName() const { return selectedCoatName_; }
    const std::string& getSelectedAccsName() const { return selectedAccsName_; }
    const std::vector<std::string>& getOwnedHats() const { return ownedHats_; }
    const std::vector<std::string>& getOwnedCoats() const { return ownedCoats_; }
    const std::vector<std::string>& getOwnedAccs() const { return ownedAccs_; }
    int getRunningTotal() const { return runningTotal_; }
    bool isPurchasePending() const { return !pending_.group.empty(); }
    Snoutly* getFigure() const { return figure_; }
    TopMeterContainer* getTotalMeter() const { return totalMeter_; }
    FmtConfOB* getPurchasePanel() const { return purchasePanel_; }
    SnoutlyPointsLabel* getPointsLabel() const;
    LabeledButton* getButton(const std::string& label) const;

  private:
    // One category's names in its several places.
    struct Category {
        const char* rack;      // rack and owned-list name
        const char* itemType;  // the cards' type
        const char* key;       // the "Closet" game data key
    };
    static const Category kCategories[3];

    std::vector<std::string>& ownedFor(int category);
    std::string& selectedFor(int category);
    std::string ownerName() const;
    void setMeterBackground(const std::string& background);
    // A purchase's saves are over: the first `steps` of them (the points, then the lists in category
    // order) went through.
    void finishPurchase(int steps);

    std::string selectedHatName_;
    std::string selectedCoatName_;
    std::string selectedAccsName_;
    std::vector<std::string> ownedHats_;
    std::vector<std::string> ownedCoats_;
    std::vector<std::string> ownedAccs_;
    int runningTotal_ = 0;
    Snoutly* figure_ = nullptr;
    TopMeterContainer* totalMeter_ = nullptr;
    FmtConfOB* purchasePanel_ = nullptr;

    // The purchase whose list saves are under way (no group: none).
    struct Bought {
        int category;
        std::string name;
        int price;
    };
    struct Pending {
        std::string group;
        std::vector<Bought> bought;
        std::vector<std::string> lists;  // the three texts written, in category order
        int pointsBefore = 0;            // the points shown before the purchase
        bool pointsSaved = false;        // the step opens with the points save
    };
    Pending pending_;
    int purchaseCount_ = 0;
    std::vector<LabeledButton*> buttons_;
};
