#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

// Runs its actions one after another. Each child starts when the one before has finished; a child
// crossed within one tick still gets its final update(1) before the next starts.
class Sequence : public ActionInterval {
  public:
    using Actions = std::vector<std::shared_ptr<FiniteTimeAction>>;

    explicit Sequence(Actions actions);
    static std::shared_ptr<Sequence> create(Actions actions) {
        return std::make_shared<Sequence>(std::move(actions));
    }
    template <class... A>
    static std::shared_ptr<Sequence> create(std::shared_ptr<A>... actions) {
        return create(Actions{std::static_pointer_cast<FiniteTimeAction>(actions)...});
    }

    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const Actions& getActions() const { return actions_; }

  private:
    Actions actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    double currentStart_ = 0.0;
};

}  // namespace engine
