#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class TopMeterBox;
class TopMeterContainer;
class TriSliderPart;

namespace engine {
class Label;
}

// Splits one amount of new income among "Save", "Spend" and "Give": three hanging scales to drag,
// an editable meter row above them to type a share into, and a caption with what is unassigned.
// Amounts are whole cents; the slider sits at its parent's origin and lays itself out in window
// positions.
class TriSlider : public engine::Node {
  public:
    static std::shared_ptr<TriSlider> create(int64_t totalCents);
    virtual bool init(int64_t totalCents);

    // Unassigned dollars (negative when a snap passed the income).
    float getRemainingBalance() const { return static_cast<float>(remaining_) / 100.f; }
    int64_t getRemainingCents() const { return remaining_; }
    int64_t getTotalCents() const { return total_; }
    // The share of the scale of that type in dollars; 0 for another type.
    float getAssignedByHeader(const std::string& type) const;
    int64_t getAssignedCentsByHeader(const std::string& type) const;
    std::string getRemainingString() const;
    // Red "Not Finished Yet! $%.2f Left!" until the next change of a share.
    void setErrorMessage();

    void textFieldCallback(TopMeterBox* box);
    void sliderPartCallback(engine::Node* part);
    void updateMeterContainer(float dt = 0.f);

    engine::Label* getCaption() const { return caption_.get(); }
    TopMeterContainer* getMeters() const { return meters_.get(); }
    const std::vector<std::shared_ptr<TriSliderPart>>& getParts() const { return parts_; }
    TriSliderPart* getPart(const std::string& type) const;

    static constexpr engine::Color3B kErrorRed{224, 32, 39};

  private:
    void showRemaining();
    void spreadRemaining();

    int64_t total_ = 0;
    int64_t remaining_ = 0;
    std::vector<std::shared_ptr<TriSliderPart>> parts_;
    std::shared_ptr<engine::Label> caption_;
    std::shared_ptr<TopMeterContainer> meters_;
};
