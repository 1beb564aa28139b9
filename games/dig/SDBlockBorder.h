#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The four edge strips of one dig tile (left, top, right, bottom; tags 1 to 4), each shown or hidden,
// tinted by the level's world. Drawn centred on the tile's origin.
class SDBlockBorder : public engine::Node {
  public:
    static std::shared_ptr<SDBlockBorder> create(int level);
    using Node::init;
    virtual bool init(int level);

    void setBorderSize(const engine::Size& size);
    // Entry i shows edge i when it is exactly "true".
    void setBorders(const std::vector<std::string>& shown);

    const std::vector<std::shared_ptr<engine::Sprite>>& getEdges() const { return edges_; }

  private:
    int level_ = 0;
    std::vector<std::shared_ptr<engine::Sprite>> edges_;
};
