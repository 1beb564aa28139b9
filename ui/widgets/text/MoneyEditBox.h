#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Slider.h"

namespace engine {
class ColorLayer;
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The money entry of the money panels: an edit box showing "$%.2f", kept between a minimum and a
// maximum, with a row of quick amounts (button mode) or a slider over the range (slider mode) under
// it, and a caption "<prefix>: $<maximum>" above it. It calls nobody back: owners read getAmount.
class MoneyEditBox : public engine::Node, public engine::EditBoxDelegate {
  public:
    static std::shared_ptr<MoneyEditBox> create(const engine::Size& size,
                                                const std::string& backgroundPicture);
    virtual bool init(const engine::Size& size, const std::string& backgroundPicture);

    // Swapped when reversed; clamps the amount and redraws the caption and the range labels.
    void setMinAndMax(double min, double max);
    void setAmount(double amount);
    double getAmount() const { return amount_; }
    double getMin() const { return min_; }
    double getMax() const { return max_; }
    // Where the amount lies in the range, 0 to 100 (0 for an empty range).
    double getCurrentPercent() const;

    void enableButtons();
    void enableSlider(double min, double max);
    void setQDEnabled(bool enabled);
    void setEditBoxEnabled(bool enabled);
    void setBoxBG(const std::string& picture);
    void setAvailableText(const std::string& prefix);
    void setAvailableTextVisible(bool visible);
    bool isButtonsEnabled() const { return buttonsEnabled_; }
    bool isSliderEnabled() const { return sliderEnabled_; }

    // The quick-amount handler: the item's tag in whole dollars, stopping at the maximum.
    virtual void addMoneyChunk(engine::Node* item);
    static std::string getMoneyFormattedWithNum(double amount);
    static std::string getMoneyFormattedWithString(const std::string& text);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox* box) override;
    virtual void editingActuallyEnded(float dt);
    virtual void sliderCallback(engine::Node* sender, engine::Slider::EventType type);

    engine::EditBox* getEditBox() const { return editBox_.get(); }
    engine::Slider* getSlider() const { return slider_.get(); }
    engine::Label* getCaption() const { return caption_.get(); }
    engine::Label* getMaxLabel() const { return maxLabel_.get(); }
    engine::Label* getMinLabel() const { return minLabel_.get(); }
    engine::Menu* getQuickMenu() const { return quickMenu_.get(); }

    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kBoxFont = "fonts/Roboto-Regular.ttf";

  protected:
    // How the quick-amount aid is shown and enabled; a box with other quick-amount widgets overrides
    // these, so the modes and the typed, limit and slider paths stay one code.
    virtual void setQuickAmountsVisible(bool visible);
    virtual void setQuickAmountsEnabled(bool enabled);
    void showAmount();
    void moveSlider();
    void redrawCaption();
    // Lays the veiled band under the caption where the caption stands now (call after moving it).
    void fitCaptionBand();
    double clampLowThenHigh(double value) const;

    double min_ = 0;
    double max_ = 1000.0;
    double amount_ = 0;
    bool buttonsEnabled_ = true;
    bool sliderEnabled_ = false;
    std::string prefix_ = "Maximum Value";
    std::shared_ptr<engine::EditBox> editBox_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Label> caption_;
    std::shared_ptr<engine::ColorLayer> captionBand_;
    static constexpr engine::Color4B kCaptionBand{0, 0, 0, 120};
    std::shared_ptr<engine::Slider> slider_;
    std::shared_ptr<engine::Label> maxLabel_;
    std::shared_ptr<engine::Label> minLabel_;
    std::shared_ptr<engine::Menu> quickMenu_;
};
