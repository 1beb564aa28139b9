#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Scene;
}

// Stands for a screen that is not built yet: the sky, the screen's title in the middle, and the back
// key, which goes to the previous screen unless a switch is under way.
class PlaceholderScreen : public engine::Node {
  public:
    // A new scene whose only child is a placeholder showing `title`.
    static std::shared_ptr<engine::Scene> scene(const std::string& title);
    static std::shared_ptr<PlaceholderScreen> create(const std::string& title);
    virtual bool init(const std::string& title);

    const std::string& getTitle() const { return title_; }

  private:
    std::string title_;
};
