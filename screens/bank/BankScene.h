#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"
#include "screens/bank/StepTransType.h"
#include "shell/frame/StyleNode.h"

class ColorBubbleButton;
class ConfirmationDialog;
class ControlButtonSet;
class ListMoreButton;
class ListPickerManager;
class PigPieChart;
class PipCounter;
class StepController;
class TransLineItem;

namespace engine {
class ColorLayer;
class Label;
class Scene;
}  // namespace engine

// The child's "Bank" screen: the register of the current player's savings. One of three views shows
// between the context bar and the landscape: the bank view (balance panel over a paged list of
// transactions whose notes a tap changes), the PFM view (the spending pie with its category bubbles)
// and the transaction view (the step-by-step deposit or withdrawal). A player whose savings are
// linked to a bank account sees the linked account and gets no Deposit or Withdraw.
//
// It queues no load: it shows what the data manager holds and queues the note change and the new
// transaction, after whose success everything is redrawn.
class BankScene : public StyleNode {
  public:
    static constexpr const char* kSheet = "BankSpriteSheet.plist";
    static constexpr const char* kOptionsFile = "ListPickerOptions.json";
    static constexpr const char* kRegisterTitle = "Savings Register";
    static constexpr const char* kSpendingTitle = "Spending";
    static constexpr const char* kNoneFound = "No Transactions Found";
    static constexpr const char* kStepsKey = "stepsUpdateCheck";
    static constexpr int kFirstPage = 4;
    static constexpr int kPageSize = 4;

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<BankScene> create();
    bool init() override;
    void successResponse() override;
    void errorResponse() override;

    virtual void loadPage();
    virtual void updateAll(float dt);
    virtual void updateList(float dt);
    virtual void extendList(engine::Node* sender);
    virtual void updateBalance(float dt);
    virtual void updatePieChart(float dt);
    virtual void selectorCallback(TransLineItem* row);
    virtual void updateCallback(engine::Node* sender);
    virtual void pfmButtonCB(engine::Node* sender);
    virtual void backButtonCB(engine::Node* sender);
    // The step-by-step entry.
    virtual void startTransaction(engine::Node* sender);
    virtual void stepsUpdateCheck(float dt);
    virtual void stepDoneCallback(engine::Node* sender);
    virtual void prevStepCallback(engine::Node* sender);
    virtual void nextStepCallback(engine::Node* sender);
    virtual void allStepsDoneCallback(engine::Node* sender);
    virtual void transConfirmCallback(engine::Node* sender);
    virtual void transRejectCallback(engine::Node* sender);
    virtual void showBank(engine::Node* sender);
    virtual void hideBank(engine::Node* sender);
    virtual void showPFM(engine::Node* sender);
    virtual void hidePFM(engine::Node* sender);
    virtual void showTransaction(engine::Node* sender);
    virtual void hideTransaction(engine::Node* sender);
    virtual void bubbleButtonCallback(engine::Node* sender);
    virtual void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType type);

  private:
    // The top of the control row's captions, in the list panel's space.
    float captionTopInList() const;
    // The list's scrolling view: its foot in the list panel, its size, and the size of one row in it.
    float listFloor() const;
    engine::Size listViewSize() const;
    engine::Size rowSize() const;
    // The legend's faces' height.
    static float legendFaceHeight();
    // The line under the balance for a linked account, empty for none.
    std::string lastUpdateLine() const;
    // The texts updateAll lays out for what the data manager holds now: the balance panel's, the rows
    // the list shows, "More" and the legend's.
    std::vector<engine::Label::TextSpec> dataTexts() const;
    // Lays dataTexts() out on a worker (fonts opened, glyphs measured and drawn), then calls `then` at
    // the next engine tick, unless the screen has gone by then.
    void prepareDataTexts(void (*then)(BankScene&));
    void setStepLabel();
    // The right button of the step row follows the current page's completeness.
    void enableRightButton();
    void relabel(const char* from, const char* to);
    std::string currentPlayerName() const;
    bool isLinked() const;

    bool firstScroll_ = false;
    std::vector<std::shared_ptr<TransLineItem>> rows_;
    std::vector<std::shared_ptr<engine::ColorLayer>> dividers_;
    int pageCount_ = 0;
    std::weak_ptr<TransLineItem> selectedRow_;
    std::vector<std::string> depositOptions_;
    std::vector<std::string> withdrawOptions_;
    std::string registerTitle_;
    StepTransType transType_ = STEP_DEPOSIT;
    std::string amount_;
    std::string category_;
    std::string date_;
    bool saving_ = false;
    // The entry's texts laid out ahead; the first update was due before they were.
    bool textsReady_ = false;
    bool updateDue_ = false;
    std::shared_ptr<engine::Node> bankView_;
    std::shared_ptr<engine::Node> listPanel_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    std::shared_ptr<engine::Node> balancePanel_;
    std::shared_ptr<engine::Label> balanceLabel_;
    std::shared_ptr<engine::Label> balanceUpdateLabel_;
    std::shared_ptr<ListMoreButton> moreButton_;
    std::shared_ptr<ListPickerManager> notePicker_;
    std::shared_ptr<engine::Node> pfmView_;
    std::shared_ptr<PigPieChart> pieChart_;
    std::vector<std::shared_ptr<ColorBubbleButton>> bubbles_;
    std::shared_ptr<engine::Node> transView_;
    std::shared_ptr<StepController> stepController_;
    std::shared_ptr<ConfirmationDialog> confirmation_;
    std::shared_ptr<engine::Label> stepLabel_;
    std::shared_ptr<PipCounter> pipCounter_;
    std::shared_ptr<ControlButtonSet> mainButtons_;
    std::shared_ptr<ControlButtonSet> pfmButtons_;
    std::shared_ptr<ControlButtonSet> stepButtons_;
};
