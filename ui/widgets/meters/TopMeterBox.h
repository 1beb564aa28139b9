#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/widgets/TextField.h"
#include "ui/widgets/meters/TopMeterInfo.h"

namespace engine {
class Label;
}

// One labelled value box of a meter row, over its own picture. A display box shows its value in a
// label; an editable box in a text field that takes a money amount and calls back with the box when
// the keyboard closes on it. A box in the lower half of the window moves up while typed into, so the
// keyboard does not cover it.
class TopMeterBox : public engine::Node {
  public:
    // Receives the box edited.
    using Callback = std::function<void(TopMeterBox*)>;

    static std::shared_ptr<TopMeterBox> create(const std::string& boxID, const std::string& header,
                                               const std::string& value, const std::string& background,
                                               const engine::Size& size);
    static std::shared_ptr<TopMeterBox> createWithTextField(
        const std::string& boxID, const std::string& header, const std::string& value,
        const std::string& background, const engine::Size& size, const Callback& callback);
    virtual bool init(const std::string& boxID, const std::string& header, const std::string& value,
                      const std::string& background, const engine::Size& size);
    virtual bool initWithTextField(const std::string& boxID, const std::string& header,
                                   const std::string& value, const std::string& background,
                                   const engine::Size& size, const Callback& callback);

    void setValue(const std::string& value);
    void setBoxID(const std::string& id) { boxID_ = id; }
    void setHeader(const std::string& header);
    void setBackground(const std::string& picture);
    void setOriginPosition(const engine::Vec2& position) { origin_ = position; }
    const engine::Vec2& getOriginPosition() const { return origin_; }

    const std::string& getValue() const { return value_; }
    const std::string& getBoxID() const { return boxID_; }
    const std::string& getHeader() const { return header_; }
    TopMeterInfo getInfo() const { return {boxID_, header_, value_, background_}; }
    // The value read as money text (every "$" removed, the leading number; 0 when none).
    float getFloatValue() const;

    // Display boxes: hides the header and lets the value fill the box, or brings the header back.
    void setHeaderHidden(bool hidden);
    void textFieldEvent(engine::TextField* field, engine::TextField::EventType type);

    bool isTextField() const { return textField_; }
    engine::Label* getHeaderLabel() const { return headerLabel_.get(); }
    engine::Node* getValueNode() const { return getChildByName("textLabel"); }

    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr int kMaxLength = 8;

  private:
    bool build(const std::string& boxID, const std::string& header, const std::string& value,
               const std::string& background, const engine::Size& size);
    void fitHeader();

    bool textField_ = false;
    bool lowerHalf_ = false;
    bool positionChecked_ = false;
    std::string boxID_, header_, value_, initialValue_, background_;
    engine::Vec2 origin_;
    Callback callback_;
    std::shared_ptr<engine::Label> headerLabel_;
};
