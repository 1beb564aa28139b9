#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/ScreenPictures.h"
#include "shell/frame/StyleNode.h"

namespace engine {
class Scene;
}
class ClosetBox;
class ClosetBoxItem;
class LabeledButton;
class ScrollingNode;
class Snoutly;

// The wardrobe: the mascot under a sideways shelf of boxes holding every piece of clothing the player
// owns. A tap on a card puts it on or takes it off, a card held down moves to another box, "Clear"
// takes everything off, "Wear it!" saves the outfit and returns to the games wheel, "Store" opens the
// clothing store. The shelf loads in stages on schedules; box rows are saved as they change.
class ClosetScene : public StyleNode {
  public:
    static constexpr const char* kTitle = "Closet";

    static std::shared_ptr<engine::Scene> scene();
    // The pictures its builder loads, decoded before the switch.
    static ScreenPictures pictures();
    static std::shared_ptr<ClosetScene> create();
    ~ClosetScene() override;

    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    virtual void startSceneProper(float dt);

    void beginLoad(float dt);
    void delayAsyncLoadBegin(float dt);
    void finishLoad(float dt);
    void loadOwnedClothes(float dt);
    void loadBoxItems(float dt);
    void separateByCommaAndFillVec(const std::string& text, const std::string& category);
    std::vector<std::string> separateByPipes(const std::string& text) const;
    int getBoxNum(const std::string& key) const;

    // The shelf's arrangement.
    void loadBoxData(float dt);
    void fillBoxes(float dt);
    int getEmptyBoxNum();
    void fillScrollerWithEmpties(float dt);
    void rearrangeAllBoxes(float attempt);
    void itemMovedCallback(ClosetBox* box);
    void itemScrollCallback(ClosetBoxItem* card);

    void updateSnoutly(ClosetBox* box);
    void scrollNodeCallback(engine::Node* sender);
    void clearCurrentOutfit(engine::Node* sender);
    void wearCurrentOutfit(engine::Node* sender);
    void menuStoreCallback(engine::Node* sender);
    void deselectExistingForCategory(const std::string& category, const std::string& name);

    // Read access for the shell and tests.
    bool isLoading() const { return loading_; }
    bool isLeaving() const;
    const std::vector<std::string>& getOwnedHats() const { return ownedHats_; }
    const std::vector<std::string>& getOwnedCoats() const { return ownedCoats_; }
    const std::vector<std::string>& getOwnedAccs() const { return ownedAccs_; }
    const std::string& getCurrentHat() const { return currentHat_; }
    const std::string& getCurrentCoat() const { return currentCoat_; }
    const std::string& getCurrentAccs() const { return currentAccs_; }
    const std::vector<std::vector<std::string>>& getBoxRows() const { return boxRows_; }
    int getHighestBoxNum() const { return highestBoxNum_; }
    const std::vector<std::shared_ptr<ClosetBox>>& getBoxes() const { return boxes_; }
    const std::vector<std::shared_ptr<ClosetBoxItem>>& getBoxItems() const { return boxItems_; }
    ScrollingNode* getScroller() const { return scroller_.get(); }
    Snoutly* getSnoutly() const { return snoutly_.get(); }
    LabeledButton* getButton(const std::string& label) const;

  private:
    // Sets up a box of `cards` at `place` with `id` on the shelf.
    std::shared_ptr<ClosetBox> addBox(const std::vector<std::shared_ptr<ClosetBoxItem>>& cards,
                                      const engine::Vec2& place, int id);
    engine::Vec2 claimFor(int count);
    void saveRow(const std::string& key, const std::string& value);
    std::string* currentFor(const std::string& category);

    bool loading_ = true;
    bool boxDataLoaded_ = false;
    std::vector<std::string> ownedHats_, ownedCoats_, ownedAccs_;
    std::string currentHat_, currentCoat_, currentAccs_;
    std::vector<std::vector<std::string>> boxRows_;
    int highestBoxNum_ = -1;
    std::shared_ptr<Snoutly> snoutly_;
    std::vector<std::shared_ptr<ClosetBox>> boxes_;
    std::vector<std::shared_ptr<ClosetBoxItem>> boxItems_;
    std::shared_ptr<ScrollingNode> scroller_;
    std::vector<std::shared_ptr<LabeledButton>> buttons_;
};
