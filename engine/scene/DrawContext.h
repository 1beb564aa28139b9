#pragma once

namespace engine {

// What a node draws into. The renderer implements it; nodes that draw downcast to the renderer's
// own context or use the operations it adds here.
class DrawContext {
  public:
    virtual ~DrawContext() = default;
};

}  // namespace engine
