#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "ui/widgets/bank/PanelData.h"

namespace engine {
class Label;
}

// A caption over a value, centred on the panel's origin; every size change lays it out again, and a
// value too wide for the panel is shrunk to fit (and grows back at a wider size).
class Panel : public engine::Node {
  public:
    static constexpr const char* kHeaderFont = "Archer-Semibold.otf";
    static constexpr const char* kValueFont = "Roboto-Regular.ttf";
    static constexpr engine::Color3B kTextColor{88, 89, 91};

    static std::shared_ptr<Panel> create(const PanelData& data);
    using Node::init;
    virtual bool init(const PanelData& data);
    virtual void updatePanel();
    void setContentSize(const engine::Size& size) override;

    engine::Label* getHeaderLabel() const { return header_.get(); }
    engine::Label* getValueLabel() const { return value_.get(); }

  private:
    std::string headerText_;
    std::string valueText_;
    engine::Color3B color_;
    std::shared_ptr<engine::Label> header_;
    std::shared_ptr<engine::Label> value_;
};
