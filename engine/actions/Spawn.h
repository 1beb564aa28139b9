#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

// Runs its actions at the same time; it lasts as long as the longest. Each child gets exactly one
// final update(1) when its own time is up.
class Spawn : public ActionInterval {
  public:
    using Actions = std::vector<std::shared_ptr<FiniteTimeAction>>;

    explicit Spawn(Actions actions);
    static std::shared_ptr<Spawn> create(Actions actions) {
        return std::make_shared<Spawn>(std::move(actions));
    }
    template <class... A>
    static std::shared_ptr<Spawn> create(std::shared_ptr<A>... actions) {
        return create(Actions{std::static_pointer_cast<FiniteTimeAction>(actions)...});
    }

    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Actions actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
