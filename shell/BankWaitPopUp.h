#pragma once
#include <memory>
#include <vector>

#include "data/BankWaitBox.h"
#include "shell/BusyOverlayNode.h"

namespace engine {
class ColorLayer;
class Label;
}  // namespace engine

// The plain "Waiting on <institution>" pop-up the data manager shows while a bank answers: a box with
// three pips that light in turn, sliding in over a dark backdrop in 0.25 s. It holds the place of the
// bank page's own pop-up. While visible it takes every touch, so the screen under it cannot be used.
// Engine thread.
class BankWaitPopUp : public BusyOverlayNode<BankWaitBox> {
  public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kPipSeconds = 0.25f;

    // Built hidden.
    static std::shared_ptr<BankWaitPopUp> create();
    bool init() override;

    void popIn() override;
    void popOut() override;
    bool isShowing() const override { return isVisible() && !leaving_; }

    engine::Label* getLabel() const { return label_.get(); }
    engine::Node* getBox() const { return box_.get(); }
    bool isLeaving() const { return leaving_; }
    // The pip lit now (0..2), -1 while stopped.
    int getLitPip() const { return litPip_; }

  private:
    void lightPip(int index);

    std::shared_ptr<engine::ColorLayer> backdrop_;
    std::shared_ptr<engine::Node> box_;
    std::shared_ptr<engine::Label> label_;
    std::vector<std::shared_ptr<engine::ColorLayer>> pips_;
    int litPip_ = -1;
    bool leaving_ = false;
    float shownY_ = 0.f;
    float hiddenY_ = 0.f;
};
