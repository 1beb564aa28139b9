#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class ParticleSystem;
class Sprite;
}  // namespace engine

class GenericButton;
class PlayerAchievementData;
class SnoutlyPointsLabel;

// The card of one achievement: picture, name and description and, once earned, the date, the reward
// points and a "completed" stamp, with an "Okay" button that dismisses it. The trophy case keeps one
// card and refills it; the pop-up queue makes a card per new achievement with removeOnDismiss set,
// which opens with trumpets and fireworks and removes itself 0.2 s after "Okay". The node tree owns a
// card; it holds no reference to itself.
class AchievementPanel : public engine::Node {
  public:
    static constexpr const char* kSheet = "LessonsSpriteSheet.plist";
    static constexpr const char* kBackground = "DevevuziPanelBG.png";
    static constexpr const char* kBackgroundAchieved = "DevevuziPanelBGAchieved.png";
    static constexpr const char* kStamp = "Achievo_Completed.png";
    static constexpr const char* kPlaceholderIcon = "AchievementPlaceholder.png";
    static constexpr const char* kSparkle = "sparkle.png";
    static constexpr const char* kTrumpets = "trumpets.wav";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kDateFont = "Archer-Book-Pro.otf";

    static std::shared_ptr<AchievementPanel> create(const std::shared_ptr<PlayerAchievementData>& data);
    using Node::init;
    virtual bool init(const std::shared_ptr<PlayerAchievementData>& data);

    const std::shared_ptr<PlayerAchievementData>& getAchievementData() const { return achievement_; }
    // Null is ignored.
    void setAchievementData(const std::shared_ptr<PlayerAchievementData>& data);
    virtual void setRemoveOnDismiss(bool remove) { removeOnDismiss_ = remove; }
    bool getRemoveOnDismiss() const { return removeOnDismiss_; }
    virtual void removeOnDelay(float dt);
    virtual void dismissPanel(engine::Node* sender);
    virtual void playOpen();
    virtual void playAchieved();
    virtual void updateAchievement();
    void setVisible(bool visible) override;

    // Earned: "achieved" neither empty nor "null".
    static bool isEarned(const PlayerAchievementData& data);

    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getIcon() const { return icon_.get(); }
    engine::Sprite* getCompletedStamp() const { return completedStamp_.get(); }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getDescriptionLabel() const { return descriptionLabel_.get(); }
    SnoutlyPointsLabel* getPointsLabel() const { return pointsLabel_.get(); }
    engine::Label* getDateLabel() const { return dateLabel_.get(); }
    GenericButton* getOkayButton() const { return okayButton_.get(); }
    engine::ParticleSystem* getFireworks() const { return fireworks_.get(); }

  private:
    std::shared_ptr<engine::Sprite> makeIcon() const;
    void dropContent();

    std::shared_ptr<PlayerAchievementData> achievement_;
    bool updating_ = false;
    bool removeOnDismiss_ = false;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> icon_;
    std::shared_ptr<engine::Sprite> completedStamp_;
    std::shared_ptr<engine::Label> titleLabel_;
    std::shared_ptr<engine::Label> descriptionLabel_;
    std::shared_ptr<SnoutlyPointsLabel> pointsLabel_;
    std::shared_ptr<engine::Label> dateLabel_;
    std::shared_ptr<GenericButton> okayButton_;
    std::shared_ptr<engine::ParticleSystem> fireworks_;
};
