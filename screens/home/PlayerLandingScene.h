#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/frame/StyleNode.h"

class AccountData;
class BirthdayOverlayBox;
class FmtConfOB;
class NotificationSlideoutBox;
class PlayerData;

namespace engine {
class Label;
class Scene;
}  // namespace engine

// The child's home: a greeting and six section buttons (bank, games, chores, goals, lessons,
// achievements), each with a one-line summary under it. The child's home bundle is loaded once per
// selection of the child; the bank button makes sure the register the bank screen shows is loaded.
// After the build come the notifications box, the birthday greeting, the account-sync warning and
// one certificate per savings goal reached this year.
class PlayerLandingScene : public StyleNode {
  public:
    static constexpr const char* kBankName = "bankLabel";
    static constexpr const char* kGamesName = "gameLabel";
    static constexpr const char* kChoresName = "choresLabel";
    static constexpr const char* kGoalsName = "goalsLabel";
    static constexpr const char* kLessonsName = "lessonsLabel";
    static constexpr const char* kAchievementsName = "achievementsLabel";
    static constexpr const char* kNotificationsName = "notificationOverlay";
    static constexpr const char* kGoalSheetName = "goalFOO";
    static constexpr const char* kLoadKey = "loadDataFP";
    static constexpr const char* kRefreshKey = "updateSectionButtons";
    static constexpr float kRefreshSeconds = 2.0f;
    static constexpr const char* kGoalKey = "nextGoalMetCelebration";
    static constexpr float kGoalSeconds = 1.0f;
    static constexpr const char* kBirthdayKey = "cueBirthdayOverlay";
    static constexpr int kBalloons = 30;
    static constexpr int kBirthdayDays = 7;
    static constexpr const char* kBankFailure = "Cannot retrieve transactions! Contact ";
    static constexpr const char* kSyncText =
        "You will be unable to use Account Sync features such as account reconciliation until the "
        "credentials are updated and the accounts re-linked in the parent portal. Do you want to do this "
        "now?";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<PlayerLandingScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    virtual void syncIssueCallback(FmtConfOB* prompt);

    void loadDataFP();
    void buildSectionButtons();
    // One section: a node named `name` in the overlay layer holding the picture button and, under
    // it, the caption label of the same name.
    std::shared_ptr<engine::Node> createSectionButton(const std::string& title, const std::string& caption,
                                                      const std::string& unselected,
                                                      const std::string& selected, const std::string& name,
                                                      std::function<void(engine::Node*)> callback);
    void updateSectionButtons(float dt);

    void menuBankCallback(engine::Node* sender);
    void menuGamesCallback(engine::Node* sender);
    void menuChoresCallback(engine::Node* sender);
    void menuGoalsCallback(engine::Node* sender);
    void menuLessonsCallback(engine::Node* sender);
    void menuAchievementCallback(engine::Node* sender);

    void buildNotifications();
    void buildBirthdayOverlay();
    void buildSyncIssuePrompt();
    void checkForGoalsMet();
    void cueBirthdayOverlay(float dt);
    void nextGoalMetCelebration(float dt);
    // Adds an account whose goal is to be celebrated; the queue is served from the back.
    void cueGoalCelebration(std::shared_ptr<AccountData> account);
    // True when the birthday ("0000-MM-DD") lies within a week of today, within one calendar year.
    static bool compareTodayToBday(const std::string& today, const std::string& birthday);

    // The captions, from the data manager's model.
    static std::string bankTitle();
    static std::string bankCaption();
    static std::string goalsCaption();
    static std::string pointsText();
    static std::string choresCaption();
    static std::string lessonsCaption();
    static std::string achievementsCaption(const char* emptyText);
    // "$" and the shown account's goal.
    std::string getGoalString() const;
    // The linked account when the child has a bank link, else the savings account (may be null).
    static std::shared_ptr<AccountData> shownAccount(const PlayerData& player);

    bool getBusy() const { return busy_; }
    // The caption label of a section, null before the build.
    engine::Label* getCaption(const std::string& name) const;
    engine::Node* getSection(const std::string& name) const;
    NotificationSlideoutBox* getNotificationBox() const { return notifications_.get(); }
    BirthdayOverlayBox* getBirthdayBox() const { return birthday_.get(); }
    FmtConfOB* getSyncPrompt() const { return syncPrompt_.get(); }
    size_t getGoalQueueSize() const { return goalQueue_.size(); }

  private:
    // The child has a bank link and bank sync is on.
    static bool hasLinkedAccount(const PlayerData& player);
    // A section tap may go ahead (and plays the click): nothing covers the buttons and none was taken.
    bool takeSectionTap();
    // Shrinks a caption that is wider than its button.
    static void fitCaption(engine::Label& label, float side);
    static float sectionSide();
    void setCaption(const std::string& name, const std::string& text);
    void hideNotifications();

    bool busy_ = false;
    std::vector<std::shared_ptr<AccountData>> goalQueue_;
    std::shared_ptr<BirthdayOverlayBox> birthday_;
    std::shared_ptr<NotificationSlideoutBox> notifications_;
    std::shared_ptr<FmtConfOB> syncPrompt_;
};
