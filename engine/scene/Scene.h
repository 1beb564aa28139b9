#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen's node tree. It covers the window and sits at the origin; its name is the
// screen's title once the app gives it one.
class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create() { return createNode<Scene>(); }
    static std::shared_ptr<Scene> create(const std::string& name) {
        auto s = create();
        if (s)
            s->setName(name);
        return s;
    }
    bool init() override;
};

}  // namespace engine
