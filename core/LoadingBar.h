#pragma once
#include <memory>
#include <mutex>

#include "engine/scene/Node.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// The horizontal bar the data manager fills while it works through a group of requests: it counts
// tasks and completed tasks and fills from the left in proportion. The counts may change on the data
// manager's worker; the fill itself is only ever touched on the engine thread.
class LoadingBar : public engine::Node {
  public:
    // The sprite sheet its pieces come from.
    static constexpr const char* kSheet = "LoadBarSS.plist";

    // While the sheet is still decoding on a worker (as at start-up) the bar takes its size from the
    // sheet's frame list and gets its pieces once the sheet is ready, so nobody waits for it.
    static std::shared_ptr<LoadingBar> create();
    bool init() override;

    virtual int getNumTasks() const;
    virtual int getNumTasksComplete() const;
    // At least one task; the completed count starts again at 0.
    virtual void setNumTasks(int n);
    // Limited to 0 .. the task count.
    virtual void setNumTasksComplete(int n);
    virtual void completeTask();
    virtual void updateLoadBar();

    // The fill's percentage as last applied on the engine thread.
    float getPercentage() const;
    // Null until the pieces are made.
    engine::ProgressTimer* getFill() const { return fill_.get(); }

  private:
    // Engine thread: sets the fill from the counts as they are now.
    void applyFill();
    bool makePieces();

    mutable std::mutex mutex_;  // guards the two counts
    int numTasks_ = 0;
    int numTasksComplete_ = 0;
    std::shared_ptr<engine::ProgressTimer> fill_;
    std::shared_ptr<engine::Sprite> background_;
};
