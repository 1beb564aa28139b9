#pragma once
#include <memory>
#include <string>

#include "shell/frame/StyleNode.h"

namespace engine {
class Scene;
}

// Stands in for a screen a host does not link (tests, tools): the frame its style entry gives (bars,
// landscape, menus, back key) with the screen's title in the title strip and in the middle of the window.
class PlaceholderScreen : public StyleNode {
  public:
    // A new scene whose only child is a placeholder showing `title`.
    static std::shared_ptr<engine::Scene> scene(const std::string& title);
    static std::shared_ptr<PlaceholderScreen> create(const std::string& title);
    using StyleNode::init;
    virtual bool init(const std::string& title);

    const std::string& getTitle() const { return title_; }
    std::string frameTitle() const override { return title_; }

  private:
    std::string title_;
};
