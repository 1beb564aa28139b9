#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/CheckBox.h"
#include "ui/overlays/panels/OverlayBox.h"

class CharCountTextBox;
class ChoreData;
class ChoreTransactionData;
class CheckListScrollView;
class DaySelector;
class GenericButton;
class MoneyEditBox;
class PageSelector;
class SelectorEditBoxButton;
class TimeOfDaySelector;

// What a submit of the assignment panel does.
enum PCOBType : int { PCOB_ASSIGN = 0, PCOB_EDIT = 1 };

// The slide-in panel on which a parent gives a chore to one child or to all of them (type 0), or
// changes a chore (type 1): reward, chore, weekdays, time of day, weekly recurrence and a note. A
// submit checks the inputs, queues one "addChore" per child or one "updateChoreAndActives", polls the
// data manager and, once no foreground work remains, calls the done callback and closes. A failed
// action shows its message in the panel's banner; the work still queued runs on and the done callback
// still comes, but the panel stays open and takes no further submit until the next setPCOBType.
class ParentChoresOverlayBox : public OverlayBox {
  public:
    // Receives the panel itself.
    using Callback = std::function<void(ParentChoresOverlayBox*)>;

    // `pickerParent` is the node in which the chore picker opens its list (the creating screen).
    static std::shared_ptr<ParentChoresOverlayBox> create(const engine::Size& size,
                                                          const std::string& selectedPlayer,
                                                          const std::vector<std::string>& playerNames,
                                                          engine::Node* pickerParent);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, const std::string& selectedPlayer,
                      const std::vector<std::string>& playerNames, engine::Node* pickerParent);

    // Prepares the panel before the screen slides it out: type 0 a new chore, type 1 an edit of
    // `chore` (not owned; looked up again when the edit is sent). `done` is called with the panel
    // when a submission has finished.
    void setPCOBType(int type, std::shared_ptr<ChoreData> chore, Callback done);
    int getPCOBType() const { return type_; }
    // 0 after an assign set-up, 1 after an edit set-up.
    int getPCOBMode() const { return mode_; }
    // Called with the panel after each change of its player choice.
    void setPageSelectorCB(Callback callback) { pageSelectorCB_ = std::move(callback); }
    void setPlayerSelected(const std::string& name);
    const std::string& getPlayerSelected() const { return selectedPlayer_; }
    void resetAllOptions();

    void setRewardAmount(float amount);
    float getRewardAmount() const;
    // All days off, then each named day on.
    void setDays(const std::vector<std::string>& dayNames);
    std::vector<std::string> getDays() const;
    void setTime(const std::string& timeOfDay);
    std::string getTime() const;
    void setChore(const std::string& chore);
    std::string getChore() const;
    void setAdditionalNote(const std::string& note);
    // Hides the player selector whatever the argument.
    void setPlayerSelectorEnabled(bool enabled);
    static bool isStrInVec(const std::string& text, const std::vector<std::string>& list);

    virtual void menuSubmitCallback(engine::Node* sender);
    virtual void checkState(float dt);
    virtual void playerSelectorCallback(engine::Node* sender);
    virtual void toggleRecurring(engine::Node* sender, engine::CheckBox::EventType type);
    virtual void assignNewChore();
    virtual void updateExistingChores();
    virtual void setChoreInactive(ChoreTransactionData* occurrence);
    virtual void updateFieldsFromChores();

    void slideOut() override;
    void slideOutWithDisabledScroll(const std::shared_ptr<CoverableList>& list) override;
    void slideIn() override;
    void finishSliding(float dt) override;
    void hideChildren() override;
    void showChildren(float dt) override;

    // Inspection.
    bool getSubmitting() const { return submitting_; }
    bool getRecurring() const { return recurring_; }
    const std::vector<std::string>& getPlayerNames() const { return playerNames_; }
    ChoreData* getEditedChore() const { return editedChore_.get(); }
    engine::Node* getContentNode() const { return content_.get(); }
    PageSelector* getPlayerSelector() const { return playerSelector_.get(); }
    MoneyEditBox* getRewardBox() const { return rewardBox_.get(); }
    SelectorEditBoxButton* getChorePicker() const { return chorePicker_.get(); }
    DaySelector* getDaySelector() const { return daySelector_.get(); }
    TimeOfDaySelector* getTimeSelector() const { return timeSelector_.get(); }
    engine::CheckBox* getRecurringToggle() const { return recurringToggle_.get(); }
    CharCountTextBox* getNoteBox() const { return noteBox_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }

    static const std::vector<std::string>& choreList();
    static constexpr const char* kAllKids = "All Kids";
    static constexpr const char* kPrompt = "What task?";
    static constexpr const char* kPollKey = "checkState";
    static constexpr const char* kSheet = "ChoresUISpriteSheet.plist";

  private:
    void takeInputs();
    std::string daysText() const;
    void beginPolling();

    Callback done_;
    Callback pageSelectorCB_;
    int type_ = PCOB_ASSIGN;
    int mode_ = 0;
    bool submitting_ = false;
    bool failed_ = false;  // an action of this submission failed: stay open when the rest is done
    std::string selectedPlayer_;
    std::vector<std::string> playerNames_;
    std::shared_ptr<ChoreData> editedChore_;
    bool recurring_ = false;
    std::string reward_ = "0.00";
    std::string choreName_ = "None";
    std::string note_;
    std::string timeOfDay_ = "ANY";
    std::vector<std::string> dayCodes_;

    std::shared_ptr<engine::Node> content_;
    std::shared_ptr<PageSelector> playerSelector_;
    std::shared_ptr<MoneyEditBox> rewardBox_;
    std::shared_ptr<engine::Label> header_;
    std::shared_ptr<SelectorEditBoxButton> chorePicker_;
    std::shared_ptr<DaySelector> daySelector_;
    std::shared_ptr<TimeOfDaySelector> timeSelector_;
    std::shared_ptr<engine::CheckBox> recurringToggle_;
    std::shared_ptr<CharCountTextBox> noteBox_;
    std::shared_ptr<GenericButton> submitButton_;
};
