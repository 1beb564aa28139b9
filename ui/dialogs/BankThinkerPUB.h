#pragma once
#include <memory>
#include <vector>

#include "data/BankWaitBox.h"
#include "shell/BusyOverlayNode.h"
#include "ui/dialogs/BlankPopUpBox.h"

namespace engine {
class ColorLayer;
class Label;
class Sprite;
}  // namespace engine

// The pop-up that stands in for the busy indicator while the service waits on the bank during an
// account link: "Waiting on <institution>", a picture and three pips that fill and empty in turn. The
// data manager owns the one instance (install() gives it the factory) and pops it in and out; while it
// shows it takes every touch and counts as a busy overlay. Engine thread.
class BankThinkerPUB : public BusyOverlayNode<BlankPopUpBox>, public BankWaitBox {
  public:
    static constexpr float kPipSeconds = 0.5f;
    static constexpr int kPipCount = 3;
    static constexpr float kScaleStep = 0.1f;
    // The fit gives up shrinking here: a name that does not fit even so overflows the box.
    static constexpr float kMinTextScale = 0.3f;
    static constexpr const char* kPicture = "thinker_bank.png";
    static constexpr const char* kSheet = "CW_ComponentsSS.plist";
    static constexpr const char* kPipOn = "Pip_Active.png";
    static constexpr const char* kPipOff = "Pip_Inactive.png";
    static constexpr const char* kFont = "Archer-Semibold.otf";

    // Makes the data manager build this pop-up at its first state check.
    static void install();

    static std::shared_ptr<BankThinkerPUB> create();
    bool init() override;

    void updateView() override;
    void popIn(engine::Node* sender) override;
    void popOut(engine::Node* sender) override;
    void hideSelf(engine::Node* sender) override;
    void update(float dt) override;

    // The data manager's side.
    void popIn() override { popIn(this); }
    void popOut() override { popOut(this); }
    bool isShowing() const override { return BlankPopUpBox::isShowing() && !leaving_; }
    engine::Node& getNode() override { return *this; }

    bool isLaidOut() const { return laidOut_; }
    float getTextScale() const { return textScale_; }
    int getPipStep() const { return pipStep_; }
    // Whether each pip shows its active picture now.
    std::vector<bool> getActivePips() const;
    engine::Label* getTitleLabel() const { return title_.get(); }
    engine::Label* getBodyLabel() const { return body_.get(); }
    engine::Sprite* getPicture() const { return picture_.get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& getPips() const { return pips_; }

  private:
    void layOut();
    void showPips();
    static std::vector<bool> activeFor(int step);

    bool laidOut_ = false;
    bool leaving_ = false;
    float elapsed_ = 0.f;
    int pipStep_ = 0;
    float textScale_ = 1.f;
    std::shared_ptr<engine::Label> title_;
    std::shared_ptr<engine::ColorLayer> underline_;
    std::shared_ptr<engine::Sprite> picture_;
    std::vector<std::shared_ptr<engine::Sprite>> pips_;
    std::vector<bool> pipActive_;
    std::shared_ptr<engine::Label> body_;
};
