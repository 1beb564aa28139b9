#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Slider.h"

class DepositSlip;
namespace engine {
class Label;
}

// The bank stop's deposit panel: a question, a slider over this lap's points, the deposit slip and a
// line projecting the points at the next bank. Saving books the deposit with 10 % interest on the
// points already banked. Engine thread only.
class SliderControl : public engine::Node {
  public:
    static constexpr const char* kFont = "Bryant-Bold.ttf";
    static constexpr const char* kQuestion = "How many Snoutly Points\ndo you want to deposit?";
    static constexpr float kSoundCooldownSeconds = 0.25f;

    // Told the points the lap keeps after every change of the deposit (the deposit screen's meter).
    using PointsLeft = std::function<void(int)>;
    static std::shared_ptr<SliderControl> create(PointsLeft pointsLeft = {});
    bool init() override;

    void sliderEvent(engine::Slider* slider, engine::Slider::EventType type);
    std::string getInterestString() const;
    void saveData();
    bool getIsSigned() const;
    void setNoSignatureRedLine();
    void takeSoundOffCooldown(float dt);

    int getDeposit() const { return deposit_; }
    DepositSlip* getSlip() const { return slip_.get(); }
    engine::Slider* getSlider() const { return slider_.get(); }
    engine::Label* getQuestionLabel() const { return questionLabel_.get(); }
    engine::Label* getProjectionLabel() const { return projectionLabel_.get(); }

  private:
    PointsLeft pointsLeft_;
    engine::Size winSize_;
    std::shared_ptr<DepositSlip> slip_;
    std::shared_ptr<engine::Label> questionLabel_;
    std::shared_ptr<engine::Label> projectionLabel_;
    int deposit_ = 0;
    bool soundCooldown_ = false;
    std::shared_ptr<engine::Slider> slider_;
};
