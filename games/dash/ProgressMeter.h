#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The upright progress bar beside the track: a marker that climbs from the bottom end (0) past the
// toll marker in the middle (0.5) to the finish marker at the top (1), 0.2 s per percentage point.
// Engine thread only.
class ProgressMeter : public engine::Node {
  public:
    static std::shared_ptr<ProgressMeter> create(const std::string& background, const std::string& fill,
                                                 const std::string& frame, const std::string& marker);
    virtual bool init(const std::string& background, const std::string& fill, const std::string& frame,
                      const std::string& marker);

    // Moves the marker to fraction p of the bar.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // The bar's length: 0.48 of the window height.
    float getBarLength() const { return barLength_; }
    engine::Sprite* getMarker() const { return marker_.get(); }
    engine::Sprite* getTollMarker() const { return tollMarker_.get(); }
    engine::Sprite* getFinishMarker() const { return finishMarker_.get(); }

  private:
    using engine::Node::init;

    float percentage_ = 0.f;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> frame_;
    std::shared_ptr<engine::Sprite> fill_;
    std::shared_ptr<engine::Sprite> marker_;
    std::shared_ptr<engine::Sprite> tollMarker_;
    std::shared_ptr<engine::Sprite> finishMarker_;
    float barLength_ = 0.f;
};
