#pragma once
#include <memory>
#include <string>

#include "shell/frame/StyleNode.h"

class AchievementPanel;
class AchievementScroller;
class PlayerAchievementData;
class TextureButton;

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The trophy case: every achievement of the current child as a picture button on one of three
// shelves ("Trophies", "Lessons", "Other"), grey and locked while not earned. A button opens the
// achievement's card in the middle of the screen; the case reuses one card and plays no celebration.
class AchievementScene : public StyleNode {
  public:
    static constexpr const char* kNoneMessage = "No Achievements Found";
    static constexpr const char* kBottomShelfFrame = "TrophyCaseBottomShelf.png";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<AchievementScene> create();

    using StyleNode::init;
    bool init() override;
    virtual void updateAchievementButtons();
    virtual void selectAchievement(engine::Node* sender);

    // The picture file of an achievement's button: its downloaded picture, else the placeholder.
    static std::string pictureFileFor(const PlayerAchievementData& achievement);

    AchievementPanel* getDetailCard() const { return detailCard_.get(); }
    AchievementScroller* getTrophyShelf() const { return trophies_.get(); }
    AchievementScroller* getLessonShelf() const { return lessons_.get(); }
    AchievementScroller* getOtherShelf() const { return others_.get(); }
    engine::Sprite* getBottomShelf() const { return bottomShelf_.get(); }

  private:
    std::shared_ptr<TextureButton> makeButton(const PlayerAchievementData& achievement);

    std::shared_ptr<AchievementPanel> detailCard_;
    std::shared_ptr<AchievementScroller> trophies_;
    std::shared_ptr<AchievementScroller> lessons_;
    std::shared_ptr<AchievementScroller> others_;
    std::shared_ptr<engine::Sprite> bottomShelf_;
};
