#pragma once
#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "data/DataModel.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "ui/widgets/buttons/ButtonBase.h"

class ChoreButton;
class ChoreData;

// The sliding row of chore tickets on the child's chore screen: one ticket per open ("Assigned" or
// "Rejected") occurrence of the chores it is given, of which it shows those of one date and time of
// day, or the rejected ones. The visible ticket in the centre is the selected one. Swipes turn one
// page a time; holding the centre ticket 0.35 s crumples it, and releasing it after a vertical sweep
// longer than the ticket hands the flick to the ticket and calls the ticket's callback.
//
// Five slots along the row's centre line at -0.3, 0.2, 0.5, 0.8 and 1.3 window widths; slot 2 is
// the centre, slots 0 and 4 lie off the window and may hold a stack. The row's origin is its left
// end. Times are whole seconds of the wall clock, so page turns are throttled to one per second.
class ChorePagingSelector : public ButtonBase {
  public:
    using Callback = SenderCallback<ChorePagingSelector>;
    // Receives the ticket flicked.
    using TicketCallback = std::function<void(ChoreButton*)>;
    static std::shared_ptr<ChorePagingSelector> create(const engine::Size& buttonSize,
                                                       const RecordList<ChoreData>& chores,
                                                       TicketCallback ticketCallback);
    using Node::init;
    virtual bool init(const engine::Size& buttonSize, const RecordList<ChoreData>& chores,
                      TicketCallback ticketCallback);

    void setPagingCallback(Callback callback) { pagingCallback_ = std::move(callback); }
    void setEnabled(bool on) { enabled_ = on; }
    bool getEnabled() const { return enabled_; }
    ChoreButton* getSelected() const { return selectedButton_.get(); }
    float getButtonWidth() const { return buttonSize_.width; }

    void filterButtonsByDate(const std::string& date);
    void filterButtonsByTimeOfDay(const std::string& timeOfDay);
    void filterButtonsByRejected();
    // The visible tickets back in their starting slots, the first selected.
    void repositionButtons();
    // Slides the row at once until the visible ticket with that occurrence id is in the centre (an
    // unknown id slides it back towards the first ticket); nothing without a selected ticket.
    void selectOption(const std::string& id);
    void removeOption(const std::string& id);
    void removeSelectedOption(float = 0.f);
    void removeSelectedOptionOnDelay(float delay);

    void unlockForFlicking(float = 0.f);
    void pageLeft(float = 0.f);
    void pageRight(float = 0.f);
    void activatePageCallback(float = 0.f);
    void positionLeft(float = 0.f);
    void positionRight(float = 0.f);
    void uncrumpleSelected(float = 0.f);
    void activateMenuCallback(float = 0.f);
    void setAlertByPlayerName(const std::string& name, bool flag);
    void nudgeLeft(float = 0.f) {}
    void nudgeRight(float = 0.f) {}

    const std::vector<std::shared_ptr<ChoreButton>>& getAllButtons() const { return allButtons_; }
    const std::vector<std::shared_ptr<ChoreButton>>& getVisibleButtons() const { return visibleButtons_; }
    const std::array<engine::Vec2, 5>& getSlots() const { return slotPositions_; }
    // The slot a ticket sits in (within a point), or -1.
    int slotOf(const ChoreButton& ticket) const;
    const std::string& getDateFilter() const { return dateFilter_; }
    const std::string& getTimeOfDayFilter() const { return timeOfDayFilter_; }
    bool isFlickUnlocked() const { return flickUnlocked_; }

    static constexpr int kSlideTag = 989;
    static constexpr int kCentre = 2;
    static constexpr const char* kFlickKey = "flicking";
    static constexpr const char* kPageKey = "page";

  protected:
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return enabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    static std::time_t now();
    // One page in `direction` (-1: the content moves left); false when nothing moved.
    bool shift(int direction, bool animated);
    // Turns a page for a swipe of dx once per touch and once per clock second; false when not.
    bool pageCheck(float dx, const engine::Vec2& point);
    void filter(bool rejectedOnly);
    bool timeOfDayMatches(const ChoreButton& ticket) const;
    bool offSelectedPicture(const engine::Vec2& point) const;

    bool enabled_ = true;
    std::string dateFilter_;
    std::string timeOfDayFilter_ = "ANY";
    bool flickUnlocked_ = false;
    engine::Size buttonSize_;
    float pageThreshold_ = 0.f;
    std::array<engine::Vec2, 5> slotPositions_{};
    std::time_t lastPageTime_ = 0;
    std::time_t flickStartTime_ = 0;
    engine::Vec2 lastTouch_;
    engine::Vec2 touchStart_;
    bool pagedThisTouch_ = false;
    Callback pagingCallback_;
    std::shared_ptr<ChoreButton> selectedButton_;
    std::vector<std::shared_ptr<ChoreButton>> allButtons_;
    std::vector<std::shared_ptr<ChoreButton>> visibleButtons_;
};
