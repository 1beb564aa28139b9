#pragma once
#include <memory>
#include <string>
#include <vector>

#include "screens/parent/PlayerRecurringData.h"
#include "shell/frame/StyleNode.h"

class ConfirmationOverlayBox;
class DynamicListItem;
class DynamicScrollView;
class GenericButton;
class LabeledButton;
class ParentRecurringOverlayBox;
class SbSParentTransOB;

namespace engine {
class Label;
class Scene;
}  // namespace engine

// "Recurring Income": the managed child's recurring payments (frequency, amount, memo) with an edit
// and a delete button per row, and "New Recurring", which runs the parent's wizard in must-recur mode
// and turns its answers into the payment, its first payment, an optional transfer out of the child's
// other account and a notice to the child.
//
// Rows are found by the payment's id, never by what they show. A new payment's actions run one at a
// time, each only after the one before it succeeded, the transfer out first; a failure stops the
// rest and the list is rebuilt from what the data manager holds. While a removal or a new payment is
// pending the rows and "New Recurring" wait.
class ParentRecurringScene : public StyleNode {
  public:
    static constexpr const char* kTitle = "Recurring Income";
    static constexpr const char* kHeaderPrefix = "Recurring Payments: ";
    static constexpr const char* kRebuildKey = "updateScroller";
    static constexpr const char* kNoPlayer = "No active player";
    static constexpr const char* kCoinSound = "coins.wav";
    static constexpr const char* kAllKids = "All Kids";
    static inline const engine::Color3B kBlue{38, 169, 210};

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ParentRecurringScene> create();
    using StyleNode::init;
    bool init() override;
    void loadData();
    void successResponse() override;
    void errorResponse() override;
    void updateScroller(float dt);

    void openNewOverlay(engine::Node* sender);
    void backMenuCallback(engine::Node* sender);
    void openEditOverlay(DynamicListItem* row);
    void deleteRecurringCallback(DynamicListItem* row);
    void deleteConfirmCallback(GenericButton* pressed);
    void overlaySubmitCallback(engine::Node* sender);
    virtual void overlayNewSubmit(engine::Node* sender);

    // "1" Daily, "7" Weekly, "30" Monthly, anything else "Unrecognized Freq".
    static std::string convertNumStringToFreq(const std::string& days);
    // More than n bytes: the first n (never half a character) and "...".
    static std::string truncateStringTo(const std::string& text, int n);

    bool getLeaving() const;
    bool getDeleting() const { return deleting_; }
    // Whether a new payment's actions are still running.
    bool getAddingNew() const { return addingNew_; }
    const std::vector<PlayerRecurringData>& getPairs() const { return pairs_; }
    const std::string& getSelectedRecurring() const { return selectedRecurring_; }
    DynamicScrollView* getListView() const { return listView_.get(); }
    ParentRecurringOverlayBox* getEditPanel() const { return editPanel_.get(); }
    SbSParentTransOB* getNewWizard() const { return newWizard_.get(); }
    ConfirmationOverlayBox* getConfirmPanel() const { return confirmPanel_.get(); }
    GenericButton* getNewButton() const { return newButton_.get(); }
    LabeledButton* getBackButton() const { return backButton_.get(); }
    engine::Label* getHeaderLabel() const { return headerLabel_.get(); }

  private:
    std::string managedName() const;
    // A removal or a new payment is on its way.
    bool busy() const { return deleting_ || addingNew_; }
    const PlayerRecurringData* pairWithId(const std::string& id) const;
    static std::string rowId(const DynamicListItem* row);

    bool deleting_ = false;
    bool addingNew_ = false;
    std::vector<PlayerRecurringData> pairs_;
    std::string selectedRecurring_;
    std::string newGroup_;  // the group of the new payment's steps under way
    int newCount_ = 0;
    std::shared_ptr<DynamicScrollView> listView_;
    std::shared_ptr<ParentRecurringOverlayBox> editPanel_;
    std::shared_ptr<SbSParentTransOB> newWizard_;
    std::shared_ptr<ConfirmationOverlayBox> confirmPanel_;
    std::shared_ptr<GenericButton> newButton_;
    std::shared_ptr<LabeledButton> backButton_;
    std::shared_ptr<engine::Label> headerLabel_;
};
