#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The app's logo, or the signed-in institution's own app logo once the service supplied one. The
// picture is centred on the node's origin; the node's content size is the picture's.
class AppLogo : public engine::Node {
  public:
    static constexpr const char* kDefaultFile = "CoinwickHorizontal.png";

    static std::shared_ptr<AppLogo> create();
    bool init() override;
    virtual engine::Sprite* getSprite() const { return sprite_.get(); }

  private:
    std::shared_ptr<engine::Sprite> sprite_;
};
