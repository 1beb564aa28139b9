#pragma once
#include <memory>
#include <string>

#include "data/DataModel.h"
#include "ui/overlays/sheets/FoldOutOverlay.h"

class ChoreData;

namespace engine {
class Label;
}

// The chore report card: a fold-out sheet showing, for one child or "All Kids", how many chore
// occurrences were assigned, submitted and approved over a period (default: up to today), the
// approved share as a percentage and a school letter grade. The card holds the chore records while it
// lists them; the records stay the data manager's.
class ChoreScoreFOO : public FoldOutOverlay {
  public:
    static std::shared_ptr<ChoreScoreFOO> create(const engine::Size& size, RecordList<ChoreData> chores);
    virtual bool init(const engine::Size& size, RecordList<ChoreData> chores);
    virtual void setActivePlayer(const std::string& name);
    virtual void setMinDate(const std::string& date) { minDate_ = date; }
    virtual void setMaxDate(const std::string& date) { maxDate_ = date; }
    virtual void setChoreData(RecordList<ChoreData> chores);
    virtual void calcAllTotals();
    virtual float calcPercentageGrade() const;
    virtual std::string calcLetterGrade() const;
    virtual void updateAllLabels(float dt);

    void foldOpen(float dt) override;
    void finishOpening(float dt) override;
    void foldClose(float dt) override;
    void finishClosing(float dt) override;

    std::string getActivePlayer() const { return activePlayer_; }
    std::string getMinDate() const { return minDate_; }
    std::string getMaxDate() const { return maxDate_; }
    float getPercentageGrade() const { return calcPercentageGrade(); }
    std::string getLetterGrade() const { return calcLetterGrade(); }
    int getAssignedCount() const { return assignedCount_; }
    int getSubmittedCount() const { return submittedCount_; }
    int getApprovedCount() const { return approvedCount_; }
    engine::Label* getGradeValue() const { return gradeValue_.get(); }
    engine::Label* getAssignedValue() const { return assignedValue_.get(); }
    engine::Label* getSubmittedValue() const { return submittedValue_.get(); }
    engine::Label* getApprovedValue() const { return approvedValue_.get(); }
    engine::Label* getPercentValue() const { return percentValue_.get(); }

    // The letter for a share given in percent.
    static std::string letterFor(float percent);

    static constexpr const char* kAllKids = "All Kids";

  private:
    RecordList<ChoreData> chores_;
    std::string activePlayer_ = kAllKids;
    std::string minDate_;
    std::string maxDate_;
    std::shared_ptr<engine::Label> gradeValue_;
    std::shared_ptr<engine::Label> approvedValue_;
    std::shared_ptr<engine::Label> submittedValue_;
    std::shared_ptr<engine::Label> assignedValue_;
    std::shared_ptr<engine::Label> percentValue_;
    int approvedCount_ = 0;
    int submittedCount_ = 0;
    int assignedCount_ = 0;
};
