#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/DataQueueItem.h"
#include "engine/base/Color.h"
#include "ui/overlays/sheets/FoldOutOverlay.h"

class AccountData;
class GenericButton;

namespace engine {
class Label;
}

// The certificate for a reached goal: a fold-out sheet dressed as a framed certificate with a
// congratulation, the reward of 100 Snoutly Points, an encouragement, a "Save to Photos!" button and
// coins raining behind it while it lies open. Closing it books the reward through the data manager
// (the reward flow) and, once every item of the flow has run, getCompleted() turns true.
//
// The flow is staged for a spending goal: the points and the withdrawal first; only when the
// withdrawal succeeded are the goal's reset and the request to the parent (carrying the new
// transaction's id) queued. A failed item of the flow is cleared from the manager so the queue goes on.
class GoalMetFOO : public FoldOutOverlay {
  public:
    enum class GoalKind { Savings, Giving, Spending, Other };

    // The data operations the reward flow queues (the manager's own by default).
    struct RewardActions {
        DataAction addPoints;
        DataAction updateGame;
        DataAction resetGoal;
        DataAction addTransaction;
        DataAction addNotification;
        static RewardActions standard();
    };

    static std::shared_ptr<GoalMetFOO> create(const engine::Size& size, std::shared_ptr<AccountData> account);
    virtual bool init(const engine::Size& size, std::shared_ptr<AccountData> account);
    // Call once the certificate is in its parent: the coins go into that parent, just behind it.
    virtual void addCoins();
    virtual bool getCompleted() const { return completed_; }
    virtual void menuSaveCallback(engine::Node* sender);
    virtual void screenCaptured(bool succeeded, const std::string& path);
    virtual void menuPromptCallback(engine::Node* sender);
    virtual void checkMgrState(float dt);

    void foldOpen(float dt) override;
    void finishOpening(float dt) override;
    void foldClose(float dt) override;
    void finishClosing(float dt) override;
    void update(float dt) override;

    void setRewardActions(RewardActions actions) { actions_ = std::move(actions); }
    bool getPrompted() const { return prompted_; }
    const std::string& getFileName() const { return fileName_; }
    GenericButton* getSaveButton() const { return saveButton_.get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& getCoins() const { return coins_; }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getMessageLabel() const { return messageLabel_.get(); }
    engine::Label* getEncouragementLabel() const { return encouragementLabel_.get(); }
    engine::Color3B getAccentColor() const { return accent_; }

    // Savings, giving, spending or neither, by the account name lists (exact words).
    static GoalKind kindOf(const std::string& accountType);
    static engine::Color3B accentFor(GoalKind kind);
    static std::string verbPhraseFor(GoalKind kind);
    // A name part safe inside the writable folder: separators and NUL become "_", and so do leading dots.
    static std::string safeFileNamePart(const std::string& text);

    static constexpr const char* kPoints = "100 Snoutly Points";
    static constexpr const char* kFont = "Archer-Semibold.otf";

  private:
    // What the flow's own queued items did, written by the worker that runs them.
    struct Tracker {
        struct Item {
            bool ran = false;
            bool ok = false;
            bool cleared = false;
        };
        std::mutex mutex;
        std::vector<Item> items;
        bool withdrawalOk = false;
        std::string withdrawalId;
    };

    void queueTracked(const DataAction& action, std::vector<std::string> params, bool withdrawal = false);
    static std::string playerName();

    std::shared_ptr<AccountData> account_;
    bool prompted_ = false;
    bool completed_ = false;
    bool secondStage_ = false;
    std::string fileName_ = "Error.png";
    std::string safePlayer_;
    std::string goalNote_;
    std::string goalAmount_;
    std::vector<std::shared_ptr<engine::Sprite>> coins_;
    std::shared_ptr<GenericButton> saveButton_;
    std::shared_ptr<engine::Label> titleLabel_;
    std::shared_ptr<engine::Label> messageLabel_;
    std::shared_ptr<engine::Label> encouragementLabel_;
    engine::Color3B accent_;
    GoalKind kind_ = GoalKind::Other;
    RewardActions actions_ = RewardActions::standard();
    std::shared_ptr<Tracker> tracker_ = std::make_shared<Tracker>();
};
