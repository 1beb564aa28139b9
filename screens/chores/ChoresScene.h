#pragma once
#include <memory>
#include <string>

#include "api/ChoreData.h"
#include "data/DataModel.h"
#include "shell/frame/StyleNode.h"

class ChoreButton;
class ChorePagingSelector;
class ChoreScoreFOO;
class FmtConfOB;
class MarqueeTextBox;
class PageSelector;
class SingleTouchButton;
class TimeOfDaySelector;

namespace engine {
class Scene;
}

// The child's chores: the open chore occurrences as paper tickets in a sliding row, filtered by a day
// of the week and a time of day. Holding a ticket crumples it; flicking it up throws it into the trash
// can, and a panel asks whether the chore is done. "Yes!" hands the occurrence in on the service.
// A scoreboard ticker comments on each step, a paper score sheet shows the child's chore score, and a
// tap on the can opens the paper-throwing game.
class ChoresScene : public StyleNode {
  public:
    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ChoresScene> create();
    using StyleNode::init;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void successResponse() override;
    void errorResponse() override;
    virtual void openScoreCallback(engine::Node* sender);

    bool getChoreData();
    bool checkForRejected() const;
    std::shared_ptr<ChoreData> getChoreByID(const std::string& id) const;

    void dayOfTheWeekChanged(engine::Node* sender);
    void timeOfDayChanged(engine::Node* sender);
    void throwCrumpledPaper(ChoreButton* ticket);
    void choreSelChanged(engine::Node* sender);
    void submitChoreCallback(engine::Node* panel);

    void returnCrumpledPaper(ChoreButton* ticket);
    void clearSubmitting(float = 0.f);
    void enableOtherUI(float = 0.f);
    void disableOtherUI(float = 0.f);
    void lowerZOrderByTwo(engine::Node* node);
    void raiseZOrderByTwo(ChoreButton* ticket);
    void reorderChoreSelector(ChoreButton* ticket);
    void updateMarqueeToChoreText(float = 0.f);

    // How long a ticket of that strength flies to the backboard.
    static float flightTime(float velocity);
    // The sideways part of a thrown ticket's drop behind the can, so that it lands inside the
    // backboard's width: the landing x is the backboard's x + movement + this.
    float secondHop(float movement, float ticketWidth) const;

    bool getOtherUIEnabled() const { return otherUIEnabled_; }
    bool getSubmitting() const { return submitting_; }
    const std::string& getSelectedDay() const { return selectedDay_; }
    const RecordList<ChoreData>& getActiveChores() const { return activeChores_; }
    const RecordList<ChoreData>& getAllChores() const { return allChores_; }
    ChorePagingSelector* getChoreSelector() const { return choreSelector_.get(); }
    FmtConfOB* getConfirmPanel() const { return confirmPanel_.get(); }
    PageSelector* getDaySelector() const { return daySelector_.get(); }
    TimeOfDaySelector* getTimeOfDaySelector() const { return timeOfDaySelector_.get(); }
    MarqueeTextBox* getMarquee() const { return marquee_.get(); }
    ChoreScoreFOO* getScoreSheet() const { return scoreSheet_.get(); }

    static constexpr const char* kThrowText = "THROW YOUR CHORES AWAY!!";
    static constexpr const char* kErrorText = "OOPS! AN ERROR WITH SUBMISSION OCCURRED!";
    static constexpr const char* kEnableKey = "enableOtherUI";
    static constexpr const char* kClearSubmittingKey = "clearSubmitting";

  private:
    void layOut();
    void setTicker(const std::string& text);
    bool throwsAllowed() const;
    bool canTapAllowed(const engine::Touch& touch) const;
    // Removes the handed-in ticket and thanks the child.
    void handedIn();
    // A hand-in that could not be carried out: the ticket comes back and the controls with it.
    void handInFailed();
    float panelDelay() const;

    bool otherUIEnabled_ = true;
    bool submitting_ = false;
    std::string selectedDay_;
    RecordList<ChoreData> activeChores_;
    RecordList<ChoreData> allChores_;
    std::shared_ptr<ChorePagingSelector> choreSelector_;
    std::shared_ptr<FmtConfOB> confirmPanel_;
    std::shared_ptr<PageSelector> daySelector_;
    std::shared_ptr<TimeOfDaySelector> timeOfDaySelector_;
    std::shared_ptr<MarqueeTextBox> marquee_;
    std::shared_ptr<ChoreScoreFOO> scoreSheet_;
    std::shared_ptr<SingleTouchButton> scoreButton_;
    std::string handInOccurrence_;  // the occurrence whose hand-in is on the service
};
