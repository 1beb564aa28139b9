#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/widgets/bank/PigPieItem.h"
#include "ui/widgets/touch/SwallowingListener.h"

namespace engine {
class Action;
class Event;
class Image;
class ProgressTimer;
class Sprite;
class Texture;
class Touch;
}  // namespace engine

// The spending categories as a pie inside a white pig: one radial slice per category over the pig's
// filling, each starting where the categories before it end, and the mascot's face on top. A tap on
// the pig plays a click and one of four short tricks of the face; taps closer together than a trick
// lasts are refused. The chart shows what it was made with: owners make a new one for new data.
// Its children are centred on its origin.
class PigPieChart : public engine::Node {
  public:
    static constexpr const char* kPig = "WhiteFrontFacingPig.png";
    static constexpr const char* kFilling = "WhitePigPieFilling.png";
    static constexpr const char* kFace = "SpendSnoutlyFront.png";
    static constexpr const char* kBackgroundName = "pieBG";
    static constexpr const char* kFaceName = "fgPig";
    static constexpr const char* kSlicesName = "pieSlices";
    static constexpr double kTrickGapSeconds = 0.3535;
    static constexpr float kTrickSeconds = 0.35f;

    static std::shared_ptr<PigPieChart> create(const std::vector<PigPieItem>& items);
    using Node::init;
    virtual bool init(const std::vector<PigPieItem>& items);
    void addEvents();
    void onEnter() override;

    // The first item of that name; an "error" item (no notes, 0, black) when there is none.
    PigPieItem getItemByName(const std::string& name) const;
    // The chart is rebuilt for new data; this does nothing.
    void updateItems(const std::vector<PigPieItem>&) {}

    const std::vector<PigPieItem>& getItems() const { return items_; }
    // What each slice shows (its start, colour, place); they are drawn together as one picture, on a
    // worker: the picture is in place from the first tick after the worker is done (null until then).
    const std::vector<std::shared_ptr<engine::ProgressTimer>>& getSlices() const { return slices_; }
    engine::Sprite* getSlicesPicture() const { return pie_.get(); }
    const std::vector<std::shared_ptr<engine::Action>>& getTricks() const { return tricks_; }
    engine::Sprite* getBackground() const { return background_.get(); }
    // The index of the trick the last accepted tap started; -1 before any.
    int getLastTrick() const { return lastTrick_; }

  protected:
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

  private:
    struct Tint {
        float sweep;
        engine::Color4B mod;
    };
    // Starts a worker drawing the slices as one picture of the filling's part of `filling`'s texture.
    void startDrawing(const engine::Sprite& filling, float scale);
    void showSlices(const std::shared_ptr<engine::Texture>& picture, float scale);
    static std::shared_ptr<engine::Texture> drawSlices(const engine::Image& source, const engine::Rect& frame,
                                                       const std::vector<Tint>& tints);

    std::vector<PigPieItem> items_;
    std::vector<std::shared_ptr<engine::Action>> tricks_;
    std::optional<double> lastTrickTime_;
    int lastTrick_ = -1;
    std::vector<std::shared_ptr<engine::ProgressTimer>> slices_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> pie_;
    SwallowingListener listener_;
};
