#pragma once
#include <memory>

#include "screens/goals/InfoPopUpData.h"
#include "ui/dialogs/BlankPopUpBox.h"

namespace engine {
class ColorLayer;
class Label;
}  // namespace engine
class GenericButton;

// A pop-up of information: a title, a band in the record's colour, the body text and one button that
// closes the box. Opened with popIn, closed with popOut (or its button).
class InfoPopUpBox : public BlankPopUpBox {
  public:
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr int kButtonTag = 2;

    static std::shared_ptr<InfoPopUpBox> create(const InfoPopUpData& data);
    using BlankPopUpBox::init;
    virtual bool init(const InfoPopUpData& data);
    void updateView() override;

    const InfoPopUpData& getData() const { return data_; }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getBodyLabel() const { return bodyLabel_.get(); }
    engine::ColorLayer* getBand() const { return band_.get(); }
    GenericButton* getButton() const { return button_.get(); }

  private:
    InfoPopUpData data_;
    std::shared_ptr<engine::Label> titleLabel_;
    std::shared_ptr<engine::ColorLayer> band_;
    std::shared_ptr<engine::Label> bodyLabel_;
    std::shared_ptr<GenericButton> button_;
};
