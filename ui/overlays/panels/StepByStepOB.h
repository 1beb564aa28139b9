#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/overlays/panels/Step.h"

class ColorLabeledButton;

namespace engine {
class Label;
}

// The wizard form of the slide-in panel: pages shown one at a time under the header, a left button
// ("Cancel" on the first page, "Prev" after it), a right button ("Next", "Finish" on the last page)
// and a page counter "k/N" between them. The right button is enabled only while the current page
// holds every value it asks for. "Finish" calls the completion callback with the panel (the panel
// stays open); "Cancel" closes it. Subclasses build the pages, describe them with Step records and
// write the entered values through getSteps().
//
// A page's direct child named "SCROLLER" (an icon grid) is enabled only while its page is current;
// a panel child named "OTHERBOX" is hidden whenever a page is shown. The page index always stays
// inside the list: adding or removing pages re-labels the buttons and re-shows the current page.
class StepByStepOB : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static std::shared_ptr<StepByStepOB> create(const engine::Size& size, Callback callback,
                                                const engine::Color3B& color);
    virtual bool init(const engine::Size& size, Callback callback, const engine::Color3B& color);
    using OverlayBox::init;

    virtual void setSteps(const std::vector<Step>& steps);
    // Before `index` when it is a position of the list, else at the end.
    virtual void insertStep(const Step& step, int index);
    // Nothing when `index` is not a position of the list.
    virtual void removeStep(int index);
    // Back to the first page (without closing), then everything hidden.
    virtual void resetSteps();
    virtual void setPagingButtonsVisible(bool visible);
    virtual int getCurrentStep() const { return currentStep_; }
    virtual void nextStep(engine::Node* sender);
    virtual void prevStep(engine::Node* sender);
    virtual void endCallback(engine::Node* sender);
    virtual void showActStep(float dt);

    // Opening always starts at the first page.
    void slideOut() override;
    void slideIn() override;
    void hideChildren() override;
    // Counter and the right button's enabled state, every frame for the panel's whole life.
    void update(float dt) override;

    // The records in order; the subclass writes `values` through them. Valid until the list changes.
    std::vector<std::reference_wrapper<Step>> getSteps();
    size_t getStepCount() const { return steps_.size(); }

    ColorLabeledButton* getNextButton() const { return nextButton_.get(); }
    ColorLabeledButton* getPrevButton() const { return prevButton_.get(); }
    engine::Label* getStepCounter() const { return stepCounter_.get(); }

    static constexpr const char* kIconSheet = "CW_StepByStepIcons.plist";

  private:
    bool isLast() const { return currentStep_ >= static_cast<int>(steps_.size()) - 1; }
    void setRightNext();
    void setRightFinish();
    void setLeftPrev();
    void setLeftCancel();
    static void shiftPicture(ColorLabeledButton& button, float fraction);
    // After the list changed: keep the index inside it, match the labels to the page, show it again.
    void pagesChanged();
    void hidePages();

    int currentStep_ = 0;
    std::shared_ptr<ColorLabeledButton> nextButton_;
    std::shared_ptr<ColorLabeledButton> prevButton_;
    std::shared_ptr<engine::Label> stepCounter_;
    std::vector<Step> steps_;
    Callback callback_;
    engine::Color3B panelColor_ = engine::Color3B::white();
};
